// The commands that place, move, animate and remove field characters, spawn
// effects, turn hostile shots into coins, and record where each ally lives.

#include <cstdio>
#include <cstring>

#include "app/data_name.h"
#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/event_manager.h"
#include "field/event_world.h"

namespace {

constexpr i32 kHeroine = 1;
constexpr i32 kFirstFollower = 2;
constexpr i32 kLastAlly = 15;
constexpr u32 kNameField = 24;
constexpr u32 kFlugEvField = 4;

u8 LowByte(i32 v) { return static_cast<u8>(v & 0xFF); }

i32 AreaOf(i32 mapCode) { return (mapCode >> 8) & 0xFF; }

}  // namespace

bool CEventManager::Cmd_SPAWN_CHARA() {
  EventWorld::SpawnChara(LowByte(ArgI32(2)), static_cast<u16>(ArgI32(6)),
                         static_cast<f32>(ArgI32(10)), static_cast<f32>(ArgI32(14)));
  Advance();
  return true;
}

bool CEventManager::Cmd_CHARA_DEL() {
  EventWorld::DeleteCharas(LowByte(ArgI32(2)));
  Advance();
  return true;
}

bool CEventManager::Cmd_EFFECT() {
  const u8 type = ArgU8(2);
  const i32 code = ArgI32(3);
  const i32 x = ArgI32(7);
  const i32 y = ArgI32(11);
  if (code == DASH_VALUE) {
    EventWorld::SpawnEffectAtHeroine(type, x, y);
  } else {
    EventWorld::SpawnEffectAtCharas(type, code, x, y);
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_SHOTS_TO_COINS() {
  EventWorld::ShotsToCoins();
  Advance();
  return true;
}

bool CEventManager::Cmd_CHARA_STOPALL() {
  EventWorld::StopAllCharas();
  Advance();
  return true;
}

// A file name the ally's entry is loaded from: it must stay inside the game's
// folders.
void CEventManager::CheckAllyFileName(const char* file) const {
  if (IsNameInsideGame(file)) return;
  char what[96];
  std::snprintf(what, sizeof what, "CHARA_MAPのファイル名 %s が不正です。", file);
  ScriptError(pc, what);
}

bool CEventManager::Cmd_CHARA_MAP() {
  const u8 c = ArgU8(2);
  if (c > kLastAlly) {
    ThrowFatal("イベント定義CHARA_MAPで指定したキャラが、規定の範囲を超えています。");
  }
  const i32 map = ArgI32(3);
  const i32 frame = ArgI32(7);
  const i32 x = ArgI32(11);
  const i32 y = ArgI32(15);
  char frameFile[kNameField + 1];
  char motionFile[kNameField + 1];
  char flugText[kFlugEvField + 1];
  ArgText(19, kNameField, frameFile);
  ArgText(43, kNameField, motionFile);
  ArgText(67, kFlugEvField, flugText);
  const i32 flugEv = ArgI32(67);

  // "-" takes the ally's own place when she is on the field, and otherwise
  // keeps the stored number. Code 0 names no ally.
  EventWorld::AllyPlace ally{};
  const bool present = EventWorld::GetAllyPlace(c, &ally);
  const auto setOr = [&](i32 index, i32 value, i32 fallback) {
    if (value != DASH_VALUE) {
      GameFlags->SetNum(index, value);
    } else if (present) {
      GameFlags->SetNum(index, fallback);
    }
  };
  setOr(NUM_ALLY_MAP + c, map, ally.map_code);
  setOr(NUM_ALLY_FRAME + c, frame, ally.facing_frame);
  setOr(NUM_ALLY_X + c, x, ally.x);
  setOr(NUM_ALLY_Y + c, y, ally.y);
  // The names go into the store, whence area loads read them too: a name that
  // would leave the game's folders is refused here.
  if (std::strcmp(frameFile, "-") != 0) {
    if (frameFile[0] != '\0') CheckAllyFileName(frameFile);
    GameFlags->SetStr(STR_ALLY_FRAME + c, frameFile);
  }
  if (std::strcmp(motionFile, "-") != 0) {
    if (motionFile[0] != '\0') CheckAllyFileName(motionFile);
    GameFlags->SetStr(STR_ALLY_MOTION + c, motionFile);
  }
  // The talk number is written as text: "-" takes the ally's own and, like
  // the numbers above, keeps the stored one when she is absent (the bytes of
  // the text are no talk number).
  if (std::strcmp(flugText, "-") != 0) {
    GameFlags->SetNum(NUM_ALLY_FLUG_EV + c, flugEv);
  } else if (present) {
    GameFlags->SetNum(NUM_ALLY_FLUG_EV + c, ally.flug_ev);
  }

  // Code 0 marks a free entry: it is stored, never loaded or created.
  const i32 m = GameFlags->GetNum(NUM_ALLY_MAP + c);
  const i32 here = EventWorld::MapCode();
  if (c != 0 && AreaOf(m) != 0 && AreaOf(m) == AreaOf(here)) {
    const bool thisBlock = (m & 0xFFFF) == here;
    if (thisBlock || !EventWorld::HasEntry(c)) {
      const char* frameName = GameFlags->GetStr(STR_ALLY_FRAME + c);
      const char* motionName = GameFlags->GetStr(STR_ALLY_MOTION + c);
      CheckAllyFileName(frameName);
      CheckAllyFileName(motionName);
      EventWorld::LoadAllyEntry(c, frameName, motionName);
    }
    if (thisBlock) {
      EventWorld::CreateAlly(c, GameFlags->GetNum(NUM_ALLY_FRAME + c),
                             GameFlags->GetNum(NUM_ALLY_X + c), GameFlags->GetNum(NUM_ALLY_Y + c),
                             GameFlags->GetNum(NUM_ALLY_FLUG_EV + c));
    }
  }
  if (c == kHeroine && GameFlags->GetNum(NUM_HERO_DEST_MAP) != 0) EventWorld::ApplyPlayerSetup();
  Advance();
  return true;
}

bool CEventManager::Cmd_CHARA_SET() {
  u8 code = LowByte(ArgI32(2));
  // Code 0 is the follower; with none it names nobody.
  if (code == 0) {
    const i32 f = GameFlags->GetNum(NUM_PARTY);
    code = f >= kFirstFollower && f <= kLastAlly ? static_cast<u8>(f) : 0;
  }
  EventWorld::SetCharas(code, ArgI32(6), ArgI32(10), ArgI32(14), ArgI32(18));
  Advance();
  return true;
}

bool CEventManager::Cmd_CHARA_STEP() {
  EventWorld::StepCharas(LowByte(ArgI32(2)));
  Advance();
  return true;
}

bool CEventManager::Cmd_CHARA_ANIMATE() {
  EventWorld::AnimateCharas(LowByte(ArgI32(2)));
  Advance();
  return true;
}

bool CEventManager::Cmd_CHARA_RUN() {
  EventWorld::RunCharasCode(LowByte(ArgI32(2)));
  Advance();
  return true;
}
