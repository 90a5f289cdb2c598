#pragma once
// Values of a character, and some game-wide values, by number: one function
// per value id that owns its rules (1/256 scaling, angle wrap, clamps, side
// effects on the flag store and the world). The argument VALUE_READ only
// reads; any other argument writes it and returns the value as it now stands.
// Writes to read-only values are ignored.

#include "platform/kit_types.h"

class CChara;

constexpr i32 VALUE_READ = static_cast<i32>(0xF0000000u);
constexpr i32 VALUE_FUNC_COUNT = 112;

using ValueFunc = i32 (*)(CChara* c, i32 v);
// Null where an id has no value.
extern ValueFunc ValueFuncTable[VALUE_FUNC_COUNT];
void FillValueFuncTable();

// True for an id with a value function.
bool HasValueFunc(i32 id);
// The value function of id on c: an id without one is a fatal error.
i32 CallValueFunc(CChara* c, i32 id, i32 v);
inline i32 ReadValue(CChara* c, i32 id) { return CallValueFunc(c, id, VALUE_READ); }

// An f32 truncated toward zero; NaN and values outside the i32 range give
// INT32_MIN, as the processor's own conversion does.
i32 TruncToInt(f32 v);

// Value ids the program itself uses by number.
enum ValueId : i32 {
  VAL_stay = 1,
  VAL_flug_ev = 2,
  VAL_pos_x = 3,
  VAL_pos_y = 4,
  VAL_pos_z = 5,
  VAL_repos_x = 6,
  VAL_repos_y = 7,
  VAL_pos_hity = 8,
  VAL_wide_x = 9,
  VAL_wide_y = 10,
  VAL_move_x = 11,
  VAL_move_y = 12,
  VAL_move_z = 13,
  VAL_nock_x = 14,
  VAL_nock_y = 15,
  VAL_angle = 16,
  VAL_speed = 17,
  VAL_direc = 18,
  VAL_statA = 19,
  VAL_statB = 20,
  VAL_statC = 21,
  VAL_statD = 22,
  VAL_statE = 23,
  VAL_rand_max = 24,
  VAL_rand_num = 25,
  VAL_count = 26,
  VAL_motion = 32,
  VAL_flug_stop = 33,
  VAL_flug_reset = 34,
  VAL_flug_invi = 35,
  VAL_trans = 36,
  VAL_flug_hit = 40,
  VAL_hitrect_sx = 41,
  VAL_hitrect_sy = 42,
  VAL_hitrect_ex = 43,
  VAL_hitrect_ey = 44,
  VAL_hitarea_cent = 45,
  VAL_hitarea_size = 46,
  VAL_hp = 48,
  VAL_mp = 49,
  VAL_attack = 50,
  VAL_defence = 51,
  VAL_weight = 52,
  VAL_money = 53,
  VAL_exp = 54,
  VAL_frame_num = 56,
  VAL_frame_time = 57,
  VAL_frame_stopA = 58,  // + motion: frame_stopA .. frame_die (58..69)
  VAL_frame_die = 69,
  VAL_difficult = 72,
  VAL_scenario = 73,
  VAL_enemy_num = 74,
  VAL_clear = 75,
  VAL_ev_mode = 76,
  VAL_f_time = 77,
  VAL_item_get = 78,
  VAL_fps = 79,
  VAL_quake = 80,
  VAL_eq_item = 84,
  VAL_eq_sword = 85,
  VAL_eq_armor = 86,
  VAL_field = 88,
  VAL_act_item = 89,
  VAL_medal = 90,
  VAL_genma_fire = 91,
  VAL_god = 92,
  VAL_time_load = 93,
  VAL_cnt_walk = 94,
  VAL_cnt_sword = 95,
  VAL_auction_step = 96,
};
