// Character records: the first-use set-up of the shared tables, creating a
// record from a template or a room snapshot, and deleting it.

#include "field/chara/chara.h"

#include "app/fatal_error.h"
#include "app/math_tables.h"
#include "field/chara/chara_code.h"
#include "field/field.h"
#include "field/chara/value_functions.h"
#include "platform/kit3d.h"

CSprite2D* ShotBatches[3];
CSprite2D* EffectBatches[3];
CChara CreateTemplate;
CChara SpawnTemplate;

namespace {

// A template speed at or above this sets the velocity from angle and speed;
// below it the template's velocity is kept.
constexpr f32 VELOCITY_FROM_ANGLE = -32768.0f;

// The entry's defaults over the record's copy of the header.
void CopyHeader(CChara* c, const CharaEntry& e) {
  c->entry_code = e.code;
  c->header_byte = e.header_byte;
  c->flug_hit = e.flug_hit;
  c->hitrect_sx = e.hitrect_sx;
  c->hitrect_sy = e.hitrect_sy;
  c->hitrect_ex = e.hitrect_ex;
  c->hitrect_ey = e.hitrect_ey;
  c->hitarea_cent = e.hitarea_cent;
  c->hitarea_size = e.hitarea_size;
  c->hp = e.hp;
  c->mp = e.mp;
  c->attack = e.attack;
  c->defence = e.defence;
  c->weight = e.weight;
  c->money = e.money;
  c->frame_stopA = e.frame_stopA;
  c->frame_stopB = e.frame_stopB;
  c->frame_moveA = e.frame_moveA;
  c->frame_moveB = e.frame_moveB;
  c->frame_moveC = e.frame_moveC;
  c->frame_moveD = e.frame_moveD;
  c->frame_actionA = e.frame_actionA;
  c->frame_actionB = e.frame_actionB;
  c->frame_actionC = e.frame_actionC;
  c->frame_actionD = e.frame_actionD;
  c->frame_damage = e.frame_damage;
  c->frame_die = e.frame_die;
}

// The part of set-up that characters, shots and effects share: the entry's
// header, the first frame, the code start, position and velocity.
void SetupCommon(CChara* c, const CChara* tmpl) {
  // The frame is looked up first, so a template whose frame the entry does not hold throws before
  // any field of the record changes.
  const FrameInfo& f = GetFrameInfo(c->entry_slot, static_cast<u16>(tmpl->frame_num));
  c->trans = tmpl->trans;
  // Callers must set entry_slot before this call, because the header, the frame above and the
  // direction all come from that slot.
  CopyHeader(c, CharaEntries[c->entry_slot]);
  c->fresh = 1;
  c->stay = tmpl->stay;
  c->frame_num = tmpl->frame_num;
  c->frame_time = 0;
  c->cur_frame = static_cast<u16>(tmpl->frame_num);
  // This must come after CopyHeader, since frame_stopA is the value just copied from the entry.
  c->stopA_frame = c->frame_stopA;
  c->pc = tmpl->code_start;
  c->code_start = tmpl->code_start;
  c->wait = 0;
  c->count = 0;
  c->loop_start = 0;
  c->motion = f.motion;
  c->flug_stop = 0;
  c->flug_invi = 0;
  c->flug_ev = tmpl->flug_ev;
  c->target = tmpl->target;
  c->pos_x = tmpl->pos_x;
  c->pos_y = tmpl->pos_y;
  c->pos_z = tmpl->pos_z;

  // The angle is set before the branch because SetVelocityFromAngle reads it.
  c->angle = tmpl->angle;
  // For example, a template speed of -40000 keeps the template's move_x and move_y and leaves
  // speed at 0, while a speed of 3 rebuilds the velocity from the angle.
  if (tmpl->speed >= VELOCITY_FROM_ANGLE) {
    c->speed = tmpl->speed;
    c->SetVelocityFromAngle();
  } else {
    c->speed = 0.0f;
    c->move_x = tmpl->move_x;
    c->move_y = tmpl->move_y;
  }
  c->move_z = tmpl->move_z;
  if (tmpl->direc == 0) {
    if (f.direc_max == 0) {
      ThrowFatal("キャラ%x作成時、direc_maxが0のフレームがありました\nコード %x, フレーム %xです。",
                 c->stay, tmpl->stay, static_cast<u16>(tmpl->frame_num));
    }
    // The direction index is spread over the 2048-unit turn, so index 2 of 8 directions gives 512,
    // a quarter turn; the fatal check above keeps the division from being by zero.
    c->direc = static_cast<u32>(f.direc_idx) * 2048u / f.direc_max;
  } else {
    c->direc = tmpl->direc;
  }
  c->statA = c->statB = c->statC = c->statD = c->statE = 0;
  c->rand_max = 8;
}

}  // namespace

void CChara::Init(u8 k) {
  kind = k;
  stay = CODE_FREE;
  // A static flag means the batches, entries and tables are made only on the first Init of any
  // record, whichever record calls first.
  static bool tablesMade = false;
  if (tablesMade) return;
  tablesMade = true;
  for (i32 i = 0; i < 3; ++i) {
    ShotBatches[i] = CSprite2D::Create(4096, 1, false);
    EffectBatches[i] = CSprite2D::Create(2048, 1, false);
  }
  for (i32 s = 0; s < CHARA_ENTRY_COUNT; ++s) {
    CharaEntries[s].code = CODE_FREE;
    CharaEntries[s].code_buf = nullptr;
    CharaEntries[s].code_size = 0;
    for (i32 i = 0; i < ENTRY_TEXTURE_COUNT; ++i) {
      CharaEntries[s].textures[i] = nullptr;
      EntrySprites[s][i] = nullptr;
    }
  }
  FillCharaCommandTable();
  FillValueFuncTable();
}

void CChara::Setup(const CChara* tmpl, u8 restore) {
  if (restore) {
    *this = *tmpl;
    flug_reset = 1;
  } else {
    // The slot is checked before SetupCommon indexes CharaEntries with it.
    if (tmpl->entry_slot >= CHARA_ENTRY_COUNT) {
      ThrowFatal("キャラ%x作成時、エントリ番号 %u が範囲外です。", tmpl->stay, tmpl->entry_slot);
    }
    entry_slot = tmpl->entry_slot;
    flug_reset = 0;
    SetupCommon(this, tmpl);
    repos_x = repos_y = 0.0f;
    wide_x = wide_y = 1.0f;
    nock_x = nock_y = 0.0f;
  }
  // The enemy count goes up on both paths; Delete takes it off again for kind-0 records with the
  // same bit.
  if (flug_hit & FLUG_HIT_ENEMY) WorldMap->enemy_count += 1;
  if (kind == KIND_CHARA && stay >= CODE_PLAYER && stay < CODE_ALLY_END) {
    // Each ally code from 1 to 15 may have one live record at a time, and Delete clears the slot
    // again.
    if (AllyCharas[stay])
      ThrowFatal("キャラ作成時、味方キャラ %x を2重に作成しようとしました", stay);
    AllyCharas[stay] = this;
  }
}

void CChara::SetupObject(const CChara* tmpl) {
  i32 slot = FindCharaEntry(tmpl->stay);
  if (slot < 0) return;  // no entry: the record stays free
  entry_slot = static_cast<u8>(slot);
  SetupCommon(this, tmpl);
  wide_x = tmpl->wide_x;
  wide_y = tmpl->wide_y;
}

void CChara::Delete() {
  // A free record is left alone, so a second Delete cannot lower the enemy count twice.
  if (!IsLive()) return;
  if (kind == KIND_CHARA) {
    // A live record has a stay of 1 or more, so this clears only ally slots 1 to 15.
    if (stay < CODE_ALLY_END) AllyCharas[stay] = nullptr;
    if (flug_hit & FLUG_HIT_ENEMY) WorldMap->enemy_count -= 1;
  }
  stay = CODE_FREE;
}

void CChara::DeleteIfEnemy() {
  if (IsLive() && (flug_hit & FLUG_HIT_ENEMY)) Delete();
}

void CChara::SetVelocityFromAngle() {
  // The angle runs 2048 units to a turn and indexes the game's sine and cosine tables; speed
  // scales both parts of the velocity.
  move_x = GetCos(static_cast<i32>(angle)) * speed;
  move_y = GetSin(static_cast<i32>(angle)) * speed;
}

const FrameInfo& CChara::Frame() const { return GetFrameInfo(entry_slot, cur_frame); }
