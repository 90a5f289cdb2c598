// Overlay type 30, an object rising from the ally of code 4 with a growing
// glow over the screen, and type 31, a pulsing veil whose strength follows
// the difficulty. Both advance while MAPFLUG_EFFECT_A is set and fade back
// when it is cleared.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "field/overlays/overlay_set_pieces.h"
#include "platform/kit3d.h"

namespace {

// --- 30: the rising object -----------------------------------------------------
//
// x, y: the object's offset from the ally; vx: below 0 until the object has
// arrived; vy: its vertical speed; timer: its spin and progress; alpha: its
// opacity (from far below 0, a delay); extra: the glow.

constexpr u8 kRisingAlly = 4;
constexpr i32 kRisingEnd = 0x6600;
constexpr i32 kChimeEvery = 0x900;
constexpr i32 kChimeSound = 0x10;
constexpr i32 kArrivalSounds[] = {0xA6, 0xB5};
constexpr f32 kRisingStep = 1.0f / 128.0f;

void InitRising(CAreaEffect* e) {
  e->x = 0.0f;
  e->y = 0.0f;
  e->vx = -1.0f;
  e->vy = -1.5f;
  e->timer = 0;
  e->alpha = -512;
  e->extra = 0;
}

void UpdateRising(CAreaEffect* e, u8) {
  if (!(OverlayMapFlug() & MAPFLUG_EFFECT_A)) {
    e->extra -= 2;
    if (e->extra < 0) e->extra = 0;
    return;
  }
  e->alpha += 8;
  if (e->alpha > 255) e->alpha = 255;
  if (e->alpha > 0) {
    // It rises, slowing, until it stands; once it has arrived it sinks back
    // to 60 pixels above the ally and stays there.
    e->y += e->vy;
    if (e->timer < kRisingEnd) {
      e->vy += kRisingStep;
      if (e->vy > 0.0f) e->vy = 0.0f;
    } else if (e->y > -60.0f) {
      e->vy = 0.0f;
    } else {
      e->vy += kRisingStep;
      if (e->vy > 0.5f) e->vy = 0.5f;
    }
  }
  if (e->vy > -0.5f) {
    e->timer += 192;
    if (e->timer > kRisingEnd) e->timer = kRisingEnd;
    if (e->timer < kRisingEnd && e->timer % kChimeEvery == 192) PlaySE(kChimeSound);
    if (e->timer == kRisingEnd && e->vx < 0.0f) {
      e->vx = 1.0f;
      for (const i32 s : kArrivalSounds) PlaySE(s);
    }
  }
  e->extra += 1;
  if (e->extra > 64) e->extra = 64;
}

void DrawRising(CAreaEffect* e, i32, i32) {
  Kit3D::SetTextureFilter(0);
  if (!e->Texture(0)) return;
  // The object rises from the ally of code 4: without her it is skipped, but
  // the glow over the screen does not need her and is still drawn.
  const CChara* ally = AllyCharas[kRisingAlly];
  if (ally && (OverlayMapFlug() & MAPFLUG_EFFECT_A) && e->alpha > 0) {
    CSprite2D::ClearQueue(e->sprite);
    e->dest.Set(ally->pos_x - 10.0f + e->x, ally->pos_y - ally->pos_z - 24.0f + e->y, 20.0f, 48.0f);
    e->src.Set(0.0f, 0.0f, 20.0f, 48.0f);
    const i32 angle = static_cast<i32>(static_cast<u32>(e->timer) * 32u & 0xFFFFu);
    CSprite2D::QueueQuadRotated(e->sprite, e->dest, OVERLAY_Z, e->src, OverlayColour(e->alpha),
                                angle, 1);
    SubmitOverlayDraw(e, 1);
  }
  if (e->extra > 0) {
    CSprite2D::ClearQueue(e->sprite);
    QueueOverlayQuad(e, 0.0f, 0.0f, 640.0f, 480.0f, 21.0f, 1.0f, 2.0f, 2.0f,
                     OverlayColour(e->extra));
    SubmitOverlayDraw(e, 2);
  }
}

// --- 31: the veil ----------------------------------------------------------------
//
// x: below 0 while armed (the veil's sound plays when it shows); timer: the
// pulse's phase; alpha: the level in 1/256 units; extra: the veil's opacity.

constexpr i32 kVeilFloor = -0x30000;
constexpr i32 kVeilSound = 0xB9;

// How fast and how far the level climbs at a difficulty.
struct VeilClimb {
  i32 step, top;
};
VeilClimb ClimbAt(i32 difficulty) {
  if (difficulty < 2) return {0x80, 0xC000};
  if (difficulty == 2) return {0xC0, 0x1E000};
  return {0x100, 0x24000};
}

void InitVeil(CAreaEffect* e) {
  e->x = -1.0f;
  e->timer = 0;
  e->alpha = kVeilFloor;
}

void UpdateVeil(CAreaEffect* e, u8) {
  if (!(OverlayMapFlug() & MAPFLUG_EFFECT_A)) {
    e->alpha = e->alpha - 0x800 < kVeilFloor ? kVeilFloor : e->alpha - 0x800;
    // The pulse runs out at its next zero.
    if (GetSin(e->timer) > 0.0f) e->timer = WrapAdd(e->timer, 24);
  } else {
    const VeilClimb c = ClimbAt(GameFlags->GetNum(NUM_difficult));
    e->alpha = e->alpha > c.top - c.step ? c.top : e->alpha + c.step;
    e->timer = WrapAdd(e->timer, 12);
  }
  i32 level = TruncateToI32(static_cast<f32>(e->alpha / 256) + GetSin(e->timer) * 768.0f);
  if (level < 0) level = 0;
  if (level > 255) level = 255;
  e->extra = level;
  if (e->extra >= 1 && e->x < 0.0f) {
    e->x = 1.0f;
    PlaySE(kVeilSound);
  } else if (e->extra == 0) {
    e->x = -1.0f;
  }
}

void DrawVeil(CAreaEffect* e, i32, i32) {
  if (e->extra < 1) return;
  Kit3D::SetTextureFilter(0);
  if (!e->Texture(0)) return;
  CSprite2D::ClearQueue(e->sprite);
  QueueOverlayQuad(e, 0.0f, 0.0f, 640.0f, 480.0f, 25.0f, 1.0f, 2.0f, 2.0f, OverlayColour(e->extra));
  SubmitOverlayDraw(e, 1);
}

}  // namespace

void RegisterRisingOverlays() {
  SetAreaEffectHandlers(30, InitRising, UpdateRising, DrawRising, nullptr);
  SetAreaEffectHandlers(31, InitVeil, UpdateVeil, nullptr, DrawVeil);
}
