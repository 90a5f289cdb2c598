// Chara commands that reach beyond the record: sounds and music, the boss
// gauge, events, the block's flag word, and the objects placed in certain
// blocks that remember whether they are gone.

#include <cstring>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/chara/chara_cmd.h"
#include "field/field.h"

using namespace characmd;
namespace op = CharaOp;

namespace {

constexpr i32 EVENT_NAME_SIZE = 16;  // the EVENT command's char[16]
constexpr i32 MAPFLUG_SETTABLE_BITS = 16;

constexpr i32 NO_BIT = -1;  // an item box that is always kept

// The stay bit that MAPSTAYCHARA sets in each block that has one.
struct StayBit {
  i32 map;
  i32 bit;
};
constexpr StayBit kStayBits[] = {
    {0x2010, 528}, {0x5014, 529}, {0x5005, 530}, {0x6056, 531}, {0x7067, 532},
    {0x7076, 533}, {0x6065, 534}, {0x4051, 535}, {0x8071, 536}, {0x7077, 537},
};

// The item box of each block that has one: kept while the bit of what it
// holds is clear (NO_BIT: always kept).
struct ItemBox {
  i32 map;
  i32 bit;
};
constexpr ItemBox kItemBoxes[] = {
    {0x2020, BIT_ARMOR + 5},  // ARMOR5_NAMARI
    {0x4050, BIT_ARMOR + 4},  // ARMOR4_PAPILLON
    {0x5003, BIT_MEDAL + 3},  // a knight medal
    {0x5016, BIT_ITEM + 7},   // ITEM7_MAGIC3
    {0x8070, ITEM9_MAGIC5},
    // Always kept.
    {0x4842, NO_BIT},
    {0x5925, NO_BIT},
    {0x5942, NO_BIT},
    {0x5947, NO_BIT},
    {0x9C55, NO_BIT},
};

i32 CurrentMapCode() { return MapCode(WorldMap->area, WorldMap->b1, WorldMap->b2); }

}  // namespace

bool MotionCmd_SE(CChara* c) {
  PlaySE(Operand(c, 2));
  Finish(c, op::SE);
  return true;
}

bool MotionCmd_BGM(CChara* c) {
  const i32 music = Operand(c, 2);
  const i32 fade = Operand(c, 7);
  RequestBGM(music, fade);
  Finish(c, op::BGM);
  return true;
}

// 0 hides the boss gauge; any other value makes the record the boss with
// that much hp for a full gauge.
bool MotionCmd_BOSS(CChara* c) {
  const i32 maxHp = Operand(c, 2);
  if (maxHp == 0) {
    BossChara = nullptr;
    GameFlags->SetBit(BIT_BOSS_GAUGE, false);
  } else {
    BossChara = c;
    GameFlags->SetBit(BIT_BOSS_GAUGE, true);
    GameFlags->SetNum(NUM_BOSS_MAXHP, maxHp);
  }
  Finish(c, op::BOSS);
  return true;
}

// The event file named by the command's 16 bytes, up to the first NUL.
bool MotionCmd_EVENT(CChara* c) {
  char name[EVENT_NAME_SIZE + 1] = {};
  std::memcpy(name, c->Command() + 2, EVENT_NAME_SIZE);
  RequestMode(EV, static_cast<u32>(-1), 0, name);
  Finish(c, op::EVENT);
  return true;
}

bool CChara::Cmd_SET_MAPFLUG(CChara* c) {
  const i32 bit = Operand(c, 2);
  const i32 on = Operand(c, 7);
  if (bit < 0 || bit >= MAPFLUG_SETTABLE_BITS) {
    ThrowFatal("モーション定義 SET_MAPFLUG で指定した値がおかしいです。");
  }
  if (on != 0) {
    WorldMap->mapflug |= 1u << bit;
  } else {
    WorldMap->mapflug &= ~(1u << bit);
  }
  Finish(c, op::SET_MAPFLUG);
  return true;
}

bool CChara::Cmd_MAPSTAYCHARA(CChara* c) {
  const i32 map = CurrentMapCode();
  for (const StayBit& s : kStayBits) {
    if (s.map == map) {
      GameFlags->SetBit(s.bit, true);
      Finish(c, op::MAPSTAYCHARA);
      return true;
    }
  }
  ThrowFatal("MAPSTAYCHARA命令でエラー発生。キャラコード%x, マップコード%x", c->stay, map);
}

// An item box whose contents the heroine already owns is removed, and its
// turn ends with it.
bool CChara::Cmd_ITEMBOX_CHARA(CChara* c) {
  const i32 map = CurrentMapCode();
  for (const ItemBox& box : kItemBoxes) {
    if (box.map != map) continue;
    if (box.bit != NO_BIT && GameFlags->GetBit(box.bit)) {
      c->Delete();
      return false;
    }
    Finish(c, op::ITEMBOX_CHARA);
    return true;
  }
  ThrowFatal("ITEMBOX_CHARA命令でエラー発生。キャラコード%x, マップコード%x", c->stay, map);
}
