// Drawing the field: the screen shake, the order of the map layers, the
// overlay effect, the characters, drops, effects and shots, and each pool's
// own way of drawing.

#include <algorithm>

#include "app/game_rand.h"
#include "app/math_utils.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"

namespace {

// From this many frames of shake on, the field jitters by the full amount.
constexpr i32 kFullShake = 11;
constexpr i32 kFullShakeReach = 9;

// A character's draw key: its slot above, its height on the screen (offset so
// that positions a little above the screen still sort first) below.
u32 DrawKey(i32 slot, const CChara& c) {
  const u32 y = static_cast<u32>(TruncateToI32(c.pos_y + 1024.0f)) & 0xFFFF;
  return static_cast<u32>(slot) << 16 | y;
}

// Shots and effects are all drawn from the first picture of the shots'
// entry; its batches are bound to it and emptied before a pool is queued.
void StartBatches(CSprite2D* const batches[3]) {
  CTexture* picture = CharaEntries[SHOT_ENTRY_SLOT].textures[0];
  for (i32 i = 0; i < 3; ++i) {
    CSprite2D::SetTexture(batches[i], 0, picture);
    CSprite2D::ClearQueue(batches[i]);
  }
}

void EndBatches(CSprite2D* const batches[3], void (*flush)()) {
  for (i32 i = 0; i < 3; ++i) CSprite2D::FlushQueue(batches[i]);
  if (Kit3D::BeginScene()) {
    flush();
    Kit3D::EndScene();
  }
}

}  // namespace

void CField::Draw(i32 ox, i32 oy) {
  const i32 s = shake;
  if (s >= kFullShake) {
    ox += GameRand() % (2 * kFullShakeReach + 1) - kFullShakeReach;
    oy += GameRand() % (2 * kFullShakeReach + 1) - kFullShakeReach;
  } else if (s >= 1) {
    ox += GameRand() % (2 * s + 1) - s;
    oy += GameRand() % (2 * s + 1) - s;
  }
  // An upside-down block draws its layer 0 under the characters.
  const bool turned = (map.mapflug & MAPFLUG_UPSIDE_DOWN) != 0;
  DrawMapLayer(2, ox, oy);
  area_effect.DrawBack(ox, oy);
  DrawMapLayer(1, ox, oy);
  if (turned) DrawMapLayer(0, ox, oy);
  DrawCharas(ox, oy, KIND_CHARA);
  DrawDrops(ox, oy);
  if (!turned) DrawMapLayer(0, ox, oy);
  DrawCharas(ox, oy, KIND_EFFECT);
  area_effect.DrawFront(ox, oy);
  DrawCharas(ox, oy, KIND_SHOT);
}

void CField::DrawCharas(i32 ox, i32 oy, u8 kind) {
  switch (kind) {
    case KIND_CHARA: {
      // Lower on the screen is drawn later, over what stands behind it. Each
      // character is rendered at once with its entry's sprite, so the order
      // holds between characters that share one.
      Kit3D::SetTextureFilter(0);
      for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) draw_keys[i] = DrawKey(i, charas[i]);
      // Equal heights keep slot order (the slot is the key's high half), so
      // the picture never flickers between frames.
      std::sort(std::begin(draw_keys), std::end(draw_keys), [](u32 a, u32 b) {
        const i32 order = CompareDrawKey(a, b);
        return order != 0 ? order < 0 : a < b;
      });
      for (u32 key : draw_keys) {
        CChara& c = charas[key >> 16];
        if (!c.IsLive()) continue;
        c.Draw(ox, oy);
        c.Flush();
      }
      break;
    }
    case KIND_SHOT:
      Kit3D::SetTextureFilter(1);
      StartBatches(ShotBatches);
      for (CChara& c : shots) {
        if (c.IsLive()) c.DrawShot(ox, oy);
      }
      EndBatches(ShotBatches, FlushShotBatches);
      break;
    case KIND_EFFECT:
      Kit3D::SetTextureFilter(1);
      StartBatches(EffectBatches);
      for (CChara& c : effects) {
        if (c.IsLive()) c.DrawEffect(ox, oy);
      }
      EndBatches(EffectBatches, FlushEffectBatches);
      break;
    default:
      break;
  }
}

void CField::DrawMapLayer(i32 layer, i32 ox, i32 oy) { map.DrawLayer(layer, ox, oy, nullptr); }
