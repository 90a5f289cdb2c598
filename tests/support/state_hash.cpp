/*
 * Hashes the game's state into one 64-bit FNV-1a value for comparing runs. The hash covers the
 * random state, the flag bits, numbers and strings, the current and pending mode requests, and,
 * when a world exists, its map position and the live records of its three pools. Fields go in one
 * by one in a fixed order. A record's target goes in as pool and index, not as an address. The
 * overload without arguments reads the game's globals.
 */
#include "tests/support/state_hash.h"

#include <cstring>
#include <type_traits>

#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"

namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const u8*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // FNV-1a: each byte is XORed in, then the hash is multiplied by the 64-bit FNV prime,
      // starting from the offset basis in hash_.
      hash_ ^= p[i];
      hash_ *= 0x100000001B3ull;
    }
  }
  // A field of a record, by value: floats by their bit pattern.
  template <typename T>
  void Value(T v) {
    static_assert(std::is_arithmetic_v<T>);
    u8 bytes[sizeof(T)];
    // Bytes go in the host's byte order; floats go in by bit pattern, so 0.0f and -0.0f hash
    // differently.
    std::memcpy(bytes, &v, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  // A text up to its terminator (what lies after it is not state), at most
  // size bytes.
  void Text(const char* text, std::size_t size) {
    const std::size_t n = strnlen(text, size);
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    Value(static_cast<u32>(n));
    Bytes(text, n);
  }
  u64 Get() const { return hash_; }

 private:
  u64 hash_ = 0xCBF29CE484222325ull;
};

// Where a record points by its target: pool (0 charas, 1 shots, 2 effects)
// and index, so a copy of the world would hash the same; -1 for none or a
// record outside the pools.
i32 TargetIndex(const CField& world, const CChara* target) {
  if (!target) return -1;
  const struct {
    const CChara* first;
    i32 count;
  } pools[] = {{world.charas, CHARA_POOL_SIZE},
               {world.shots, SHOT_POOL_SIZE},
               {world.effects, EFFECT_POOL_SIZE}};
  for (i32 pool = 0; pool < 3; ++pool) {
    for (i32 i = 0; i < pools[pool].count; ++i) {
      // Pool in the high half, index in the low: shot 5 gives 1 << 16 | 5 = 65541.
      if (&pools[pool].first[i] == target) return pool << 16 | i;
    }
  }
  return -1;
}

void HashRecord(Fnv1a& h, const CField& world, const CChara& c) {
  // The order here is part of the hash; reordering or adding a field changes every value.
  h.Value(c.fresh), h.Value(c.stay), h.Value(c.kind), h.Value(c.entry_slot);
  h.Value(c.entry_code), h.Value(c.header_byte), h.Value(c.flug_hit);
  h.Value(c.hitrect_sx), h.Value(c.hitrect_sy), h.Value(c.hitrect_ex), h.Value(c.hitrect_ey);
  h.Value(c.hitarea_cent), h.Value(c.hitarea_size);
  h.Value(c.hp), h.Value(c.mp), h.Value(c.attack), h.Value(c.defence);
  h.Value(c.weight), h.Value(c.money);
  for (u16 f : {c.frame_stopA, c.frame_stopB, c.frame_moveA, c.frame_moveB, c.frame_moveC,
                c.frame_moveD, c.frame_actionA, c.frame_actionB, c.frame_actionC,
                c.frame_actionD, c.frame_damage, c.frame_die}) {
    h.Value(f);
  }
  h.Value(c.cur_frame), h.Value(c.stopA_frame), h.Value(c.frame_num), h.Value(c.frame_time);
  h.Value(c.pc), h.Value(c.code_start), h.Value(c.wait), h.Value(c.count), h.Value(c.loop_start);
  h.Value(c.motion), h.Value(c.flug_reset), h.Value(c.flug_stop), h.Value(c.flug_invi);
  h.Value(c.flug_ev), h.Value(TargetIndex(world, c.target));
  for (f32 v : {c.pos_x, c.pos_y, c.pos_z, c.repos_x, c.repos_y, c.wide_x, c.wide_y, c.move_x,
                c.move_y, c.move_z, c.nock_x, c.nock_y, c.speed}) {
    h.Value(v);
  }
  h.Value(c.angle), h.Value(c.direc);
  for (i32 v : {c.statA, c.statB, c.statC, c.statD, c.statE}) h.Value(v);
  h.Value(c.rand_max), h.Value(c.trans);
}

void HashPool(Fnv1a& h, const CField& world, const CChara* pool, i32 count) {
  for (i32 i = 0; i < count; ++i) {
    // Only live records, each tagged with its slot, so a record moving to another slot changes the
    // hash and dead slots' contents do not.
    if (!pool[i].IsLive()) continue;
    h.Value(i);
    HashRecord(h, world, pool[i]);
  }
  // The -1 mark separates pools, so a record cannot shift from one pool's list into the next one's
  // unnoticed.
  h.Value(-1);  // the end of the pool
}

void HashRequest(Fnv1a& h, const ModeRequest& r) {
  h.Value(r.mode), h.Value(r.param), h.Value(r.delay);
  h.Text(r.name, sizeof r.name);
}

}  // namespace

u64 StateHash(const CFlagStore& flags, const CField* world, const ModeRequest& current,
              const ModeRequest& pending, u32 randState) {
  Fnv1a h;
  h.Value(randState);
  // A store with no arrays contributes only what is present.
  if (flags.bits) h.Bytes(flags.bits, flags.bitBytes);
  if (flags.numbers) h.Bytes(flags.numbers, flags.numBytes);
  // Strings up to their terminators: what a slot holds after one is no state.
  for (i32 i = 0; flags.strings && i < flags.strCount; ++i) {
    h.Text(flags.strings + static_cast<std::size_t>(i) * flags.strStride,
           static_cast<std::size_t>(flags.strStride));
  }
  HashRequest(h, current);
  HashRequest(h, pending);
  // Without a world, only the random state, flags and requests are hashed.
  if (world) {
    h.Value(world->map.area), h.Value(world->map.b1), h.Value(world->map.b2);
    h.Value(world->map.mapflug);
    HashPool(h, *world, world->charas, CHARA_POOL_SIZE);
    HashPool(h, *world, world->shots, SHOT_POOL_SIZE);
    HashPool(h, *world, world->effects, EFFECT_POOL_SIZE);
  }
  return h.Get();
}

u64 StateHash() {
  // The current globals: GameFlags, World, both requests and the random state.
  return StateHash(*GameFlags, World, CurrentRequest, PendingRequest, GameRandState());
}
