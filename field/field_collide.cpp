// Body contact between characters, shots hitting characters, and what one
// hit does: damage, experience orbs, the hit effect and sound, knock-back,
// invulnerability, hit marks and the DAMAGE motion.

#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/spawn/effect_param.h"
#include "field/field.h"
#include "field/hit_flags.h"
#include "field/map/map_flags.h"
#include "field/spawn/spawn.h"
#include "field/chara/value_functions.h"

namespace {

// Shots with FLUG_HIT_SHOT_OFFSCREEN live inside this area, edges included.
constexpr f32 kShotMinX = -32.0f;
constexpr f32 kShotMaxX = 672.0f;
constexpr f32 kShotMinY = -32.0f;
constexpr f32 kShotMaxY = 512.0f;

// Damage below this is none at all; from it up to 0 it is 1.
constexpr i64 kNoDamageBelow = -256;

// Knock-back strengths: of a body or heavy shot, of a light shot on the
// heroine's side, of any other light shot.
constexpr f32 kKnockHeavy = 7.5f;
constexpr f32 kKnockOnTarget = 4.0f;
constexpr f32 kKnockLight = 1.0f;

// Invulnerability after a hit, by the kind of hit.
constexpr u8 kInviHeavyHeroine = 60;
constexpr u8 kInviHeavyTarget = 30;
constexpr u8 kInviHeavyOther = 10;
constexpr u8 kInviLightHeroine = 45;
constexpr u8 kInviLightTarget = 10;
constexpr u8 kInviLightOther = 1;

// Hit-flash frames a body or heavy hit starts, and a light one.
constexpr u8 kFlashHeavy = 4;
constexpr u8 kFlashLight = 2;

constexpr u8 kEffectHitSpark = 2;

// The distance between two points, looked up on whole-pixel differences.
f32 Distance(f32 dx, f32 dy) { return GetDistance(TruncateToI32(dx), TruncateToI32(dy)); }

// Damage of attack on defence: far below zero none, otherwise at least 1, at
// most the victim's hp. Worked in 64 bits, so that extreme values from data
// or scripts cannot overflow.
i32 DamageOf(const CChara* victim, const CChara* attacker) {
  i64 damage = static_cast<i64>(attacker->attack) - victim->defence;
  if (damage < kNoDamageBelow) {
    damage = 0;
  } else if (damage <= 0) {
    damage = 1;
  }
  if (damage > victim->hp) damage = victim->hp;
  for (u16 cls : {FLUG_HIT_CLASS_B, FLUG_HIT_CLASS_A}) {
    if ((victim->flug_hit & cls) && !(attacker->flug_hit & cls)) damage = 0;
  }
  return static_cast<i32>(damage);
}

}  // namespace

void CField::CollideCharas() {
  for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) {
    CChara& victim = charas[i];
    if (!victim.IsLive()) continue;
    victim.flug_stop &= static_cast<u8>(~(FLUG_STOP_HEAVY_HIT | FLUG_STOP_LIGHT_HIT));
    if (victim.flug_stop & FLUG_STOP_FLASH) --victim.flug_stop;
    if (!(victim.flug_hit & FLUG_HIT_TARGET) || victim.flug_invi != 0) continue;
    // At most one body hits a victim in a frame: the first in slot order.
    for (i32 j = 0; j < CHARA_POOL_SIZE; ++j) {
      CChara& body = charas[j];
      if (j == i || !body.IsLive() || !(body.flug_hit & FLUG_HIT_HITS_HEROINE)) continue;
      const f32 reach = victim.hitarea_size + body.hitarea_size;
      if (reach > Distance(body.pos_x - victim.pos_x, body.pos_y - victim.pos_y)) {
        Hit(&victim, &body);
        break;
      }
    }
  }
}

void CField::CollideShots(u8 noHits) {
  for (CChara& shot : shots) {
    if (!shot.IsLive()) continue;
    if ((shot.flug_hit & FLUG_HIT_SHOT_WALL) &&
        (map.GetAttr(shot.pos_x, shot.pos_y) & ATTR_SOLID_B)) {
      shot.Delete();
      continue;
    }
    if (shot.flug_hit & FLUG_HIT_SHOT_OFFSCREEN) {
      const bool inside = shot.pos_x >= kShotMinX && shot.pos_x <= kShotMaxX &&
                          shot.pos_y >= kShotMinY && shot.pos_y <= kShotMaxY;
      if (!inside) {
        shot.Delete();
        continue;
      }
    }
    if (noHits) continue;
    const bool piercing = (shot.flug_hit & FLUG_HIT_PIERCING) != 0;
    // A plain shot ends with its first hit; a piercing one goes on through
    // every chara it touches.
    for (CChara& c : charas) {
      if (!c.IsLive() || c.flug_invi != 0) continue;
      const f32 d = Distance(shot.pos_x - c.pos_x, shot.pos_y - (c.pos_y - c.hitarea_cent));
      const f32 reach = c.hitarea_size + shot.hitarea_size;
      if ((c.flug_hit & FLUG_HIT_TARGET) && (shot.flug_hit & FLUG_HIT_HITS_HEROINE) && reach > d) {
        Hit(&c, &shot);
        if (!piercing) {
          shot.Delete();
          break;
        }
      }
      if ((c.flug_hit & FLUG_HIT_FOE_TARGET) && (shot.flug_hit & FLUG_HIT_HITS_FOES) && reach > d) {
        Hit(&c, &shot);
        if (!piercing) {
          shot.Delete();
          break;
        }
      }
    }
  }
}

void CField::Hit(CChara* victim, CChara* attacker) {
  const i32 damage = DamageOf(victim, attacker);
  CallValueFunc(victim, VAL_hp, victim->hp - damage);

  if (attacker->flug_hit & FLUG_HIT_PAYS_EXP) {
    const CChara* heroine = PlayerChara;
    const i32 toward =
        GetDirectionF(heroine->pos_x - victim->pos_x, heroine->pos_y - victim->pos_y);
    const i32 angle = (toward + (GameRand() & 1023)) & 2047;
    ScatterDrops(attacker->pos_x, attacker->pos_y, HalfOrOne(damage), angle, victim->flug_hit);
  }

  const bool isShot = attacker->kind != KIND_CHARA;
  const bool piercing = (attacker->flug_hit & FLUG_HIT_PIERCING) != 0;
  if (isShot && (damage != 0 || !piercing)) {
    const FrameInfo& f = attacker->Frame();
    const u8 effect = f.effect_type;
    const u32 se = f.se;
    if (effect != 0) SpawnEffect(effect, attacker, EffectParamOf(victim), -1, -1, 0);
    PlaySE(static_cast<i32>(se));
  }

  const bool heavy = !isShot || (attacker->flug_hit & FLUG_HIT_HEAVY);
  const bool onTarget =
      (victim->flug_hit & FLUG_HIT_TARGET) && (attacker->flug_hit & FLUG_HIT_HITS_HEROINE);
  if (damage != 0) {
    const f32 k = heavy ? kKnockHeavy : onTarget ? kKnockOnTarget : kKnockLight;
    const f32 dy = isShot ? victim->pos_y - victim->hitarea_cent - attacker->pos_y
                          : victim->pos_y - attacker->pos_y;
    const i32 a = GetDirectionF(victim->pos_x - attacker->pos_x, dy);
    victim->nock_x += GetCos(a) * k;
    victim->nock_y += GetSin(a) * k;
  }

  const bool heroine = victim == PlayerChara;
  bool hurt = false;
  if (heavy) {
    victim->flug_stop = FLUG_STOP_HEAVY_HIT;
    if (damage != 0) {
      victim->flug_stop |= kFlashHeavy;
      hurt = true;
    }
    if (victim->hp > 0) {
      victim->flug_invi =
          onTarget ? (heroine ? kInviHeavyHeroine : kInviHeavyTarget) : kInviHeavyOther;
    }
    if (damage != 0) SpawnEffect(kEffectHitSpark, victim, 0, -1, -1, 0);
  } else {
    victim->flug_stop = FLUG_STOP_LIGHT_HIT;
    if (damage != 0) {
      victim->flug_stop |= kFlashLight;
      hurt = onTarget;
    }
    if (victim->hp > 0) {
      victim->flug_invi =
          onTarget ? (heroine ? kInviLightHeroine : kInviLightTarget) : kInviLightOther;
    }
  }

  if (hurt && (victim->Frame().motion_mask & (1u << DAMAGE))) {
    victim->ChangeMotion(DAMAGE, 1);
    // The victim turns to face against the push.
    CallValueFunc(victim, VAL_direc, GetDirectionF(-victim->nock_x, -victim->nock_y));
    victim->UpdateDirFrame();
  }
}
