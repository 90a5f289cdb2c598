// The world's pools: creating characters, shots and effects, and clearing
// them.

#include "field/field.h"

namespace {

// flug_hit of an attack that hurts the heroine's side.
constexpr u16 kHurtsHeroSide = 0x8;

}  // namespace

CChara* CField::CreateChara(u8 code, u16 frame, f32 x, f32 y, f32 z, CChara* target, u32 flug_ev) {
  // Code 0 marks a free record (and a free entry slot): it is no character.
  if (code == CODE_FREE) return nullptr;
  // Slot 0 is the heroine's: other codes take the first free slot of 1..63.
  CChara* record = nullptr;
  for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) {
    if (!charas[i].IsLive() && (i != 0 || code == CODE_PLAYER)) {
      record = &charas[i];
      break;
    }
  }
  if (!record) return nullptr;

  CreateTemplate = CChara{};
  const i32 entry = FindEntry(code);
  if (entry < 0) return nullptr;
  CreateTemplate.entry_slot = static_cast<u8>(entry);
  CreateTemplate.trans = 255;
  CreateTemplate.stay = code;
  CreateTemplate.frame_num = static_cast<i16>(frame);
  CreateTemplate.pos_x = x;
  CreateTemplate.pos_y = y;
  CreateTemplate.pos_z = z;
  // Below -32768: Setup leaves the velocity as the template has it (zero).
  CreateTemplate.speed = -65536.0f;
  CreateTemplate.target = target;
  CreateTemplate.flug_ev = static_cast<i32>(flug_ev);
  record->Setup(&CreateTemplate, 0);
  return record;
}

CChara* CField::CreateShot(CChara* tmpl) {
  for (CChara& shot : shots) {
    if (shot.IsLive()) continue;
    shot.SetupObject(tmpl);
    // A template whose code has no entry leaves the record free: no shot.
    return shot.IsLive() ? &shot : nullptr;
  }
  return nullptr;
}

void CField::CreateEffect(CChara* tmpl) {
  for (CChara& effect : effects) {
    if (effect.IsLive()) continue;
    // Effects start where their first frame of the effects' entry says.
    tmpl->code_start =
        GetFrameInfo(EFFECT_ENTRY_SLOT, static_cast<u16>(tmpl->frame_num)).effect_code_start;
    effect.SetupObject(tmpl);
    return;
  }
}

i32 CField::FindEntry(u8 code) const { return FindCharaEntry(code); }

void CField::ClearShots() {
  for (CChara& shot : shots) shot.Delete();
}

void CField::ClearEffects() {
  for (CChara& effect : effects) effect.Delete();
}

void CField::KillEnemies() {
  for (CChara& c : charas) {
    if (c.IsLive() && (c.flug_hit & FLUG_HIT_ENEMY)) c.ChangeMotion(DIE, 0);
  }
}

void CField::ClearEnemyShots() {
  for (CChara& shot : shots) {
    if (shot.IsLive() && (shot.flug_hit & kHurtsHeroSide)) shot.Delete();
  }
}

void CField::ClearArea() {
  UnloadAreaEntries();
  for (CChara& c : charas) c.Delete();
  for (i32 i = 0; i < MAP_GRID * MAP_GRID * CHARA_POOL_SIZE; ++i) snapshots[i] = CChara{};
  ClearShots();
  ClearEffects();
}
