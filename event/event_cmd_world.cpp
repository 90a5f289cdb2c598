// The commands that change the area, the current block's step events and flag
// word, and the ally who follows the heroine.

#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/event_world.h"

namespace {

constexpr i32 kHeroine = 1;
constexpr i32 kFirstFollower = 2;
constexpr i32 kLastAlly = 15;
constexpr i32 kMapCodeMax = 0xFFFF;
constexpr i32 kTransitionMax = 0xFF;
// Entry frames below this are directions (x 2); a follower takes half.
constexpr i32 kDirectionFrames = 8;
constexpr i32 kMapFlugBits = 32;

// The ally who follows the heroine, 0 for none. Only allies 2..15 follow:
// any other number would index past the allies or overwrite unrelated
// numbers.
i32 Follower() {
  const i32 f = GameFlags->GetNum(NUM_PARTY);
  return f >= kFirstFollower && f <= kLastAlly ? f : 0;
}

// Number index := value, or when value is "-" the fallback when there is
// one (otherwise the number keeps what it holds).
void SetOr(i32 index, i32 value, bool hasFallback, i32 fallback) {
  if (value != DASH_VALUE) {
    GameFlags->SetNum(index, value);
  } else if (hasFallback) {
    GameFlags->SetNum(index, fallback);
  }
}

}  // namespace

bool CEventManager::Cmd_AREA() {
  const i32 map = ArgI32(2);
  const i32 transition = ArgI32(6);
  const i32 frame = ArgI32(10);
  const i32 x = ArgI32(14);
  const i32 y = ArgI32(18);
  if (map == DASH_VALUE) ThrowFatal("AREA命令で、マップコードに - が指定されました。");
  // Both travel in one parameter, the map code above the transition: a value
  // outside its field would spill into the other.
  if (map < 0 || map > kMapCodeMax) {
    ThrowFatal("AREA命令のマップコード %x が、0～ffffの範囲を超えています。",
               static_cast<u32>(map));
  }
  if (transition < 0 || transition > kTransitionMax) {
    ThrowFatal("AREA命令の画面切り替え %x が、0～ffの範囲を超えています。",
               static_cast<u32>(transition));
  }

  // "-" takes the heroine's own frame and place; without her on the field the
  // numbers keep what they hold.
  GameFlags->SetNum(NUM_HERO_DEST_MAP, map);
  EventWorld::AllyPlace hero{};
  const bool heroine = EventWorld::GetAllyPlace(kHeroine, &hero);
  SetOr(NUM_HERO_ENTRY_DIR, frame, heroine, hero.stand_frame);
  SetOr(NUM_ALLY_X + kHeroine, x, heroine, hero.x);
  SetOr(NUM_ALLY_Y + kHeroine, y, heroine, hero.y);

  if (const i32 f = Follower()) {
    EventWorld::AllyPlace follower{};
    const bool present = EventWorld::GetAllyPlace(f, &follower);
    GameFlags->SetNum(NUM_ALLY_MAP + f, map);
    const i32 entry = GameFlags->GetNum(NUM_HERO_ENTRY_DIR);
    if (entry < kDirectionFrames) {
      GameFlags->SetNum(NUM_ALLY_FRAME + f, entry / 2);
    } else if (present) {
      GameFlags->SetNum(NUM_ALLY_FRAME + f, follower.frame_num);
    }
    SetOr(NUM_ALLY_X + f, x, present, follower.x);
    SetOr(NUM_ALLY_Y + f, y, present, follower.y);
  }

  // The transition runs once this event has ended.
  CurrentRequest.mode = SCROLL;
  CurrentRequest.param = (static_cast<u32>(map) << 8) + static_cast<u32>(transition);
  CurrentRequest.delay = 0;
  ani_move = 0;
  para_move = 0;
  return false;
}

bool CEventManager::Cmd_CLEAR_STEP_EVENT() {
  EventWorld::ClearStepEvent();
  Advance();
  return true;
}

bool CEventManager::Cmd_ALLY() {
  const i32 code = ArgI32(2);
  if (code < 0 || code > kLastAlly) {
    ThrowFatal("味方キャラ指定の引数 %x がおかしいです", static_cast<u32>(code));
  }
  GameFlags->SetNum(NUM_PARTY, code);
  Advance();
  return true;
}

bool CEventManager::Cmd_SET_MAPFLUG() {
  const i32 bit = ArgI32(2);
  if (bit < 0 || bit >= kMapFlugBits) {
    ThrowFatal("イベント命令SET_MAPFLUGで指定したビット %d が、0～31の範囲を超えています。", bit);
  }
  EventWorld::SetMapFlugBit(bit, ArgI32(6) != 0);
  Advance();
  return true;
}
