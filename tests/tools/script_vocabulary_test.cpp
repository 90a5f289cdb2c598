// One vocabulary for the program, its scripts and its tests: every name the
// program defines that the script constant table also holds has the table's
// value, the script assemblers take their names from the table, and no
// command name of either script language is also a constant's name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data_reader.h"
#include "app/flag_layout.h"
#include "app/mode_request.h"
#include "app/script_constants.h"
#include "event/event_manager.h"
#include "event/event_opcodes.h"
#include "field/chara/chara.h"
#include "field/chara/value_functions.h"
#include "app/article_rows.h"
#include "tools/lib/chara_asm.h"
#include "tools/lib/event_asm.h"

namespace {

// One name to check: the spelling the scripts use, the value the program gives that name, and the
// family whose rows the lookup is limited to.
struct ProgramName {
  const char* name;
  i64 value;
  ScriptFamily family;
};

// A name the program spells as the scripts do.
#define SAME(family, name) \
  { #name, name, ScriptFamily::family }

// A name missing from its family fails the ASSERT, which returns from this helper, so names later
// in the same list go unchecked until it is added. A row found with a different value fails but
// the loop goes on.
void ExpectTableValues(const std::vector<ProgramName>& names) {
  for (const ProgramName& n : names) {
    const ScriptConstant* row = FindScriptConstant(n.name, n.family);
    ASSERT_NE(row, nullptr) << n.name << " is not in its family";
    EXPECT_EQ(row->value, n.value) << n.name;
  }
}

// SAME turns one identifier into both the looked-up spelling and the program's value, so renaming
// it in either the program or the table breaks the build or the lookup.
TEST(ScriptVocabulary, FlagLayoutNamesHaveTheTablesValues) {
  ExpectTableValues({
      SAME(FLAG_NUMBERS, F_sys_nxtload),
      SAME(FLAG_NUMBERS, SYS_GOGAGE),
      SAME(FLAG_NUMBERS, F_scenario),
      SAME(FLAG_NUMBERS, F_MAPST_DEST),
      SAME(FLAG_NUMBERS, F_nx_area),
      SAME(FLAG_NUMBERS, F_AUCTION_STEP),
      SAME(FLAG_NUMBERS, F_auction_now),
      SAME(FLAG_NUMBERS, F_AUCTION_PRICE),
      SAME(FLAG_NUMBERS, F_AUCTION_IN),
      SAME(FLAG_NUMBERS, F_SRIO_MOON),
      SAME(STAT_NUMBERS, STAT_MAXHP),
      SAME(STAT_NUMBERS, STAT_MAXMP),
      SAME(STAT_NUMBERS, STAT_ATC),
      SAME(STAT_NUMBERS, STAT_COL),
      SAME(MEDALS, MEDAL0),
      SAME(MEDALS, MEDAL2),
      SAME(MEDALS, MEDAL4),
      SAME(ITEMS, ITEM0_NONE),
      SAME(ITEMS, ITEM9_MAGIC5),
      SAME(SWORDS, SWORD0_SHORT),
      SAME(SWORDS, SWORD10_TIERRA),
      SAME(ARMOURS, ARMOR0_LEATHER),
      SAME(ARMOURS, ARMOR9_DIVEZ),
      SAME(MAP_NAMES, MAP_EVENING),
      SAME(MAP_NAMES, MAP_NIGHT),
      SAME(MAP_NAMES, MAP_MYST),
      SAME(PROGRESS_BITS, SHOP_WPN1),
      SAME(PROGRESS_BITS, SHOP_ACT1),
      SAME(PROGRESS_BITS, LVUP_HELP),
      SAME(PROGRESS_BITS, MEDL_HELP),
      SAME(PROGRESS_BITS, NANAREV_HELP),
      SAME(PROGRESS_BITS, AUCTION_DAY),
      SAME(PROGRESS_BITS, MAYOIEND),
      SAME(PROGRESS_BITS, MAYOIENDB),
      SAME(SCENARIO_BITS, SRIO_FESTEND),
      SAME(STAYCHARA_BITS, STAYCHARA_20),
      SAME(STAYCHARA_BITS, STAYCHARA_21),
      SAME(STAYCHARA_BITS, STAYCHARA_22),
      SAME(STAYCHARA_BITS, STAYCHARA_23),
      SAME(STAYCHARA_BITS, STAYCHARA_24),
      SAME(STAYCHARA_BITS, STAYCHARA_25),
      SAME(FIRE_BITS, GENMA_FIRE_0),
      SAME(FIRE_BITS, GENMA_FIRE_1),
      SAME(FIRE_BITS, GENMA_FIRE_2),
      SAME(FIRE_BITS, GENMA_FIRE_3),
      SAME(FIRE_BITS, GENMA_FIRE_4),
      SAME(FIRE_BITS, GENMA_FIRE_5),
      SAME(SHRINE_BITS, GOD_CLR_0),
      SAME(SHRINE_BITS, GOD_CLR_1),
      SAME(SHRINE_BITS, GOD_CLR_2),
      SAME(SHRINE_BITS, GOD_CLR_3),
      SAME(SHRINE_BITS, GOD_CLR_4),
      SAME(SHRINE_BITS, GOD_CLR_5),
      SAME(SHRINE_BITS, GOD_CLR_6),
      SAME(SYSTEM_BITS, SYS_KITTEN),
      SAME(SYSTEM_BITS, SYS_EXELLE),
      SAME(SYSTEM_BITS, SYS_ANNO),
      SAME(SYSTEM_BITS, SYS_GGEND),
  });
}

// Entries written out by hand are names the scripts spell differently from the program's
// identifiers, or that sit in another family. For example "Party" is looked up among ALLIES, not
// ARGUMENTS.
TEST(ScriptVocabulary, ProgramCodesHaveTheTablesValues) {
  ExpectTableValues({
      // Game modes.
      SAME(ARGUMENTS, NONE),
      SAME(ARGUMENTS, STATUS),
      SAME(ARGUMENTS, SCROLL),
      SAME(ARGUMENTS, DISTINYOVER),
      SAME(ARGUMENTS, EV),
      // The argument default and the event selectors.
      {"-", DASH_VALUE, ScriptFamily::ARGUMENTS},
      {"FLUG", SELECTOR_FLUG, ScriptFamily::ARGUMENTS},
      {"EV_PNT", SELECTOR_EV_PNT, ScriptFamily::ARGUMENTS},
      {"SYSTEM", SELECTOR_SYSTEM, ScriptFamily::ARGUMENTS},
      {"Party", SELECTOR_PARTY, ScriptFamily::ALLIES},
      // Event switches.
      {"skip", SWITCH_SKIP, ScriptFamily::EVENT_SWITCHES},
      {"ani_move", SWITCH_ANI_MOVE, ScriptFamily::EVENT_SWITCHES},
      {"para_move", SWITCH_PARA_MOVE, ScriptFamily::EVENT_SWITCHES},
      {"drawsnap", SWITCH_DRAWSNAP, ScriptFamily::EVENT_SWITCHES},
      {"col_bullet", SWITCH_COL_BULLET, ScriptFamily::EVENT_SWITCHES},
      {"text_trans", SWITCH_TEXT_TRANS, ScriptFamily::EVENT_SWITCHES},
      {"skipctrl", SWITCH_SKIPCTRL, ScriptFamily::EVENT_SWITCHES},
      // Motions.
      SAME(MOTIONS, STOPA),
      SAME(MOTIONS, STOPB),
      SAME(MOTIONS, MOVEA),
      SAME(MOTIONS, MOVEB),
      SAME(MOTIONS, MOVEC),
      SAME(MOTIONS, MOVED),
      SAME(MOTIONS, ACTIONA),
      SAME(MOTIONS, ACTIONB),
      SAME(MOTIONS, ACTIONC),
      SAME(MOTIONS, ACTIOND),
      SAME(MOTIONS, DAMAGE),
      SAME(MOTIONS, DIE),
      // The article tables' owned bits start at the first bit of each family.
      {"MEDAL0", MEDAL_BIT_BASE, ScriptFamily::MEDALS},
      {"ITEM0_NONE", ITEM_BIT_BASE, ScriptFamily::ITEMS},
      {"SWORD0_SHORT", SWORD_BIT_BASE, ScriptFamily::SWORDS},
      {"ARMOR0_LEATHER", ARMOR_BIT_BASE, ScriptFamily::ARMOURS},
      // The last ally code is the last code below the allies' end.
      {"Divez", CODE_ALLY_END - 1, ScriptFamily::ALLIES},
  });
}

TEST(ScriptVocabulary, ValueIdsAreTheGamesValueFunctions) {
  ExpectTableValues({
      {"stay", VAL_stay, ScriptFamily::VALUE_IDS},
      {"flug_ev", VAL_flug_ev, ScriptFamily::VALUE_IDS},
      {"pos_x", VAL_pos_x, ScriptFamily::VALUE_IDS},
      {"pos_hity", VAL_pos_hity, ScriptFamily::VALUE_IDS},
      {"nock_y", VAL_nock_y, ScriptFamily::VALUE_IDS},
      {"direc", VAL_direc, ScriptFamily::VALUE_IDS},
      {"statE", VAL_statE, ScriptFamily::VALUE_IDS},
      {"count", VAL_count, ScriptFamily::VALUE_IDS},
      {"motion", VAL_motion, ScriptFamily::VALUE_IDS},
      {"trans", VAL_trans, ScriptFamily::VALUE_IDS},
      {"flug_hit", VAL_flug_hit, ScriptFamily::VALUE_IDS},
      {"hitarea_size", VAL_hitarea_size, ScriptFamily::VALUE_IDS},
      {"hp", VAL_hp, ScriptFamily::VALUE_IDS},
      {"exp", VAL_exp, ScriptFamily::VALUE_IDS},
      {"frame_num", VAL_frame_num, ScriptFamily::VALUE_IDS},
      {"frame_stopA", VAL_frame_stopA, ScriptFamily::VALUE_IDS},
      {"frame_die", VAL_frame_die, ScriptFamily::VALUE_IDS},
      {"difficult", VAL_difficult, ScriptFamily::VALUE_IDS},
      {"quake", VAL_quake, ScriptFamily::VALUE_IDS},
      {"eq_armor", VAL_eq_armor, ScriptFamily::VALUE_IDS},
      {"field", VAL_field, ScriptFamily::VALUE_IDS},
      {"auction_step", VAL_auction_step, ScriptFamily::VALUE_IDS},
  });
  // Every value id the scripts can name has a value function in the game,
  // and a motion's frame value is frame_stopA plus the motion.
  FillValueFuncTable();
  // The row range is inclusive at both ends, which is why the loop runs up to and including last.
  // HasValueFunc is asked only after FillValueFuncTable has run.
  const ScriptRowRange ids = ScriptRowsOf(ScriptFamily::VALUE_IDS);
  for (i32 r = ids.first; r <= ids.last; ++r) {
    const ScriptConstant& row = ScriptConstantTable[static_cast<std::size_t>(r)];
    EXPECT_TRUE(HasValueFunc(row.value)) << ScriptConstantName(row);
  }
  const ScriptRowRange motions = ScriptRowsOf(ScriptFamily::MOTIONS);
  // This checks that the MOTIONS rows hold 0..MOTION_COUNT-1 in table order. It also checks that
  // the VALUE_IDS rows from offset 47 follow frame_stopA one per motion. For m = 2, the third
  // motion row must hold 2 and row ids.first + 49 must hold VAL_frame_stopA + 2. Inserting a row
  // in either family shifts these positions.
  for (i32 m = 0; m < static_cast<i32>(MOTION_COUNT); ++m) {
    const ScriptConstant& motion = ScriptConstantTable[static_cast<std::size_t>(motions.first + m)];
    EXPECT_EQ(motion.value, m);
    // Offset 47 is where frame_stopA's row sits in VALUE_IDS: for m = 0 the row must hold
    // VAL_frame_stopA itself.
    EXPECT_EQ(ScriptConstantTable[static_cast<std::size_t>(ids.first + 47 + m)].value,
              VAL_frame_stopA + m)
        << ScriptConstantName(motion);
  }
}

TEST(ScriptVocabulary, AssemblersTakeTheirNamesFromTheTable) {
  // The event assembler's constants; MOVE is the face argument.
  ExpectTableValues({
      {"FLUG", evasm::FLUG, ScriptFamily::ARGUMENTS},
      {"EV_PNT", evasm::EV_PNT, ScriptFamily::ARGUMENTS},
      {"SYSTEM", evasm::SYSTEM, ScriptFamily::ARGUMENTS},
      {"Party", evasm::Party, ScriptFamily::ALLIES},
      {"LEFT", evasm::LEFT, ScriptFamily::WINDOW_ARGUMENTS},
      {"RIGHT", evasm::RIGHT, ScriptFamily::WINDOW_ARGUMENTS},
      {"TRANS", evasm::TRANS, ScriptFamily::WINDOW_ARGUMENTS},
      {"NO_TRANS", evasm::NO_TRANS, ScriptFamily::WINDOW_ARGUMENTS},
      {"SKIP_TRANS", evasm::SKIP_TRANS, ScriptFamily::WINDOW_ARGUMENTS},
      {"NO_MOVE", evasm::NO_MOVE, ScriptFamily::WINDOW_ARGUMENTS},
      {"MOVE", evasm::MOVE, ScriptFamily::WINDOW_ARGUMENTS},
      {"POS_IN", evasm::POS_IN, ScriptFamily::WINDOW_ARGUMENTS},
      {"POS_NORMAL", evasm::POS_NORMAL, ScriptFamily::WINDOW_ARGUMENTS},
      {"POS_OUT", evasm::POS_OUT, ScriptFamily::WINDOW_ARGUMENTS},
  });
  // The chara assembler's value ids are the game's.
  const struct {
    // Each pair ties one chara assembler enumerator to the game's value id of the same name.
    chasm::V v;
    i32 id;
  } values[] = {
      {chasm::V::stay, VAL_stay},
      {chasm::V::pos_x, VAL_pos_x},
      {chasm::V::hitrect_ey, VAL_hitrect_ey},
      {chasm::V::frame_die, VAL_frame_die},
      {chasm::V::item_get, VAL_item_get},
      {chasm::V::auction_step, VAL_auction_step},
  };
  // The cast compares the enumerator's underlying number, so reordering chasm::V without moving
  // the game's ids fails here.
  for (const auto& c : values) EXPECT_EQ(static_cast<i32>(c.v), c.id);

  // Names in arguments: the event assembler reads MOVE as the face argument,
  // the chara assembler as the motion.
  std::vector<u8> named;
  std::vector<u8> numbered;
  std::string error;
  // Each argument below has a literal counterpart in the same place at the next call, and the byte
  // streams must match. For example "F_scenario" becomes 17 and "SHOP_WPN1" becomes 256u, while
  // "yul" stays text in both.
  ASSERT_TRUE(evasm::EvAsm()
                  .Op(EventOp::FACE, "RIGHT", "NO_TRANS", "MOVE", "POS_OUT", "yul")
                  .Op(EventOp::SET_VALUE, "FLUG", "F_scenario", "Yul")
                  .Op(EventOp::ADD_VALUE, "EV_PNT", "money", "PRI_I_GRADIUS")
                  .Op(EventOp::SET_BIT, "SHOP_WPN1", "true")
                  .Op(EventOp::EV_SWITCH, "text_trans", "false")
                  .Assemble(&named, &error))
      << error;
  ASSERT_TRUE(evasm::EvAsm()
                  .Op(EventOp::FACE, 1, 1, 1, 64, "yul")
                  .Op(EventOp::SET_VALUE, -1, 17, 1)
                  .Op(EventOp::ADD_VALUE, -2, 53, -15000)
                  .Op(EventOp::SET_BIT, 256u, 1)
                  .Op(EventOp::EV_SWITCH, 5, 0)
                  .Assemble(&numbered, &error))
      << error;
  // Equal bytes prove that every name was resolved to the same number a script author would write
  // by hand.
  EXPECT_EQ(named, numbered);

  // The same spelling "MOVE" must come out as 14 here, where the event assembler above gave 1.
  // Each assembler resolves a name for its own argument.
  ASSERT_TRUE(chasm::ChAsm()
                  .Op(CharaOp::CHANGE_MOTION, "MOVE")
                  .Op(CharaOp::SET, chasm::V::statA, "PRI_I_POTION")
                  .Op(CharaOp::IF_MOTION, "DAMAGE", chasm::MOTION_IS, 0)
                  .Assemble(&named, &error))
      << error;
  ASSERT_TRUE(chasm::ChAsm()
                  .Op(CharaOp::CHANGE_MOTION, 14)
                  .Op(CharaOp::SET, chasm::V::statA, -100)
                  .Op(CharaOp::IF_MOTION, 10, chasm::MOTION_IS, 0)
                  .Assemble(&numbered, &error))
      << error;
  EXPECT_EQ(named, numbered);
}

// Error texts follow the form "<op> at <command index>, argument <1-based position>: <reason>",
// and the tests compare them exactly.
TEST(ScriptVocabulary, UnknownNamesAreMistakes) {
  std::vector<u8> out;
  std::string error;
  // SHOP_WPN2 is not in the table, although SHOP_WPN1 is.
  EXPECT_FALSE(evasm::EvAsm().Op(EventOp::SET_BIT, "SHOP_WPN2", 1).Assemble(&out, &error));
  EXPECT_EQ(error, "SET_BIT at 0, argument 1: \"SHOP_WPN2\" is not a script constant");
  EXPECT_FALSE(chasm::ChAsm().Op(CharaOp::CHANGE_MOTION, "MOVEE").Assemble(&out, &error));
  EXPECT_EQ(error, "CHANGE_MOTION at 0, argument 1: \"MOVEE\" is not a script constant");
  // A name whose value does not fit its field.
  EXPECT_FALSE(evasm::EvAsm().Op(EventOp::FACE_HIDE, "-", 0).Assemble(&out, &error));
  EXPECT_EQ(error, "FACE_HIDE at 0, argument 1: a byte is a number 0..255");
}

// A listing names commands and constants alike, so no command of either
// language may share a constant's name.
TEST(ScriptVocabulary, NoCommandNameIsAConstantName) {
  // Clashes are collected rather than asserted one by one, so a failure prints every clashing name
  // at once.
  std::vector<std::string> clashes;
  for (const EventOp::CommandInfo& c : EventOp::kCommands) {
    if (FindScriptConstant(c.name)) clashes.push_back(std::string("event ") + c.name);
  }
  // Chara op codes are bytes, so all 256 codes are tried. Codes with no command return a null name
  // and are skipped.
  for (u32 op = 0; op < 256; ++op) {
    const char* name = chasm::CommandName(static_cast<u8>(op));
    // This lookup is given no family, so a clash in any family counts.
    if (name && FindScriptConstant(name)) clashes.push_back(std::string("chara ") + name);
  }
  EXPECT_EQ(clashes, std::vector<std::string>{});
}

}  // namespace
