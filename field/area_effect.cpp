/*
 * Keeps the overlay's sprite, chosen entry's textures and scroll offset: Start binds the entry's
 * first texture and zeroes the offset, Scroll shifts it, and the update and draw hooks do nothing
 * yet.
 */
#include "field/area_effect.h"

#include "field/chara.h"
#include "platform/kit3d.h"

CAreaEffect::CAreaEffect() { sprite = CSprite2D::Create(4096, 1, false); }

CAreaEffect::~CAreaEffect() {
  ReleaseBuffers();
  ReleaseHandle(sprite);
}

void CAreaEffect::Start(u8 effect_type, CharaEntry* chara_entry) {
  ReleaseBuffers();
  type = effect_type;
  entry = chara_entry;
  // A null entry leaves textures null, so the sprite gets a null texture.
  textures = chara_entry ? chara_entry->textures : nullptr;
  CSprite2D::SetTexture(sprite, 0, textures ? textures[0] : nullptr);
  x = 0.0f;
  y = 0.0f;
}

// No type allocates anything yet.
void CAreaEffect::ReleaseBuffers() {}

void CAreaEffect::Update(u8 /*paused*/) {}

void CAreaEffect::DrawBack(i32 /*ox*/, i32 /*oy*/) {}

void CAreaEffect::DrawFront(i32 /*ox*/, i32 /*oy*/) { Kit3D::SetTextureFilter(1); }

void CAreaEffect::Scroll(i32 dx, i32 dy) {
  // The offset moves against the slide: Scroll(40, 0) takes x from 0 to -40.
  x -= static_cast<f32>(dx);
  y -= static_cast<f32>(dy);
}
