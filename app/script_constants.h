#pragma once
// The vocabulary of the game's scripts: the names that event-script and
// chara-code sources use for argument defaults, selectors, game modes, ally
// codes, article bits and prices, character value ids, motions, event
// switches, system bits, music and map names, progress bits and flag numbers.
// Scripts reach the game already translated into numbers, so the game itself
// never searches the table; the script assemblers and the tests take their
// names from it, so the program, its scripts and its tests share one
// vocabulary.
//
// The table is constant data built while compiling: nothing that runs before
// main can find it half-built. One name occurs twice: MOVE is 1 among the
// face and window arguments (row 75) and 14 among the motions (row 172); a
// lookup by name alone finds row 75, a lookup within a family finds either.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/kit_types.h"
#include "app/article_rows.h"

struct ScriptConstant {
  i16 value;
  char name[16];  // zero-padded; empty for an unused row
};
static_assert(sizeof(ScriptConstant) == 18);

constexpr i32 SCRIPT_CONSTANT_ROWS = 512;
using ScriptConstantRows = std::array<ScriptConstant, SCRIPT_CONSTANT_ROWS>;
static_assert(sizeof(ScriptConstantRows) == 9216);

// The rows by family, in table order.
enum class ScriptFamily : u8 {
  ARGUMENTS,         // "-", selectors, truth values, game modes
  ALLIES,            // Party and the ally codes 1..15
  MEDALS,            // knight-medal bits
  ITEMS,             // item bits
  SWORDS,            // sword bits
  ARMOURS,           // armour bits
  PRICES,            // minus the price of eight articles
  WINDOW_ARGUMENTS,  // side, transparency, movement and position of faces and windows
  VALUE_IDS,         // character value ids
  MOTIONS,           // motion numbers
  GOD_MAP,           // MAP_GOD
  EVENT_SWITCHES,    // EV_SWITCH numbers
  SYSTEM_BITS,       // system.dat bits
  MAP_NAMES,         // map names
  MUSIC_NAMES,       // music names
  PROGRESS_BITS,     // progress and help bits
  SCENARIO_BITS,     // scenario bits
  STAYCHARA_BITS,    // placed-character bits
  FIRE_BITS,         // the six fires
  SHRINE_BITS,       // the seven cleared shrines
  FLAG_NUMBERS,      // flag-store numbers
  STAT_NUMBERS,      // numbers of the heroine's statistics
};

struct ScriptRowRange {
  i32 first;
  i32 last;
};

inline constexpr ScriptRowRange kScriptFamilyRows[] = {
    {0, 10},    {11, 26},   {27, 29},   {30, 39},   {40, 50},   {51, 60},   {61, 68},   {69, 78},
    {79, 158},  {160, 173}, {174, 174}, {175, 181}, {182, 185}, {186, 194}, {195, 214}, {215, 222},
    {223, 319}, {320, 325}, {326, 331}, {332, 338}, {339, 348}, {349, 352},
};

constexpr ScriptRowRange ScriptRowsOf(ScriptFamily family) {
  return kScriptFamilyRows[static_cast<std::size_t>(family)];
}

// How the table is written; script_constants.cpp checks it while compiling.
namespace script_constants_detail {

// One written row as its source gives it: a name and a value, or for a price
// row the article whose price it holds negated.
struct ScriptConstantSource {
  const char* name;
  i32 value;
  i32 articleRow = -1;  // a price row: the row of table articleKind
  ArticleKind articleKind = ARTICLE_ITEM;
};

constexpr ScriptConstantSource Price(const char* name, ArticleKind kind, i32 row) {
  return {name, 0, row, kind};
}

constexpr i32 ArticlePrice(ArticleKind kind, i32 row) {
  switch (kind) {
    case ARTICLE_MEDAL:
      return KnightMedalTable[row].price;
    case ARTICLE_ITEM:
      return ItemTable[row].price;
    case ARTICLE_SWORD:
      return SwordTable[row].price;
    case ARTICLE_ARMOR:
      return ArmorTable[row].price;
  }
  return 0;
}

// The amount a price row holds: the low 16 bits of the price, sign-extended,
// negated. Prices that do not survive this are refused while compiling (see
// script_constants.cpp).
constexpr i32 NegatedPrice(i32 price) {
  return -static_cast<i32>(static_cast<i16>(static_cast<u16>(price & 0xFFFF)));
}

// Rows 0 to 352 in table order; rows 353 to 511 are empty.
inline constexpr ScriptConstantSource kScriptConstantSources[] = {
    // 0-10: Argument default, selectors, truth values and game modes
    {"-", -32768},
    {"FLUG", -1},
    {"EV_PNT", -2},
    {"SYSTEM", -3},
    {"false", 0},
    {"true", 1},
    {"NONE", 0},
    {"STATUS", 1},
    {"SCROLL", 2},
    {"DISTINYOVER", 3},
    {"EV", 4},
    // 11-26: Ally codes (Party: the ally that follows the heroine; 1 the heroine)
    {"Party", 0},
    {"Yul", 1},
    {"Mar", 2},
    {"Jasty", 3},
    {"Aero", 4},
    {"Lcyas", 5},
    {"Ny", 6},
    {"Virgia", 7},
    {"Nana", 8},
    {"Frashe", 9},
    {"Mira", 10},
    {"Lin", 11},
    {"Kyleu", 12},
    {"Moon", 13},
    {"Juda", 14},
    {"Divez", 15},
    // 27-29: Knight-medal bits
    {"MEDAL0", 16},
    {"MEDAL2", 18},
    {"MEDAL4", 20},
    // 30-39: Item bits
    {"ITEM0_NONE", 32},
    {"ITEM1_POTION", 33},
    {"ITEM2_ANC", 34},
    {"ITEM3_WATCH", 35},
    {"ITEM4_CATEAR", 36},
    {"ITEM5_MAGIC1", 37},
    {"ITEM6_MAGIC2", 38},
    {"ITEM7_MAGIC3", 39},
    {"ITEM8_MAGIC4", 40},
    {"ITEM9_MAGIC5", 41},
    // 40-50: Sword bits
    {"SWORD0_SHORT", 48},
    {"SWORD1_KNIGHT", 49},
    {"SWORD2_SITSUREI", 50},
    {"SWORD3_FRAN", 51},
    {"SWORD4_ROYAL", 52},
    {"SWORD5_SUNLIGHT", 53},
    {"SWORD6_GRADIUS", 54},
    {"SWORD7_CECILLIA", 55},
    {"SWORD8_SORCER1", 56},
    {"SWORD9_SORCER2", 57},
    {"SWORD10_TIERRA", 58},
    // 51-60: Armour bits
    {"ARMOR0_LEATHER", 64},
    {"ARMOR1_LINEN", 65},
    {"ARMOR2_BRIGANDI", 66},
    {"ARMOR3_LORICA", 67},
    {"ARMOR4_PAPILLON", 68},
    {"ARMOR5_NAMARI", 69},
    {"ARMOR6_BRA", 70},
    {"ARMOR7_PLATINUM", 71},
    {"ARMOR8_DRESS", 72},
    {"ARMOR9_DIVEZ", 73},
    // 61-68: Article prices, as negative amounts to add to the money number
    Price("PRI_I_POTION", ARTICLE_ITEM, 1),
    Price("PRI_I_FRAN", ARTICLE_SWORD, 3),
    Price("PRI_I_SUNLIGHT", ARTICLE_SWORD, 5),
    Price("PRI_I_GRADIUS", ARTICLE_SWORD, 6),
    Price("PRI_I_LINEN", ARTICLE_ARMOR, 1),
    Price("PRI_I_BRIGANDI", ARTICLE_ARMOR, 2),
    Price("PRI_I_LORICA", ARTICLE_ARMOR, 3),
    Price("PRI_I_PLATINUM", ARTICLE_ARMOR, 7),
    // 69-78: Face and window command arguments: side, transparency, movement, position
    {"LEFT", 0},
    {"RIGHT", 1},
    {"TRANS", 0},
    {"NO_TRANS", 1},
    {"SKIP_TRANS", 2},
    {"NO_MOVE", 0},
    {"MOVE", 1},
    {"POS_NORMAL", 16},
    {"POS_IN", 0},
    {"POS_OUT", 64},
    // 79-158: Character value ids
    {"stay", 1},
    {"flug_ev", 2},
    {"pos_x", 3},
    {"pos_y", 4},
    {"pos_z", 5},
    {"repos_x", 6},
    {"repos_y", 7},
    {"pos_hity", 8},
    {"wide_x", 9},
    {"wide_y", 10},
    {"move_x", 11},
    {"move_y", 12},
    {"move_z", 13},
    {"nock_x", 14},
    {"nock_y", 15},
    {"angle", 16},
    {"speed", 17},
    {"direc", 18},
    {"statA", 19},
    {"statB", 20},
    {"statC", 21},
    {"statD", 22},
    {"statE", 23},
    {"rand_max", 24},
    {"rand_num", 25},
    {"count", 26},
    {"motion", 32},
    {"flug_stop", 33},
    {"flug_reset", 34},
    {"flug_invi", 35},
    {"trans", 36},
    {"flug_hit", 40},
    {"hitrect_sx", 41},
    {"hitrect_sy", 42},
    {"hitrect_ex", 43},
    {"hitrect_ey", 44},
    {"hitarea_cent", 45},
    {"hitarea_size", 46},
    {"hp", 48},
    {"mp", 49},
    {"attack", 50},
    {"defence", 51},
    {"weight", 52},
    {"money", 53},
    {"exp", 54},
    {"frame_num", 56},
    {"frame_time", 57},
    {"frame_stopA", 58},
    {"frame_stopB", 59},
    {"frame_moveA", 60},
    {"frame_moveB", 61},
    {"frame_moveC", 62},
    {"frame_moveD", 63},
    {"frame_actionA", 64},
    {"frame_actionB", 65},
    {"frame_actionC", 66},
    {"frame_actionD", 67},
    {"frame_damage", 68},
    {"frame_die", 69},
    {"difficult", 72},
    {"scenario", 73},
    {"enemy_num", 74},
    {"clear", 75},
    {"ev_mode", 76},
    {"f_time", 77},
    {"item_get", 78},
    {"fps", 79},
    {"quake", 80},
    {"eq_item", 84},
    {"eq_sword", 85},
    {"eq_armor", 86},
    {"field", 88},
    {"act_item", 89},
    {"medal", 90},
    {"genma_fire", 91},
    {"god", 92},
    {"time_load", 93},
    {"cnt_walk", 94},
    {"cnt_sword", 95},
    {"auction_step", 96},
    {"", 0},  // 159: empty
    // 160-173: Motions
    {"STOPA", 0},
    {"STOPB", 1},
    {"MOVEA", 2},
    {"MOVEB", 3},
    {"MOVEC", 4},
    {"MOVED", 5},
    {"ACTIONA", 6},
    {"ACTIONB", 7},
    {"ACTIONC", 8},
    {"ACTIOND", 9},
    {"DAMAGE", 10},
    {"DIE", 11},
    {"MOVE", 14},
    {"TURN", 15},
    // 174: The god map
    {"MAP_GOD", 16384},
    // 175-181: Event switches (EV_SWITCH)
    {"skip", 0},
    {"ani_move", 1},
    {"para_move", 2},
    {"drawsnap", 3},
    {"col_bullet", 4},
    {"text_trans", 5},
    {"skipctrl", 6},
    // 182-185: system.dat bits
    {"SYS_KITTEN", 4},
    {"SYS_EXELLE", 5},
    {"SYS_ANNO", 6},
    {"SYS_GGEND", 7},
    // 186-194: Map names
    {"MAP_PIEO", 128},
    {"MAP_TOSYO", 129},
    {"MAP_VILLG", 130},
    {"MAP_FRASHE", 131},
    {"MAP_TENT", 132},
    {"MAP_EVENING", 136},
    {"MAP_NIGHT", 137},
    {"MAP_MYST", 138},
    {"MAP_POODLE", 139},
    // 195-214: Music names
    {"GENMABGM", 144},
    {"MAYOIBGM", 145},
    {"MAYOIBGMB", 146},
    {"SAKABABGM", 147},
    {"SAKABABGMB", 148},
    {"FESTBGM", 149},
    {"CEREMOBGM", 150},
    {"TALK1BGM", 151},
    {"PIEOBGM", 152},
    {"AEROBGM", 153},
    {"NOBGM", 154},
    {"BOSS2BGM", 155},
    {"CROWNBGM", 156},
    {"TALK4BGM", 157},
    {"PLOTBGM", 158},
    {"HOMEBGM", 159},
    {"VILLGBGM", 160},
    {"BOSS1BGM", 161},
    {"DRAMABGM", 162},
    {"BOSS3BGM", 163},
    // 215-222: Progress and help bits
    {"SHOP_WPN1", 256},
    {"SHOP_ACT1", 257},
    {"LVUP_HELP", 258},
    {"MEDL_HELP", 259},
    {"NANAREV_HELP", 260},
    {"AUCTION_DAY", 261},
    {"MAYOIEND", 264},
    {"MAYOIENDB", 265},
    // 223-319: Scenario bits
    {"SRIO_FESTEND", 266},
    {"SRIO_MAR10", 272},
    {"SRIO_MAR11", 273},
    {"SRIO_MAR12", 274},
    {"SRIO_JAS10", 276},
    {"SRIO_JAS11", 277},
    {"SRIO_JAS12", 278},
    {"SRIO_JAS13", 279},
    {"SRIO_JAS14", 280},
    {"SRIO_AERO10", 284},
    {"SRIO_AERO11", 285},
    {"SRIO_AERO12", 286},
    {"SRIO_NY10", 288},
    {"SRIO_NY11", 289},
    {"SRIO_NY12", 290},
    {"SRIO_NY13", 291},
    {"SRIO_VIRGIA10", 292},
    {"SRIO_VIRGIA11", 293},
    {"SRIO_VIRGIA12", 294},
    {"SRIO_VIRGIA13", 295},
    {"SRIO_VIRGIA14", 296},
    {"SRIO_NANA10", 300},
    {"SRIO_NANA11", 301},
    {"SRIO_NANA12", 302},
    {"SRIO_NANA13", 303},
    {"SRIO_NANA14", 304},
    {"SRIO_NANA15", 305},
    {"SRIO_NANA16", 306},
    {"SRIO_NANA17", 307},
    {"SRIO_MAR20", 308},
    {"SRIO_MAR21", 309},
    {"SRIO_JAS20", 312},
    {"SRIO_JAS21", 313},
    {"SRIO_JAS22", 314},
    {"SRIO_AERO20", 320},
    {"SRIO_AERO21", 321},
    {"SRIO_AERO22", 322},
    {"SRIO_AERO23", 323},
    {"SRIO_AERO24", 324},
    {"SRIO_LCYAS20", 326},
    {"SRIO_NY20", 328},
    {"SRIO_NY21", 329},
    {"SRIO_NY22", 330},
    {"SRIO_NY23", 331},
    {"SRIO_VIRGIA20", 332},
    {"SRIO_NANA20", 336},
    {"SRIO_NANA21", 337},
    {"SRIO_KYLEU20", 340},
    {"SRIO_KYLEU21", 341},
    {"SRIO_KYLEU22", 342},
    {"SRIO_SILVI20", 343},
    {"SRIO_JASTY30", 344},
    {"SRIO_JASTY31", 345},
    {"SRIO_JASTY32", 346},
    {"SRIO_JASTY33", 347},
    {"SRIO_AERO30", 348},
    {"SRIO_AERO31", 349},
    {"SRIO_AERO32", 350},
    {"SRIO_AERO33", 351},
    {"SRIO_NY30", 352},
    {"SRIO_NY31", 353},
    {"SRIO_NY32", 354},
    {"SRIO_VIRGIA30", 356},
    {"SRIO_NANA30", 360},
    {"SRIO_NANA31", 361},
    {"SRIO_NANA32", 362},
    {"SRIO_NANA33", 363},
    {"SRIO_FRASHE30", 364},
    {"SRIO_CROWN30", 368},
    {"SRIO_CROWN31", 369},
    {"SRIO_CROWN32", 370},
    {"SRIO_CROWN33", 371},
    {"SRIO_CROWN34", 372},
    {"SRIO_CROWN35", 373},
    {"SRIO_CROWN36", 374},
    {"SRIO_CROWN37", 375},
    {"SRIO_MAR40", 376},
    {"SRIO_JAS40", 378},
    {"SRIO_AERO40", 380},
    {"SRIO_NY40", 384},
    {"SRIO_NY41", 385},
    {"SRIO_NY42", 386},
    {"SRIO_NY43", 387},
    {"SRIO_NY44", 388},
    {"SRIO_NY45", 389},
    {"SRIO_NY46", 390},
    {"SRIO_VIRGIA40", 391},
    {"SRIO_NANA40", 392},
    {"SRIO_NANA41", 393},
    {"SRIO_MIRA40", 396},
    {"SRIO_MIRA41", 397},
    {"SRIO_MIRA42", 398},
    {"SRIO_MOON40", 400},
    {"SRIO_MOON41", 401},
    {"SRIO_DIVEZ40", 404},
    {"SRIO_CLEAN1", 496},
    {"SRIO_CLEAN2", 497},
    // 320-325: Placed-character bits
    {"STAYCHARA_20", 544},
    {"STAYCHARA_21", 545},
    {"STAYCHARA_22", 546},
    {"STAYCHARA_23", 547},
    {"STAYCHARA_24", 548},
    {"STAYCHARA_25", 549},
    // 326-331: Bits of the six fires
    {"GENMA_FIRE_0", 552},
    {"GENMA_FIRE_1", 553},
    {"GENMA_FIRE_2", 554},
    {"GENMA_FIRE_3", 555},
    {"GENMA_FIRE_4", 556},
    {"GENMA_FIRE_5", 557},
    // 332-338: Bits of the seven cleared shrines (warp destinations)
    {"GOD_CLR_0", 688},
    {"GOD_CLR_1", 689},
    {"GOD_CLR_2", 690},
    {"GOD_CLR_3", 691},
    {"GOD_CLR_4", 692},
    {"GOD_CLR_5", 693},
    {"GOD_CLR_6", 694},
    // 339-348: Flag numbers
    {"F_sys_nxtload", 0},
    {"SYS_GOGAGE", 9},
    {"F_scenario", 17},
    {"F_MAPST_DEST", 128},
    {"F_nx_area", 768},
    {"F_AUCTION_STEP", 769},
    {"F_auction_now", 771},
    {"F_AUCTION_PRICE", 772},
    {"F_AUCTION_IN", 773},
    {"F_SRIO_MOON", 784},
    // 349-352: Numbers of the heroine's statistics
    {"STAT_MAXHP", 37},
    {"STAT_MAXMP", 39},
    {"STAT_ATC", 41},
    {"STAT_COL", 42},
};
constexpr i32 SCRIPT_CONSTANT_WRITTEN_ROWS = 353;
static_assert(std::size(kScriptConstantSources) == SCRIPT_CONSTANT_WRITTEN_ROWS);

}  // namespace script_constants_detail

// Builds the table: every written row's name and value, the prices read
// from the article tables, everything else zero.
constexpr ScriptConstantRows InitScriptConstants() {
  using namespace script_constants_detail;
  ScriptConstantRows table{};
  for (std::size_t r = 0; r < std::size(kScriptConstantSources); ++r) {
    const ScriptConstantSource& source = kScriptConstantSources[r];
    const i32 value = source.articleRow >= 0
                          ? NegatedPrice(ArticlePrice(source.articleKind, source.articleRow))
                          : source.value;
    table[r].value = static_cast<i16>(value);
    for (std::size_t i = 0; i + 1 < sizeof(table[r].name) && source.name[i]; ++i) {
      table[r].name[i] = source.name[i];
    }
  }
  return table;
}

inline constexpr ScriptConstantRows ScriptConstantTable = InitScriptConstants();

// A row's name, without its padding.
constexpr std::string_view ScriptConstantName(const ScriptConstant& row) {
  std::size_t n = 0;
  while (n < sizeof(row.name) && row.name[n]) ++n;
  return {row.name, n};
}

inline constexpr ScriptRowRange kAllScriptRows = {0, SCRIPT_CONSTANT_ROWS - 1};

// The first row with this name within the rows given, or -1; the empty name
// finds nothing.
constexpr i32 FindScriptConstantRow(std::string_view name, ScriptRowRange rows = kAllScriptRows) {
  if (name.empty()) return -1;
  for (i32 r = rows.first; r <= rows.last; ++r) {
    if (ScriptConstantName(ScriptConstantTable[static_cast<std::size_t>(r)]) == name) return r;
  }
  return -1;
}

// The same row, or null.
inline const ScriptConstant* FindScriptConstant(std::string_view name,
                                                ScriptRowRange rows = kAllScriptRows) {
  const i32 r = FindScriptConstantRow(name, rows);
  return r < 0 ? nullptr : &ScriptConstantTable[static_cast<std::size_t>(r)];
}
inline const ScriptConstant* FindScriptConstant(std::string_view name, ScriptFamily family) {
  return FindScriptConstant(name, ScriptRowsOf(family));
}

// The value of a name, for constants taken from the table while compiling;
// an unknown name stops the build.
consteval i16 ScriptValue(std::string_view name) {
  const i32 r = FindScriptConstantRow(name);
  if (r < 0) throw "no script constant of this name";
  return ScriptConstantTable[static_cast<std::size_t>(r)].value;
}
consteval i16 ScriptValue(ScriptFamily family, std::string_view name) {
  const i32 r = FindScriptConstantRow(name, ScriptRowsOf(family));
  if (r < 0) throw "no script constant of this name in this family";
  return ScriptConstantTable[static_cast<std::size_t>(r)].value;
}
