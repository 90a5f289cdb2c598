// How a character, shot or effect becomes a textured quad: destination from
// the position, hot spot and scale, source from the frame's cell, colour and
// alpha, rotation for shots and effects, and the sprite or batch it goes to.

#include <cmath>

#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/hit_flags.h"
#include "platform/kit3d.h"

namespace {

constexpr f32 kDepth = 32767.0f;

// Alpha while invulnerable: a character that hurts the heroine's side by
// touching keeps more of its body than anyone else.
constexpr u32 kInviAlphaHurtful = 192;
constexpr u32 kInviAlpha = 128;
// The green channel while the hit flash runs.
constexpr u32 kFlashGreen = 0x40;

// Shots and effects share one picture: an odd texture index takes the cell
// from its right half, and effects lie in its lower half.
constexpr f32 kHalfPicture = 256.0f;

// Batch of a blend type in the order ShotBatches and EffectBatches keep:
// alpha, multiply, additive; -1 for another blend.
i32 BatchOf(u8 blend) {
  switch (blend) {
    case 1:
      return 0;
    case 4:
      return 1;
    case 2:
      return 2;
    default:
      return -1;
  }
}

RectF Destination(const CChara& c, const FrameInfo& f, i32 ox, i32 oy) {
  RectF dst;
  dst.Set(std::floor(c.pos_x - f.hot_x * c.wide_x + static_cast<f32>(ox)),
          std::floor(c.pos_y - f.hot_y * c.wide_y + static_cast<f32>(oy) - c.pos_z),
          f.width * c.wide_x, f.height * c.wide_y);
  return dst;
}

// The frame's cell; the file keeps its edges in units of 2 pixels.
RectF Source(const FrameInfo& f) {
  RectF src;
  src.Set(2.0f * f.src_l, 2.0f * f.src_t, 2.0f * (f.src_r - f.src_l), 2.0f * (f.src_b - f.src_t));
  return src;
}

// The sprite a character's frame draws with; null when the frame names no
// texture of the entry or the entry has no sprite for it.
CSprite2D* SpriteOf(const CChara& c, const FrameInfo& f) {
  if (c.entry_slot >= CHARA_ENTRY_COUNT || f.texture >= ENTRY_TEXTURE_COUNT) return nullptr;
  return EntrySprites[c.entry_slot][f.texture];
}

void QueueObject(const CChara& c, CSprite2D* const batches[3], RectF src, i32 ox, i32 oy) {
  const FrameInfo& f = c.Frame();
  const i32 batch = BatchOf(f.blend);
  if (batch < 0) return;
  const u32 color = static_cast<u32>(c.trans) << 24 | 0xFFFFFF;
  // The facing turns the quad: 2048 units a turn here, 65536 in the kit.
  const i32 angle = static_cast<i32>(c.direc * 32u);
  CSprite2D::QueueQuadRotated(batches[batch], Destination(c, f, ox, oy), kDepth, src, color, angle,
                              1);
}

void DrawBatches(CSprite2D* const batches[3]) {
  Kit3D::SetBlendType(1);
  CSprite2D::Draw(batches[0]);
  Kit3D::SetBlendType(4);
  CSprite2D::Draw(batches[1]);
  Kit3D::SetBlendType(2);
  CSprite2D::Draw(batches[2]);
}

}  // namespace

void CChara::Draw(i32 ox, i32 oy) {
  const FrameInfo& f = Frame();
  CSprite2D* sprite = SpriteOf(*this, f);
  if (!sprite) return;
  CSprite2D::ClearQueue(sprite);
  if (trans > 0) {
    u32 alpha = static_cast<u32>(trans);
    if (flug_invi != 0) alpha = (flug_hit & FLUG_HIT_HITS_HEROINE) ? kInviAlphaHurtful : kInviAlpha;
    // The hit flash shows only in field play, not while an event holds it.
    const bool flash = (flug_stop & FLUG_STOP_FLASH) != 0 && CurrentRequest.mode == NONE;
    const u32 green = flash ? kFlashGreen : 0xFF;
    const u32 color = alpha << 24 | 0xFF0000 | green << 8 | 0xFF;
    CSprite2D::QueueQuad(sprite, Destination(*this, f, ox, oy), kDepth, Source(f), color, 1);
  }
  CSprite2D::FlushQueue(sprite);
}

void CChara::Flush() {
  const FrameInfo& f = Frame();
  CSprite2D* sprite = SpriteOf(*this, f);
  if (!sprite || !Kit3D::BeginScene()) return;
  // Another blend value keeps the blend last set.
  if (f.blend == 1 || f.blend == 2 || f.blend == 4) Kit3D::SetBlendType(f.blend);
  CSprite2D::Draw(sprite);
  Kit3D::EndScene();
}

void CChara::DrawShot(i32 ox, i32 oy) {
  const FrameInfo& f = Frame();
  RectF src = Source(f);
  if (f.texture & 1) src.x += kHalfPicture;
  QueueObject(*this, ShotBatches, src, ox, oy);
}

void CChara::DrawEffect(i32 ox, i32 oy) {
  const FrameInfo& f = Frame();
  RectF src = Source(f);
  if (f.texture & 1) src.x += kHalfPicture;
  src.y += kHalfPicture;
  QueueObject(*this, EffectBatches, src, ox, oy);
}

void FlushShotBatches() { DrawBatches(ShotBatches); }
void FlushEffectBatches() { DrawBatches(EffectBatches); }
