// The field's triggers that request game modes once per field frame: step
// events and marker cells under the heroine's feet, the room clear check, the
// block exits at the screen edges and the menu button; and the talk the
// heroine starts when she walks into a character with a talk number.

#include <cstdio>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/mode_request.h"
#include "field/field.h"

namespace {

// Every event a field trigger starts carries this parameter; the event
// manager shows it only in its missing-file message.
constexpr u32 kTriggerEventParam = static_cast<u32>(-1);
constexpr u8 kMenuButton = 3;

// The event file of a talk is the prefix of the partner's chara code, its
// talk number in two or more lower-case hex digits, then ".dat". Index =
// chara code 1..15; every other code has the common prefix below.
constexpr const char* kTalkPrefixes[] = {
    nullptr,      "ch01Yul_",    "ch02Mar_",  "ch03Jasty_",  "ch04Aero_", "ch05Lcyas_",
    "ch06Ny_",    "ch07Virgia_", "ch08Nana_", "ch09Frashe_", "ch0aMira_", "ch0bLin_",
    "ch0cKyleu_", "ch0dMoon_",   "ch0eJuda_", "ch0fDivez_",
};
constexpr const char* kOtherTalkPrefix = "ch10Etc_";
static_assert(sizeof kTalkPrefixes / sizeof kTalkPrefixes[0] == CODE_ALLY_END);

const char* TalkPrefix(u8 code) {
  return code > CODE_FREE && code < CODE_ALLY_END ? kTalkPrefixes[code] : kOtherTalkPrefix;
}

// The heroine's box must stay this far inside the screen; past an edge she
// leaves the block when it has an exit that way.
constexpr f32 kEdgeLeft = 16.0f;
constexpr f32 kEdgeRight = 624.0f;
constexpr f32 kEdgeTop = 48.0f;
constexpr f32 kEdgeBottom = 464.0f;

// Exit directions and where she arrives on the other side.
constexpr i32 kExitUp = 0;
constexpr i32 kExitRight = 1;
constexpr i32 kExitDown = 2;
constexpr i32 kExitLeft = 3;
constexpr i32 kArriveFromLeft = 20;    // x after leaving to the right
constexpr i32 kArriveFromRight = 620;  // x after leaving to the left
constexpr i32 kArriveFromBelow = 460;  // y after leaving upward
constexpr i32 kArriveFromAbove = 52;   // y after leaving downward

// Step-event attribute nibbles: the upper one waits in a locked block until it
// is decided, the lower one starts at once.
constexpr u16 kStepEventWaiting = 0xF000;
constexpr u16 kStepEventAtOnce = 0x0F00;
constexpr u16 kSolidForExits = ATTR_SOLID_A | ATTR_SOLID_B;

// A locked block that is not decided yet keeps its exits and waiting step
// events shut.
bool LockedUndecided(u32 mapflug) {
  return (mapflug & MAPFLUG_LOCKED) && !(mapflug & MAPFLUG_DECIDED);
}

// The facing of the vector (x, y), as the 16 bits a facing keeps.
u32 FacingTo(f32 x, f32 y) { return static_cast<u16>(GetDirectionF(x, y)); }

}  // namespace

void CField::CheckTriggers() {
  // A request's delay counts the field frames it lets run first; a negative
  // one (never requested) lets the mode start already and is left alone.
  if (CurrentRequest.delay > 0) CurrentRequest.delay -= 1;
  CheckStepEvent();
  CheckBlockClear();
  CheckBlockExit();
  CheckMenuKey();
}

void CField::CheckStepEvent() {
  const CChara& heroine = *PlayerChara;
  const u16 attr = map.GetAttr(heroine.pos_x, heroine.pos_y);
  if (attr & ATTR_MARKER) map.mapflug |= MAPFLUG_MARKER;
  if (!(map.mapflug & MAPFLUG_DECIDED) && (attr & ATTR_SWITCH)) map.mapflug |= MAPFLUG_SWITCH;

  // Asked again on every frame she stands on the cell: the event clears the
  // cell or moves her.
  const bool waiting = (attr & kStepEventWaiting) && !LockedUndecided(map.mapflug);
  if (!waiting && !(attr & kStepEventAtOnce)) return;
  LastStepEvent = static_cast<u8>(attr >> 8);
  char name[sizeof CurrentRequest.name];
  std::snprintf(name, sizeof name, "fld_%02x%x%x_%02x.dat", map.area, map.b2, map.b1,
                LastStepEvent);
  RequestMode(EV, kTriggerEventParam, 0, name);
}

void CField::StartTalk(CChara* other) {
  if (!other || other->flug_ev == 0) return;
  char name[sizeof CurrentRequest.name];
  std::snprintf(name, sizeof name, "%s%02x.dat", TalkPrefix(other->stay),
                static_cast<u32>(other->flug_ev));

  // She turns to the partner, stands, and keeps a facing her frames can show.
  CChara& heroine = *PlayerChara;
  heroine.direc = FacingTo(other->pos_x - heroine.pos_x, other->pos_y - heroine.pos_y);
  heroine.ChangeMotion(STOPA, 1);
  heroine.UpdateDirFrame();
  const FrameInfo& f = heroine.Frame();
  // A frame without directions has no facing to snap to.
  if (f.direc_max != 0) heroine.direc = (2048u / f.direc_max) * f.direc_idx;

  // The partner turns to her and stands where its frame allows it.
  other->direc = FacingTo(heroine.pos_x - other->pos_x, heroine.pos_y - other->pos_y);
  other->ChangeMotion(STOPA, 0);
  other->UpdateDirFrame();

  EvPntChara = other;
  RequestMode(EV, kTriggerEventParam, 0, name);
}

void CField::CheckBlockExit() {
  CChara& heroine = *PlayerChara;
  const CMapBlock& block = map.CurrentBlock();
  const f32 x = heroine.pos_x, y = heroine.pos_y;

  // The first edge she is past decides; it leads out only when the block has
  // an exit that way (and, upward, nothing solid lies under her box in the
  // top row). Her arrival point is written as soon as such an exit is found,
  // also when a locked block then keeps her in.
  i32 dir = -1;
  if (x < kEdgeLeft) {
    if (block.exit_area[kExitLeft] != 0) {
      dir = kExitLeft;
      GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, kArriveFromRight);
      GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, TruncateToI32(y));
    }
  } else if (x > kEdgeRight) {
    if (block.exit_area[kExitRight] != 0) {
      dir = kExitRight;
      GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, kArriveFromLeft);
      GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, TruncateToI32(y));
    }
  } else if (y < kEdgeTop) {
    if (block.exit_area[kExitUp] != 0 &&
        !(map.GetAttr(x - heroine.hitrect_sx, 0.0f) & kSolidForExits) &&
        !(map.GetAttr(x + heroine.hitrect_ex, 0.0f) & kSolidForExits)) {
      dir = kExitUp;
      GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, TruncateToI32(x));
      GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, kArriveFromBelow);
    }
  } else if (y > kEdgeBottom) {
    if (block.exit_area[kExitDown] != 0) {
      dir = kExitDown;
      GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, TruncateToI32(x));
      GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, kArriveFromAbove);
    }
  }

  // Exit or not, she stays on the screen.
  if (heroine.pos_x < kEdgeLeft) heroine.pos_x = kEdgeLeft;
  if (heroine.pos_x > kEdgeRight) heroine.pos_x = kEdgeRight;
  if (heroine.pos_y < kEdgeTop) heroine.pos_y = kEdgeTop;
  if (heroine.pos_y > kEdgeBottom) heroine.pos_y = kEdgeBottom;

  if (LockedUndecided(map.mapflug) || dir < 0) return;

  // The target block and the transition kind travel packed in nibbles (the
  // map code and the transition's parameter), so a value that does not fit
  // its nibble would land in a wrong block.
  const u8 tb1 = block.exit_b1[dir], tb2 = block.exit_b2[dir], kind = block.exit_kind[dir];
  if (tb1 >= MAP_GRID || tb2 >= MAP_GRID || kind > 0xF) {
    ThrowFatal("エリア%x ブロック(%d, %d)の出口%dの行き先 (%d, %d)、種類 %d が範囲外です。",
               map.area, map.b1, map.b2, dir, tb1, tb2, kind);
  }
  const i32 dest = MapCode(block.exit_area[dir], tb1, tb2);
  GameFlags->SetNum(NUM_HERO_DEST_MAP, dest);
  GameFlags->SetNum(NUM_HERO_ENTRY_DIR, dir * 2);

  // The ally who follows her goes the same way.
  const i32 follower = GameFlags->GetNum(NUM_PARTY);
  if (follower > CODE_PLAYER && follower < CODE_ALLY_END) {
    GameFlags->SetNum(NUM_ALLY_MAP + follower, dest);
    GameFlags->SetNum(NUM_ALLY_FRAME + follower, dir);
    GameFlags->SetNum(NUM_ALLY_X + follower, GameFlags->GetNum(NUM_ALLY_X + CODE_PLAYER));
    GameFlags->SetNum(NUM_ALLY_Y + follower, GameFlags->GetNum(NUM_ALLY_Y + CODE_PLAYER));
  }

  RequestMode(SCROLL,
              static_cast<u32>(dest) << 8 | static_cast<u32>(kind) << 4 | static_cast<u32>(dir), 0,
              nullptr);
}

void CField::CheckMenuKey() {
  if (GetButtonState(kMenuButton) == INPUT_PRESSED) RequestMode(STATUS, 0, 0, nullptr);
}
