// The event scripts of the test data set, written with the event assembler.

#include <cstdio>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "screens/windows/auction_labels.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata.h"
#include "tools/lib/testdata_faces.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace evasm;

// The villager's talk: his face beside the window, a greeting that tells the
// heroine's money, and a question with two answers.
EvAsm VillagerTalk() {
  constexpr i32 kBelow = 0;  // IF_VALUE's comparison: less than
  constexpr i32 kFirstChapter = 1;
  EvAsm a;
  a.Op(MSG_OPEN);
  a.Op(FACE, RIGHT, TRANS, MOVE, POS_NORMAL, FACE_VILLAGER);
  a.Text("やあ、旅の人。");
  a.Op(NEWLINE);
  a.Text("お金は");
  a.Op(NUMBER, "-", NUM_money);
  a.Text("ゴールドあるね。");
  a.Op(KEY_WAIT);
  a.Op(PAGE);
  a.Text("少し休んでいくかい？");
  a.Op(NEWLINE);
  a.Op(CHOICE_BEGIN);
  a.Text("はい").Op(CHOICE_ADD, "rest");
  a.Text("いいえ").Op(CHOICE_ADD, "leave");
  a.Op(CHOICE_WAIT);
  // Resting, she hears of the journey ahead (the first chapter, unless it
  // has begun) and is given a purse for it.
  a.Mark("rest");
  a.Text("ゆっくりしていきな。");
  a.Op(KEY_WAIT);
  a.Op(PAGE);
  a.Text("旅の足しにしておくれ。");
  a.Op(ADD_VALUE, FLUG, NUM_money, VILLAGER_PURSE);
  a.Op(KEY_WAIT);
  a.Op(IF_VALUE, FLUG, F_scenario, kBelow, kFirstChapter, "close");
  a.Op(SET_VALUE, FLUG, F_scenario, kFirstChapter);
  a.Op(GOTO, "close");
  a.Mark("leave");
  a.Text("気をつけてな。");
  a.Op(KEY_WAIT);
  a.Mark("close");
  a.Op(MSG_CLOSE);
  a.Op(END);
  return a;
}

// The east block's step event, once only: the name of what lies on the path,
// with the experience the stone gives, then the block's clear-type picture.
EvAsm EastStep() {
  EvAsm a;
  a.Op(CLEAR_STEP_EVENT);
  // The stone's power: experience enough for a first level at the teacher's.
  a.Op(ADD_VALUE, FLUG, NUM_exp, EAST_STONE_EXP);
  a.Op(ITEMNAME_OPEN, 1);
  a.Text("ふしぎな石");
  a.Op(KEY_WAIT);
  a.Op(ITEMNAME_CLOSE);
  a.Op(PICTURE);
  a.Op(END);
  return a;
}

// The villager joins the heroine: he leaves his post and stands there again
// as ally 2 from his own files, and follows her from now on.
EvAsm VillagerJoins() {
  EvAsm a;
  a.Op(CHARA_DEL, FIELD_TALKER_CODE);
  a.Op(CHARA_MAP, FIELD_ALLY_CODE, FIELD_EAST_MAP_CODE, FIELD_TALKER_FRAME, FIELD_TALKER_X,
       FIELD_TALKER_Y, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE, 0);
  a.Op(ALLY, FIELD_ALLY_CODE);
  a.Op(SE, 8);
  a.Op(END);
  return a;
}

// What the villager says as the heroine's companion.
EvAsm AllyTalk() {
  EvAsm a;
  a.Op(MSG_OPEN);
  a.Text("いっしょに行こう。");
  a.Op(KEY_WAIT);
  a.Op(MSG_CLOSE);
  a.Op(END);
  return a;
}

// A scene with the field standing still: a slime appears in a puff, walks
// left for a while, stops, takes one turn of its own code, and vanishes in
// another puff, while the music changes and the block's effect switch blinks.
EvAsm SlimeScene() {
  EvAsm a;
  a.Op(EV_SWITCH, 1, 0);  // ani_move off
  a.Op(SPAWN_CHARA, FIELD_ENEMY_CODE, 4, 400, 360);
  a.Op(EFFECT, 3, FIELD_ENEMY_CODE, 0, -16);
  a.Op(SE, 8);
  a.Op(SET_MAPFLUG, 5, 1);
  a.Op(CHARA_SET, FIELD_ENEMY_CODE, 2, 1536, 1536, 512);  // MOVEA, facing and heading left
  a.Op(LOOP, 16);
  a.Op(CHARA_STEP, FIELD_ENEMY_CODE);
  a.Op(CHARA_ANIMATE, FIELD_ENEMY_CODE);
  a.Op(CHARA_ANIMATE, 16);
  a.Op(WAIT, 1);
  a.Op(LOOP_END);
  a.Op(CHARA_STOPALL);
  a.Op(CHARA_SET, FIELD_ENEMY_CODE, 0, "-", -1, -1);  // STOPA, the velocity kept
  a.Op(CHARA_RUN, FIELD_ENEMY_CODE);
  a.Op(CHARA_RUN, 16);
  a.Op(BGM, 1, 30);
  a.Op(WAIT, 2);  // the tune has started
  a.Op(BGM_VOLUME, 50, 0, 30);
  a.Op(WAIT, 30);
  a.Op(BGM_VOLUME, 100, 0, 30);
  a.Op(EFFECT, 3, "-", -1, -1);  // at the heroine
  a.Op(CHARA_DEL, FIELD_ENEMY_CODE);
  a.Op(SET_MAPFLUG, 5, 0);
  a.Op(EV_SWITCH, 1, 1);
  a.Op(END);
  return a;
}

// In a locked block every hostile shot becomes a coin, a rich one more often
// than elsewhere, and the coins fly to the heroine.
EvAsm ShotsIntoCoins() {
  EvAsm a;
  a.Op(SET_MAPFLUG, 13, 1);  // locked
  a.Op(SHOTS_TO_COINS);
  a.Op(SET_MAPFLUG, 13, 0);
  a.Op(END);
  return a;
}

// The road: the music fades and the heroine leaves for area 0x30 by the area
// card, where she stands.
EvAsm ToTheRoad() {
  EvAsm a;
  a.Op(BGM_VOLUME, 0, 0, 30);
  a.Op(SE, 8);
  a.Op(AREA, ROAD_MAP_CODE, 0x10, "-", "-", "-");
  return a;
}

// The title screen's event: the title window, then a help text for each entry
// the highlight can settle on, and what each result does.
EvAsm TitleEvent() {
  struct Help {
    u32 label;
    const char* text;
  };
  static const Help kHelps[] = {
      {0x10000000, "新しく冒険を始めます。"},
      {0x10000001, "記録した冒険の続きから始めます。"},
      {0x10000002, "ゲームを終了します。"},
      {0x20000000, "とてもやさしい難易度です。"},
      {0x20000001, "ふつうの難易度です。"},
      {0x20000002, "手ごたえのある難易度です。"},
      {0x20000003, "とてもむずかしい難易度です。"},
      {0x30000000, ""},
  };
  EvAsm a;
  a.Op(TITLE);
  a.Op(STOP);
  for (const Help& h : kHelps) {
    a.Label(h.label);
    a.Op(PAGE);
    if (h.text[0] != '\0') a.Text(h.text);
    a.Op(STOP);
  }
  // New game: the flags are set; the heroine's files and place, the restart
  // point there (a continue before any other is set comes back to it), then
  // a fade into the field area's start block, where the play begins.
  a.Label(0x70000000);
  a.Op(CHARA_MAP, 1, FIELD_START_MAP_CODE, 0, FIELD_HEROINE_X, FIELD_HEROINE_Y, "Frm01Yul.dat",
       "Mtn01Yul.dat", 0);
  a.Op(SET_RESTART, FIELD_START_MAP_CODE, 0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
  a.Op(AREA, FIELD_START_MAP_CODE, 0x34, 0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
  a.Label(0x70000001).Op(LOAD, 0);     // load the slot the title chose
  a.Label(0x70000002).Op(GAME_END);    // exit
  return a;
}

// The status menu's help line: a label for every code the menu can ask for,
// each showing its code.
EvAsm StatusHelp() {
  std::vector<u32> codes = {0};
  const auto range = [&codes](u32 first, u32 count) {
    for (u32 i = 0; i < count; ++i) codes.push_back(first + i);
  };
  range(0x20000, 4);   // the top entries
  range(0x30000, 12);  // items, swords and armour by id
  range(0x40000, 12);
  range(0x50000, 12);
  range(0x60000, 5);   // the system entries
  range(0x61000, 1);   // saving refused: enemies, undecided, forbidden
  range(0x62000, 1);
  range(0x63000, 1);
  range(0x61003, 1);   // the screen mode while in a window
  range(0x70000, 1);   // the save and load slots
  range(0x80000, 1);
  range(0x90000, 2);   // the confirmations and the key panel
  range(0xA0000, 6);
  range(0xB0000, 2);
  range(0xC0000, 2);
  EvAsm a;
  a.Op(STOP);
  for (u32 code : codes) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", code);
    a.Label(code).Op(PAGE).Text(text).Op(STOP);
  }
  return a;
}

// The first start's key configuration: a key or pad button for each of the
// four game buttons in turn, each asked for in the message window, then the
// window closed and the assignment applied and kept. A key counts once its
// prompt has been written out.
EvAsm KeyConfigEvent() {
  static const char* const kPrompts[] = {
      "決定に使うキーを押してください。",
      "キャンセルに使うキーを押してください。",
      "３番目のボタンに使うキーを押してください。",
      "メニューを開くキーを押してください。",
  };
  EvAsm a;
  a.Op(MSG_OPEN);
  for (i32 button = 0; button < 4; ++button) {
    if (button > 0) a.Op(PAGE);
    a.Text(kPrompts[button]).Op(KEY_CONFIG, button);
  }
  a.Op(MSG_CLOSE);
  a.Op(KEY_APPLY);
  // On to the title block with a cut.
  a.Op(AREA, 0x1A01, 0x24, "-", "-", "-");
  return a;
}

// The level-up window: the window stays open until the heroine confirms,
// then closes while a word says so.
EvAsm LevelUpEvent() {
  EvAsm a;
  a.Op(LEVELUP, 0);
  a.Op(STOP);
  a.Label(0x70000000);
  a.Op(LEVELUP, 2);
  a.Op(MSG_OPEN).Text("能力を決めました。").Op(KEY_WAIT).Op(MSG_CLOSE).Op(END);
  return a;
}

// The adventure record, as the watch opens it: the window stays until a
// button posts its label, which closes it; the event ends once it has gone.
constexpr u32 kWatchClosedLabel = 0x20000000;

EvAsm WatchEvent() {
  EvAsm a;
  a.Op(WATCH, 0);
  a.Op(STOP);
  a.Label(kWatchClosedLabel);
  a.Op(WATCH, 1);
  a.Op(END);
  return a;
}

// The warp map: a help line for each destination the cursor settles on;
// once one is chosen (number 768 holds its map code) or the choice is
// cancelled (768 = 0) the window closes and a word says which; a chosen
// shrine is then jumped to.
EvAsm WarpEvent() {
  static const char* const kHelps[] = {
      "北西の祠へ飛びます。", "北東の祠へ飛びます。", "西の祠へ飛びます。",
      "中央の祠へ飛びます。", "東の祠へ飛びます。",   "南西の祠へ飛びます。",
      "南東の祠へ飛びます。", "どこへも行きません。",
  };
  constexpr u32 kHelpLabel = 0x10000000;  // + the destination
  constexpr u32 kChosenLabel = 0x10001000;
  constexpr i32 kFlagStore = -1;  // IF_VALUE's selector of a flag-store number
  constexpr i32 kEqual = 1;
  constexpr i32 kNotEqual = 3;
  EvAsm a;
  a.Op(MSG_OPEN);
  a.Op(ANC, 0);
  a.Op(STOP);
  for (u32 i = 0; i < 8; ++i) a.Label(kHelpLabel + i).Op(PAGE).Text(kHelps[i]).Op(STOP);
  a.Label(kChosenLabel).Op(ANC, 1);
  a.Op(IF_VALUE, kFlagStore, F_nx_area, kNotEqual, 0, "stay");
  a.Op(PAGE).Text("祠へ飛びます。").Op(KEY_WAIT).Op(MSG_CLOSE);
  // Of the shrines only the village's stands in this world: the jump lands
  // her in the village below its keeper, facing up. The others go nowhere.
  a.Op(IF_VALUE, kFlagStore, F_nx_area, kEqual, VILLAGE_SHRINE_MAP_CODE, "far");
  a.Op(AREA, FIELD_VILLAGE_MAP_CODE, 0x34, 0, VILLAGE_SHRINE_LANDING_X, VILLAGE_SHRINE_LANDING_Y);
  a.Mark("far").Op(END);
  a.Mark("stay").Op(PAGE).Text("やめておきます。").Op(KEY_WAIT).Op(MSG_CLOSE).Op(END);
  return a;
}

// The south block's step event: the way into a dungeon, once only, with the
// dungeon's title card.
EvAsm DungeonStep() {
  EvAsm a;
  a.Op(CLEAR_STEP_EVENT);
  a.Op(DUNGEON_TITLE, 1);
  a.Op(END);
  return a;
}

// The auction: the window opens and sets the start price, and the heroine
// bids. A refused bid says why with input off, then gives her the turn
// again; an accepted bid gives the rival its turn, whose raise is told before
// her next turn. Every end of the auction closes the window, then says how
// it ended.
EvAsm AuctionEvent() {
  EvAsm a;
  const auto say = [&a](const char* text) {
    a.Op(MSG_OPEN).Text(text).Op(KEY_WAIT).Op(PAGE).Op(MSG_CLOSE);
  };
  const auto closeAndSay = [&a, &say](const char* text) {
    a.Op(AUCTION, AUCTION_STATE_CLOSING);
    say(text);
    a.Op(END);
  };
  a.Op(AUCTION, AUCTION_STATE_INPUT).Op(STOP);

  a.Label(AUCTION_LABEL_BID_TOO_LOW).Op(AUCTION, AUCTION_STATE_NO_INPUT);
  say("今の価格より高い値を付けてください。");
  a.Op(AUCTION, AUCTION_STATE_INPUT).Op(STOP);
  a.Label(AUCTION_LABEL_BID_TOO_HIGH).Op(AUCTION, AUCTION_STATE_NO_INPUT);
  say("お金が足りません。");
  a.Op(AUCTION, AUCTION_STATE_INPUT).Op(STOP);

  for (u32 left = 0; left < 5; ++left) a.Label(AUCTION_LABEL_BID_ACCEPTED + left);
  a.Op(AUCTION, AUCTION_STATE_NO_INPUT);
  say("入札しました。");
  a.Op(AUCTION, AUCTION_STATE_RIVAL_TURN);

  // The rival's raise: its label is the number of bids she has left.
  for (u32 left = 1; left <= 5; ++left) a.Label(left);
  say("その他の人が値を上げました。");
  a.Op(AUCTION, AUCTION_STATE_INPUT).Op(STOP);

  a.Label(AUCTION_LABEL_HEROINE_WINS);
  closeAndSay("落札しました！");
  for (u32 v = 0; v < AUCTION_RIVAL_WIN_VARIANTS; ++v) a.Label(AUCTION_LABEL_RIVAL_WINS + v);
  closeAndSay("その他の人が落札しました。");
  a.Label(AUCTION_LABEL_OUT_OF_BIDS);
  closeAndSay("もう入札できません。");
  a.Label(AUCTION_LABEL_BEYOND_MONEY);
  closeAndSay("お金が足りなくなりました。");
  a.Label(AUCTION_LABEL_QUIT);
  closeAndSay("入札をやめました。");
  a.Label(AUCTION_LABEL_START_TOO_DEAR);
  closeAndSay("お金が足りないので参加できません。");
  return a;
}

// The heroine's death: a word and its key, then the game over: the letters
// until a button bursts them, the continue gauge counted to its stored value
// and raised by this death's step, the gauge swung away and the darkening
// faded, and the jump to the block's restart label. Every block of the data
// set has restart label 0, where the play goes on from its restart point;
// the hardest difficulty's label goes back to the title.
EvAsm DeathEvent() {
  EvAsm a;
  a.Op(MSG_OPEN).Text("力尽きてしまった……").Op(KEY_WAIT).Op(PAGE).Op(MSG_CLOSE);
  a.Op(GAMEOVER, 0).Op(GAMEOVER, 2).Op(GAMEOVER, 4).Op(WAIT, 30);
  a.Op(GAMEOVER, 5).Op(GAMEOVER, 6).Op(WAIT, 8).Op(GAMEOVER, 10);
  a.Label(0x40000000).Op(LOAD, 1);
  a.Label(0x40FFFF02).Op(AREA, 0x1A01, 0x24, "-", "-", "-");
  return a;
}

// The village's townsfolk: each says a word and hands over to the event of
// his window, which starts once the talk has ended.

// The auctioneer declares the auction day: the auction is open, none held
// yet today, and the season's offerings (from the fourth chapter) are up.
EvAsm AuctioneerTalk() {
  constexpr i32 kAuctionChapter = 4;
  constexpr i32 kBelow = 0;
  EvAsm a;
  a.Op(MSG_OPEN).Text("今日は競売の日だよ。").Op(KEY_WAIT).Op(MSG_CLOSE);
  a.Op(SET_BIT, static_cast<u32>(AUCTION_DAY), 1);
  a.Op(SET_VALUE, FLUG, F_AUCTION_STEP, 0);
  // A condition that fails jumps: an earlier chapter moves on to the season.
  a.Op(IF_VALUE, FLUG, F_scenario, kBelow, kAuctionChapter, "open");
  a.Op(SET_VALUE, FLUG, F_scenario, kAuctionChapter);
  a.Mark("open").Op(CALL_EVENT, "etc_auction.dat");
  a.Op(END);
  return a;
}

EvAsm TeacherTalk() {
  EvAsm a;
  a.Op(MSG_OPEN).Text("修行の成果を見せてごらん。").Op(KEY_WAIT).Op(MSG_CLOSE);
  a.Op(CALL_EVENT, "etc_levelup.dat");
  a.Op(END);
  return a;
}

// The shrine keeper opens the village's shrine to the warp map.
EvAsm ShrineKeeperTalk() {
  EvAsm a;
  a.Op(MSG_OPEN).Text("祠の地図を見せよう。").Op(KEY_WAIT).Op(MSG_CLOSE);
  a.Op(SET_BIT, static_cast<u32>(GOD_CLR_0 + VILLAGE_SHRINE_DESTINATION), 1);
  a.Op(CALL_EVENT, "etc_warp.dat");
  a.Op(END);
  return a;
}

EvAsm ChroniclerTalk() {
  EvAsm a;
  a.Op(MSG_OPEN).Text("これまでの冒険を記録しておいたよ。").Op(KEY_WAIT).Op(MSG_CLOSE);
  a.Op(CALL_EVENT, "etc_watch.dat");
  a.Op(END);
  return a;
}

}  // namespace

void AddEventFiles(std::vector<PackItem>* items) {
  // The first start's key configuration (area 0x19).
  AddFixtureEvent(items, "etc_keysys.dat", KeyConfigEvent());
  // The heroine's death: a word, then the game over (etc_death.dat).
  AddFixtureEvent(items, "etc_death.dat", DeathEvent());
  // The villager's talk (his talk number 1) and the east block's step event.
  AddFixtureEvent(items, "ch10Etc_01.dat", VillagerTalk());
  AddFixtureEvent(items, "fld_4001_01.dat", EastStep());
  // The south block's step event, into a dungeon.
  AddFixtureEvent(items, FIELD_DUNGEON_STEP_EVENT, DungeonStep());
  // The road's step event, into the same dungeon.
  AddFixtureEvent(items, ROAD_DUNGEON_STEP_EVENT, DungeonStep());
  // The scripts of the world commands, started by the tests as a talk or a
  // step would start them.
  AddFixtureEvent(items, FIELD_JOIN_EVENT, VillagerJoins());
  AddFixtureEvent(items, "ch02Mar_01.dat", AllyTalk());
  AddFixtureEvent(items, FIELD_SCENE_EVENT, SlimeScene());
  AddFixtureEvent(items, FIELD_COINS_EVENT, ShotsIntoCoins());
  AddFixtureEvent(items, FIELD_ROAD_EVENT, ToTheRoad());
  // The title screen's event (area 0x1A, block (1, 0)).
  AddFixtureEvent(items, "stt_1a01.dat", TitleEvent());
  AddFixtureEvent(items, "status_help.dat", StatusHelp());
  // The level-up window's event, started by the teacher's talk.
  AddFixtureEvent(items, "etc_levelup.dat", LevelUpEvent());
  // The adventure record, started by the chronicler's talk.
  AddFixtureEvent(items, "etc_watch.dat", WatchEvent());
  // The auction's event, started by the auctioneer's talk.
  AddFixtureEvent(items, "etc_auction.dat", AuctionEvent());
  // The warp map's event, started by the shrine keeper's talk.
  AddFixtureEvent(items, "etc_warp.dat", WarpEvent());
  // The village's talks (talk numbers 3 to 6), each opening one of the
  // windows above.
  AddFixtureEvent(items, "ch10Etc_03.dat", AuctioneerTalk());
  AddFixtureEvent(items, "ch10Etc_04.dat", TeacherTalk());
  AddFixtureEvent(items, "ch10Etc_05.dat", ShrineKeeperTalk());
  AddFixtureEvent(items, "ch10Etc_06.dat", ChroniclerTalk());
  // The load of the slot in F_sys_nxtload (area 1, block (0, 0)).
  AddFixtureEvent(items, "stt_0100.dat", EvAsm().Op(LOAD, 0));
}
