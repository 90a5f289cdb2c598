#pragma once
// What the indices of the flag store mean. Names the scripts know are kept as
// the scripts spell them; indices only the program uses carry a NUM_, BIT_ or
// STR_ name (a script value name after the prefix where one exists). Indices
// not named here belong to the event scripts alone.

#include "platform/kit_types.h"

// --- Numbers ---------------------------------------------------------------

constexpr i32 F_sys_nxtload = 0;     // save slot 1..12 the next load reads
constexpr i32 NUM_PAD_BUTTON_0 = 1;  // 1-4: pad button of game buttons 0-3 (KEY_UNSET: none)
constexpr i32 NUM_KEY_BUTTON_0 = 5;  // 5-8: keyboard key (DIK code) of game buttons 0-3
constexpr i32 SYS_GOGAGE = 9;        // game-over continue gauge 0-100 (kept in system.dat)
constexpr i32 NUM_difficult = 16;    // difficulty 0..3
constexpr i32 F_scenario = 17;       // scenario (chapter) number
constexpr i32 NUM_SAVE_YEAR = 18;    // year mod 100 of the last save
constexpr i32 NUM_SAVE_MONTH = 19;   // 1-12
constexpr i32 NUM_SAVE_DAY = 20;
constexpr i32 NUM_SAVE_HOUR = 21;
constexpr i32 NUM_SAVE_MINUTE = 22;
constexpr i32 NUM_eq_item = 32;         // equipped item
constexpr i32 NUM_eq_sword = 33;        // equipped sword
constexpr i32 NUM_eq_armor = 34;        // equipped armour
constexpr i32 NUM_LEVEL_CAP = 36;       // 3 + knight medals
constexpr i32 STAT_MAXHP = 37;          // level x 24
constexpr i32 NUM_HP = 38;              // the heroine's current HP
constexpr i32 STAT_MAXMP = 39;          // level x 384
constexpr i32 NUM_MP = 40;              // the heroine's current MP
constexpr i32 STAT_ATC = 41;            // attack level
constexpr i32 STAT_COL = 42;            // defence level
constexpr i32 NUM_money = 43;           // 0..MONEY_MAX
constexpr i32 NUM_exp = 44;             // 0..EXP_MAX
constexpr i32 NUM_ALLY_MAP = 48;        // + k (1..15): map code where ally k stays
constexpr i32 NUM_HERO_DEST_MAP = 49;   // the heroine's destination map code (ally 1)
constexpr i32 NUM_ALLY_FRAME = 64;      // + k: ally k's frame
constexpr i32 NUM_HERO_ENTRY_DIR = 65;  // the heroine's entry direction x 2
constexpr i32 NUM_ALLY_X = 80;          // + k: ally k's x; 81 the heroine's entry x
constexpr i32 NUM_ALLY_Y = 96;          // + k: ally k's y; 97 the heroine's entry y
constexpr i32 NUM_ALLY_FLUG_EV = 112;   // + k: ally k's flug_ev
constexpr i32 F_MAPST_DEST = 128;       // map code the minimap marks while bits 8-15 are not 0
constexpr i32 NUM_BOSS_MAXHP = 129;
constexpr i32 NUM_f_time = 130;           // room timer in frames
constexpr i32 NUM_RESTORE_MAPFLUG = 131;  // block flag word to restore after loading; -1 none
constexpr i32 NUM_PARTY = 144;            // ally code following the heroine
constexpr i32 NUM_SAVED_CODE = 256;       // + i (0..63): saved field character's code, 0 none
constexpr i32 NUM_SAVED_FRAME = 320;
constexpr i32 NUM_SAVED_X = 384;
constexpr i32 NUM_SAVED_Y = 448;
constexpr i32 NUM_SAVED_Z = 512;
constexpr i32 NUM_SAVED_STATA = 576;
constexpr i32 NUM_SAVED_STATB = 640;
constexpr i32 F_nx_area = 768;           // warp destination map code, 0 cancelled
constexpr i32 F_AUCTION_STEP = 769;      // auction progress
constexpr i32 NUM_AUCTION_CURSOR = 770;  // rotating cursor of the offering, 0..7
constexpr i32 F_auction_now = 771;
constexpr i32 F_AUCTION_PRICE = 772;
constexpr i32 F_AUCTION_IN = 773;   // rival's patience
constexpr i32 NUM_PLAY_TIME = 774;  // seconds
constexpr i32 NUM_time_load = 775;  // time() when counting last started
constexpr i32 NUM_cnt_walk = 776;
constexpr i32 NUM_cnt_sword = 777;
constexpr i32 NUM_HP_LOST = 778;
constexpr i32 NUM_MP_USED = 779;
constexpr i32 NUM_MONEY_GAINED = 780;
constexpr i32 NUM_EXP_CHANGED = 781;
constexpr i32 NUM_SAVE_COUNT = 782;
constexpr i32 F_SRIO_MOON = 784;

constexpr i32 KEY_UNSET = 255;  // a key assignment not made yet
constexpr i32 MONEY_MAX = 999999;
constexpr i32 EXP_MAX = 999999;
constexpr i32 AUCTION_STEP_MAX = 99999999;
constexpr i32 COUNTER_MAX = 99999999;  // where the counters 776-782 stop

// --- Bits ------------------------------------------------------------------

constexpr i32 BIT_MEDAL = 16;  // + m (0..6): knight medal m owned
constexpr i32 MEDAL0 = 16;
constexpr i32 MEDAL2 = 18;
constexpr i32 MEDAL4 = 20;
constexpr i32 BIT_ITEM = 32;  // + i: item i owned
constexpr i32 ITEM0_NONE = 32;
constexpr i32 ITEM9_MAGIC5 = 41;
constexpr i32 BIT_SWORD = 48;  // + i: sword i owned
constexpr i32 SWORD0_SHORT = 48;
constexpr i32 SWORD10_TIERRA = 58;
constexpr i32 BIT_ARMOR = 64;  // + i: armour i owned
constexpr i32 ARMOR0_LEATHER = 64;
constexpr i32 ARMOR9_DIVEZ = 73;
constexpr i32 BIT_HAS_MINIMAP = 80;
constexpr i32 BIT_BOSS_GAUGE = 81;
constexpr i32 BIT_ROOM_TIMER = 82;
constexpr i32 BIT_NO_DAMAGE = 83;      // no HP lost in this room
constexpr i32 BIT_NO_MAGIC = 84;       // no MP used in this room
constexpr i32 BIT_REWARD_DOUBLE = 85;  // set by the dungeon title card
constexpr i32 BIT_DIFFICULTY = 86;     // + difficulty: 1 for the current one, 0 for the rest
constexpr i32 MAP_EVENING = 136;       // the area overlay tints for evening
constexpr i32 MAP_NIGHT = 137;         // and for night
constexpr i32 MAP_MYST = 138;          // the mist scene
constexpr i32 SHOP_WPN1 = 256;
constexpr i32 SHOP_ACT1 = 257;
constexpr i32 LVUP_HELP = 258;
constexpr i32 MEDL_HELP = 259;
constexpr i32 NANAREV_HELP = 260;
constexpr i32 AUCTION_DAY = 261;
constexpr i32 MAYOIEND = 264;
constexpr i32 MAYOIENDB = 265;
constexpr i32 SRIO_FESTEND = 266;   // first of the scenario bits, up to 497
constexpr i32 BIT_STAYCHARA = 512;  // + n (16 or more): placed object with condition n gone
constexpr i32 STAYCHARA_20 = 544;
constexpr i32 STAYCHARA_21 = 545;
constexpr i32 STAYCHARA_22 = 546;
constexpr i32 STAYCHARA_23 = 547;
constexpr i32 STAYCHARA_24 = 548;
constexpr i32 STAYCHARA_25 = 549;
constexpr i32 GENMA_FIRE_0 = 552;
constexpr i32 GENMA_FIRE_1 = 553;
constexpr i32 GENMA_FIRE_2 = 554;
constexpr i32 GENMA_FIRE_3 = 555;
constexpr i32 GENMA_FIRE_4 = 556;
constexpr i32 GENMA_FIRE_5 = 557;
constexpr i32 BIT_VISITED = 560;   // + b1 x 8 + b2: block visited in this area
constexpr i32 BIT_MAP_MARK = 624;  // + b1 x 8 + b2: block marked on the minimap
constexpr i32 GOD_CLR_0 = 688;     // shrine i cleared: warp destination i enabled
constexpr i32 GOD_CLR_1 = 689;
constexpr i32 GOD_CLR_2 = 690;
constexpr i32 GOD_CLR_3 = 691;
constexpr i32 GOD_CLR_4 = 692;
constexpr i32 GOD_CLR_5 = 693;
constexpr i32 GOD_CLR_6 = 694;

// --- Strings ---------------------------------------------------------------

constexpr i32 STR_ALLY_FRAME = 0;    // + k (1..15): ally k's frame file
constexpr i32 STR_ALLY_MOTION = 16;  // + k: ally k's chara-code (motion) file

// --- system.dat --------------------------------------------------------------
// Numbers 1-8 (the key assignments, low byte only) and SYS_GOGAGE as above.

constexpr i32 BIT_SYS_FULLSCREEN = 0;  // 1 = full screen
constexpr i32 SYS_KITTEN = 4;          // difficulty 0 selectable; game-over gauge step
constexpr i32 SYS_EXELLE = 5;          // difficulty 3 selectable
constexpr i32 SYS_ANNO = 6;            // the scripts' own
constexpr i32 SYS_GGEND = 7;           // game over without the continue gauge
