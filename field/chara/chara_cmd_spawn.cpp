// Chara commands that create things: shots, the sword swing, effects,
// characters, coins and experience orbs, and the one that defeats every
// enemy at once.

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "field/chara/chara_cmd.h"
#include "field/field.h"
#include "field/spawn/spawn.h"
#include "app/article_tables.h"

using namespace characmd;
namespace op = CharaOp;

namespace {

// The shot entry's frame of each sword's magic shot, by the equipped sword
// (number 33); 0: the sword has none.
constexpr i32 SWORD_SHOT_COUNT = 11;
constexpr u8 SwordShotFrames[SWORD_SHOT_COUNT] = {0, 8, 16, 24, 30, 32, 40, 48, 64, 72, 80};
// The shot entry's frame of the swing itself.
constexpr u16 SwordSwingFrame = 160;
// The frame's action flag that lets SWORD swing.
constexpr u16 ACTION_SWORD = 0x4;

constexpr i32 COIN_100 = 100;
constexpr i32 COIN_10 = 10;

// A shot of the shots' entry from frame `frame`, starting at that frame's own
// shot code start.
CChara* SwordShot(CChara* c, u16 frame) {
  const u32 codeStart = GetFrameInfo(SHOT_ENTRY_SLOT, frame).shot_code_start;
  return SpawnShot(frame, codeStart, c, 0.0f, 0.0f, 0, 0.0f);
}

// Coins worth the record's own money, 100s first, then 10s, then 1s, each
// flying off at random or, after a hit, away around the knock-back.
void DropCoins(CChara* c) {
  const i32 money = c->money;
  // No coin after the pool's size can find a free drop record, so the
  // spray ends there rather than running on for a huge sum.
  i32 coins = 0;
  for (i64 dropped = 0; dropped < money && coins < DROP_POOL_SIZE; ++coins) {
    i32 angle;
    if (c->nock_x == 0.0f && c->nock_y == 0.0f) {
      angle = GameRand() % 2048;
    } else {
      angle = static_cast<u16>(GetDirectionF(c->nock_x, c->nock_y)) - 256 + GameRand() % 512;
    }
    const i32 value = dropped + COIN_100 <= money  ? COIN_100
                      : dropped + COIN_10 <= money ? COIN_10
                                                   : 1;
    const f32 speed = static_cast<f32>(GameRand() % 6 + 4);
    World->CreateDrop(DROP_COIN, value, c->pos_x, c->pos_y, static_cast<u32>(angle), speed);
    dropped += value;
  }
}

}  // namespace

bool MotionCmd_SHOT(CChara* c) {
  const i32 frame = Operand(c, 2);
  const i32 offsetAngle = Operand(c, 7);
  const i32 offsetDistance = Operand(c, 12);
  const i32 angle = Operand(c, 17);
  const i32 speed = Operand(c, 22);
  Operand(c, 27);  // evaluated, and not used
  const u32 codeStart = Word(c, 32);
  const f32 d = static_cast<f32>(offsetDistance);
  SpawnShot(static_cast<u16>(frame), codeStart, c, GetCos(offsetAngle) * d / 256.0f,
            GetSin(offsetAngle) * d / 256.0f, static_cast<u32>(angle),
            static_cast<f32>(speed / 256.0));
  Finish(c, op::SHOT);
  return true;
}

// On the first tick of a swinging frame: the equipped sword's magic shot,
// carrying the sword's magic attack, then the swing, as wide as the
// heroine's hit circle.
bool MotionCmd_SWORD(CChara* c) {
  const FrameInfo& f = c->Frame();
  if ((f.action_flags & ACTION_SWORD) && c->frame_time == 0 && !c->fresh) {
    const i32 sword = GameFlags->GetNum(NUM_eq_sword);
    if (sword < 0 || sword >= SWORD_SHOT_COUNT) {
      ThrowCommandError(c, "SWORD命令で、装備している剣の番号 %d が範囲外です。", sword);
    }
    if (sword != 0) {
      if (CChara* magic = SwordShot(c, SwordShotFrames[sword])) {
        magic->attack = GetArticle(ARTICLE_SWORD, sword).magicPower;
      }
    }
    if (CChara* swing = SwordShot(c, SwordSwingFrame)) {
      swing->wide_x = PlayerChara->hitarea_size;
      swing->wide_y = PlayerChara->hitarea_size;
    }
  }
  Finish(c, op::SWORD);
  return true;
}

// At (x, y), or at the record for -1, -1.
bool MotionCmd_EFFECT(CChara* c) {
  const i32 type = Operand(c, 2);
  const i32 x = Operand(c, 7);
  const i32 y = Operand(c, 12);
  SpawnEffect(static_cast<u8>(type), c, 0, x, y, 0);
  Finish(c, op::EFFECT);
  return true;
}

// A character at `distance` (1/256 pixel) along `angle` from the record,
// with the record as its target. Code 0 has no entry: nothing is made.
bool MotionCmd_SPAWN_CHARA(CChara* c) {
  const u8 code = static_cast<u8>(Operand(c, 2));
  const i32 frame = Operand(c, 7);
  const i32 angle = Operand(c, 12);
  const i32 distance = Operand(c, 17);
  const f32 d = static_cast<f32>(distance);
  if (code != CODE_FREE) {
    World->CreateChara(code, static_cast<u16>(frame), c->pos_x + GetCos(angle) * d / 256.0f,
                       c->pos_y + GetSin(angle) * d / 256.0f, 0.0f, c, 0);
  }
  Finish(c, op::SPAWN_CHARA);
  return true;
}

// 0: coins worth the record's money; 1 and 2: the drops on the field are
// drawn to the heroine; 3 and more: nothing.
bool MotionCmd_DROP_COIN(CChara* c) {
  const i32 n = Operand(c, 2);
  if (n < 0) ThrowCommandError(c, "DROP_COINに、0未満の値 %d が指定されました。", n);
  if (n == 0) {
    DropCoins(c);
  } else if (n <= 2) {
    World->AttractDrops(n);
  }
  Finish(c, op::DROP_COIN);
  return true;
}

// The experience of a defeated enemy, scattered from the record. flug_hit
// stands in the place of the start angle, as it always has.
bool MotionCmd_DROP_EXP(CChara* c) {
  World->ScatterDrops(c->pos_x, c->pos_y, HalfOrOne(c->hp), c->flug_hit, FLUG_HIT_ENEMY);
  Finish(c, op::DROP_EXP);
  return true;
}

bool MotionCmd_KILL_ENEMIES(CChara* c) {
  World->KillEnemies();
  World->ClearEnemyShots();
  Finish(c, op::KILL_ENEMIES);
  return true;
}
