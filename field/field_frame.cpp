// One frame of field play: the pools, the drops, the overlay effect and the
// map, the status display, the hits, the triggers and the drawing; and the
// game speed easing back to normal once per frame.

#include "app/mode_request.h"
#include "field/field.h"
#include "platform/kit_app.h"

namespace {

// A status display element fades while the heroine stands under it. With no
// heroine on the field nobody stands anywhere: the display gets a point far
// off the screen, so nothing fades.
constexpr f32 kNobodyX = -4096.0f;
constexpr f32 kNobodyY = -4096.0f;

// Below this speed the game speeds back up at half pace.
constexpr u32 kSlowSpeed = 31;

CChara* Pool(CField* w, u8 kind, i32* size) {
  switch (kind) {
    case KIND_CHARA:
      *size = CHARA_POOL_SIZE;
      return w->charas;
    case KIND_SHOT:
      *size = SHOT_POOL_SIZE;
      return w->shots;
    case KIND_EFFECT:
      *size = EFFECT_POOL_SIZE;
      return w->effects;
    default:
      *size = 0;
      return nullptr;
  }
}

}  // namespace

void RunFieldFrame() {
  FieldFrameUpdate();
  FieldFrameDraw();
}

void FieldFrameUpdate() {
  CField* w = World;
  w->RunCharas(KIND_CHARA, 0);
  w->RunCharas(KIND_EFFECT, 0);
  w->RunCharas(KIND_SHOT, 0);
  w->UpdateDrops();
  w->area_effect.Update(0);
  w->map.Tick();
  UpdateHudAtHeroine();
  w->CollideCharas();
  w->CollideShots(0);
  w->PickUpDrops();
  w->CheckTriggers();
}

void UpdateHudAtHeroine() {
  const CChara* heroine = PlayerChara;
  if (heroine && heroine->IsLive()) {
    World->hud.Update(heroine->pos_x, heroine->pos_y - heroine->hitarea_cent);
  } else {
    World->hud.Update(kNobodyX, kNobodyY);
  }
}

void FieldFrameDraw() {
  World->Draw(0, 0);
  World->hud.Draw(0);
}

// Each pass goes over the records live when it reaches them: a record that
// an earlier one created in the same pass takes part in it.
void CField::RunCharas(u8 kind, u8 physicsOnly) {
  i32 size = 0;
  CChara* pool = Pool(this, kind, &size);
  if (!physicsOnly) {
    for (i32 i = 0; i < size; ++i) {
      if (pool[i].IsLive()) pool[i].RunCode();
    }
  }
  for (i32 i = 0; i < size; ++i) {
    CChara& c = pool[i];
    if (!c.IsLive()) continue;
    if (kind == KIND_CHARA) {
      c.UpdateDirFrame();
      c.Move(1);
    } else {
      c.Move(0);
    }
  }
  // A record made this frame shows its first frame whole: it only loses its
  // fresh mark.
  for (i32 i = 0; i < size; ++i) {
    CChara& c = pool[i];
    if (!c.IsLive()) continue;
    if (c.fresh) {
      c.fresh = 0;
    } else {
      c.Animate(1);
    }
  }
}

void CField::UpdateSpeed() {
  if (game_speed != NORMAL_GAME_SPEED) {
    ++speed_frames;
    const i32 mode = CurrentRequest.mode;
    if (mode == NONE || mode == EV) {
      if (game_speed > NORMAL_GAME_SPEED) {
        --game_speed;
      } else if (game_speed < kSlowSpeed) {
        if (speed_frames & 1) ++game_speed;
      } else {
        ++game_speed;
      }
      SetFrameRate(game_speed);
    } else {
      // Menus and transitions run at the normal rate; the slow motion waits.
      SetFrameRate(NORMAL_GAME_SPEED);
    }
  }
  if (shake > 0) --shake;
}

i32 CompareDrawKey(u32 a, u32 b) {
  return static_cast<i32>(a & 0xFFFF) - static_cast<i32>(b & 0xFFFF);
}
