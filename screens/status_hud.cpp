#include "screens/status_hud.h"

#include "platform/kit3d.h"

CStatusHud::CStatusHud() {
  texture = CTexture::CreateFromFile("status.bmp", 14, 0xFF000000, 0);
  skin = CSprite2D::Create(4096, 1, false);
  CSprite2D::SetTexture(skin, 0, texture);
}

CStatusHud::~CStatusHud() {
  ReleaseHandle(skin);
  ReleaseHandle(texture);
}

// The display's pieces come with its own step; nothing moves yet.
void CStatusHud::Update(f32 /*x*/, f32 /*y*/) {}

// The display's pieces come with its own step; only the dimming is taken.
void CStatusHud::Draw(u8 dim) { alpha_scale = dim ? 0.5f : 1.0f; }
