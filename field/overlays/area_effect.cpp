#include "field/overlays/area_effect.h"

#include "field/chara/chara.h"
#include "platform/kit3d.h"

CAreaEffect::CAreaEffect() {
  sprite = CSprite2D::Create(4096, 1, false);
  FillAreaEffectTables();
}

CAreaEffect::~CAreaEffect() {
  ReleaseBuffers();
  ReleaseHandle(sprite);
}

void CAreaEffect::Start(u8 effect_type, u8 slot) {
  ReleaseBuffers();
  // Area files are checked for the type's range when read; anything that
  // still gets here outside the tables runs as no effect rather than
  // indexing past them.
  type = effect_type < AREA_EFFECT_TYPE_COUNT ? effect_type : 0;
  entry_slot = slot < CHARA_ENTRY_COUNT ? slot : AREA_EFFECT_NO_ENTRY;
  BindFirstTexture();
  x = 0.0f;
  y = 0.0f;
  if (type != 0 && AreaEffectInits[type]) AreaEffectInits[type](this);
}

void CAreaEffect::ReleaseBuffers() {
  motes.reset();
  sparks.reset();
  pieces.reset();
  drops.reset();
  slides.reset();
  glows.reset();
}

void CAreaEffect::Update(u8 paused) {
  if (type != 0 && AreaEffectUpdates[type]) AreaEffectUpdates[type](this, paused);
}

void CAreaEffect::DrawBack(i32 ox, i32 oy) {
  if (type == 0 || !AreaEffectBacks[type]) return;
  BindFirstTexture();
  AreaEffectBacks[type](this, ox, oy);
}

// Every front draw starts with linear filtering, type 0 included: a handler
// that switches it off for a quad cut from a few texels leaves it off until
// here.
void CAreaEffect::DrawFront(i32 ox, i32 oy) {
  Kit3D::SetTextureFilter(1);
  if (type == 0 || !AreaEffectFronts[type]) return;
  BindFirstTexture();
  AreaEffectFronts[type](this, ox, oy);
}

void CAreaEffect::Scroll(i32 dx, i32 dy) {
  x -= static_cast<f32>(dx);
  y -= static_cast<f32>(dy);
}

CharaEntry* CAreaEffect::Entry() const {
  return entry_slot < CHARA_ENTRY_COUNT ? &CharaEntries[entry_slot] : nullptr;
}

CTexture* CAreaEffect::Texture(u32 k) const {
  const CharaEntry* e = Entry();
  return e && k < static_cast<u32>(ENTRY_TEXTURE_COUNT) ? e->textures[k] : nullptr;
}

// The entry's texture 0 is what most types draw; it is bound again before
// every draw so that an entry loaded into the slot since the start is the
// one drawn, and the sprite never holds on to the textures it replaced.
void CAreaEffect::BindFirstTexture() { CSprite2D::SetTexture(sprite, 0, Texture(0)); }
