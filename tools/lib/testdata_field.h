#pragma once
// The first field area of the test data set, and the pieces its files are
// built from.
//
// Area 0x40 ("40Grass.dat"): grass blocks side by side, first (0, 0) and
// (1, 0), joined by an opening in the wall between them and a dirt path
// along row 7. Block (0, 0) is the start block; one enemy (code 0x20)
// stands in it and walks toward the heroine, and the block clears when it
// is gone; its right edge leads to block (1, 0). Block (1, 0) holds a crate
// (art entry A, code 18), a villager to talk to (code FIELD_TALKER_CODE,
// solid, standing on the path), a shopkeeper (code FIELD_SHOPKEEPER_CODE) in
// its upper left corner and, on the path just inside the opening, a
// marked cell with step event FIELD_STEP_EVENT_NUMBER (event file
// fld_4001_01.dat); an opening in its right wall leads on to the village,
// block (2, 0) (below). The heroine is placed by the flag store as always;
// FIELD_HEROINE_X and _Y name a free spot of the start block for whoever sets
// her up.
//
// Block (0, 1), below the start block, is plain grass walled at its sides;
// no exit leads there (a transition request does). On its path a marked cell
// holds step event FIELD_DUNGEON_STEP_NUMBER (event file fld_4010_02.dat),
// the way into a dungeon: its event shows the dungeon title card. The area plays music row
// FIELD_AREA_MUSIC and has its own sound FIELD_LANDING_SOUND_FILE in slot
// FIELD_LANDING_SOUND_SLOT (sound number 0x102).
//
// Area 0x30 ("30Road.dat", ROAD_AREA): one grass block (0, 0) with music row
// ROAD_AREA_MUSIC of its own, between the village (left) and the overlay area
// 0x50 (right). Halfway along, a marked cell holds step event
// ROAD_DUNGEON_STEP_NUMBER (event file fld_3000_01.dat), the way into a
// dungeon, with its title card.
//
// A placed object starts with talk number 0; the villager's code gives him
// FIELD_TALKER_EV (event file ch10Etc_01.dat) on his first turn and then
// only waits.

#include <string>
#include <vector>

#include "tools/lib/chara_asm.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/frame_writer.h"
#include "tools/lib/pack_writer.h"

constexpr u8 FIELD_AREA = 0x40;
constexpr const char* FIELD_AREA_FILE = "40Grass.dat";
constexpr u32 FIELD_AREA_MUSIC = 7;
constexpr i32 FIELD_LANDING_SOUND_SLOT = 2;
constexpr const char* FIELD_LANDING_SOUND_FILE = "land.wav";
constexpr u8 ROAD_AREA = 0x30;
constexpr u32 ROAD_AREA_MUSIC = 4;
constexpr i32 FIELD_HEROINE_X = 160;
constexpr i32 FIELD_HEROINE_Y = 240;
constexpr u8 FIELD_ENEMY_CODE = 0x20;
constexpr i32 FIELD_ENEMY_X = 480;
constexpr i32 FIELD_ENEMY_Y = 160;
// The fierce slime: the enemy's code and motion in another frame file, red,
// biting hard; the destiny rooms' first room has one.
constexpr const char* FIERCE_SLIME_FRAME_FILE = "Frm20Fierce.dat";
constexpr i32 FIERCE_SLIME_ATTACK = 40;
constexpr u8 FIELD_CRATE_CODE = 18;
constexpr i32 FIELD_CRATE_X = 320;
constexpr i32 FIELD_CRATE_Y = 208;
constexpr u8 FIELD_TALKER_CODE = 0x21;
constexpr const char* FIELD_TALKER_FRAME_FILE = "Frm21Villager.dat";
constexpr const char* FIELD_TALKER_MOTION_FILE = "Mtn21Villager.dat";
constexpr u8 FIELD_TALKER_FRAME = 4;  // standing, facing down
constexpr i32 FIELD_TALKER_X = 480;
constexpr i32 FIELD_TALKER_Y = 240;
constexpr i32 FIELD_TALKER_EV = 0x01;
// What the villager gives when she rests (his talk's first answer).
constexpr i32 VILLAGER_PURSE = 2000;
// The shopkeeper: the villager's figure with code of his own, standing in
// the east block's upper left corner; his talk (event file ch10Etc_02.dat)
// opens the weapon shop (testdata_shop.h).
constexpr u8 FIELD_SHOPKEEPER_CODE = 0x22;
constexpr const char* FIELD_SHOPKEEPER_MOTION_FILE = "Mtn22Shop.dat";
constexpr i32 FIELD_SHOPKEEPER_X = 112;
constexpr i32 FIELD_SHOPKEEPER_Y = 144;
constexpr i32 FIELD_SHOPKEEPER_EV = 0x02;
constexpr i32 FIELD_STEP_EVENT_COLUMN = 6;  // the cell at x 192..223, y 224..255
constexpr i32 FIELD_STEP_EVENT_ROW = 7;
constexpr u8 FIELD_STEP_EVENT_NUMBER = 0x01;  // starts at once (the block is never locked)
constexpr i32 EAST_STONE_EXP = 200;  // the experience its event gives
constexpr i32 FIELD_DUNGEON_STEP_COLUMN = 15;  // the cell at x 480..511, y 224..255
constexpr i32 FIELD_DUNGEON_STEP_ROW = 7;
constexpr u8 FIELD_DUNGEON_STEP_NUMBER = 0x02;
constexpr const char* FIELD_DUNGEON_STEP_EVENT = "fld_4010_02.dat";
constexpr i32 ROAD_DUNGEON_STEP_COLUMN = 10;  // the cell at x 320..351, y 224..255
constexpr i32 ROAD_DUNGEON_STEP_ROW = 7;
constexpr u8 ROAD_DUNGEON_STEP_NUMBER = 0x01;
constexpr const char* ROAD_DUNGEON_STEP_EVENT = "fld_3000_01.dat";
constexpr const char* ROAD_BLOCK_FILE = "Road30.mpf";
constexpr i32 FIELD_START_MAP_CODE = 0x4000;  // block (0, 0), where a new game begins
constexpr i32 FIELD_EAST_MAP_CODE = 0x4001;   // block (1, 0)

// The village, block (2, 0), east of the east block through an opening in
// its right wall: four townsfolk in the villager's figure stand in a row
// above the path, each with a talk of his own that opens a window: the
// auctioneer (the auction, on the auction day his talk declares), the
// teacher (the level-up window), the shrine keeper (the warp map, with the
// village's shrine among its destinations) and the chronicler (the
// adventure record).
constexpr u8 FIELD_VILLAGE_B1 = 2;
constexpr i32 FIELD_VILLAGE_MAP_CODE = 0x4002;
struct VillageTalker {
  u8 code;
  const char* motionFile;
  i32 x, y;
  i32 talk;  // talk number: event file ch10Etc_<talk>.dat
};
constexpr VillageTalker VILLAGE_AUCTIONEER = {0x23, "Mtn23Auction.dat", 144, 144, 0x03};
constexpr VillageTalker VILLAGE_TEACHER = {0x24, "Mtn24Teacher.dat", 272, 144, 0x04};
constexpr VillageTalker VILLAGE_SHRINE_KEEPER = {0x25, "Mtn25Shrine.dat", 400, 144, 0x05};
constexpr VillageTalker VILLAGE_CHRONICLER = {0x26, "Mtn26Record.dat", 528, 144, 0x06};
constexpr VillageTalker VILLAGE_TALKERS[] = {VILLAGE_AUCTIONEER, VILLAGE_TEACHER,
                                             VILLAGE_SHRINE_KEEPER, VILLAGE_CHRONICLER};
// The village's right edge leads on to the road (ROAD_AREA) by the area
// card; the road leads on to the overlay area (0x50) and that one to the
// first destiny room (area 0x48), each way back the same, by fades.
constexpr u8 EXIT_AREA_CARD = 1;  // block exits' transition kinds
constexpr u8 EXIT_FADE = 3;
// The warp map destination of the village's shrine, whose bit the shrine
// keeper sets (GOD_CLR_0 + this).
constexpr i32 VILLAGE_SHRINE_DESTINATION = 3;
// The map code the warp map gives that shrine, and where the jump to it
// lands her: below the shrine keeper.
constexpr i32 VILLAGE_SHRINE_MAP_CODE = 0xA342;
constexpr i32 VILLAGE_SHRINE_LANDING_X = 400;
constexpr i32 VILLAGE_SHRINE_LANDING_Y = 240;

// Event scripts of the world commands (event\<name>), each run in the east
// block: the villager joins as ally FIELD_ALLY_CODE (CHARA_MAP, ALLY) and
// talks as ch02Mar_01.dat; a scene with a slime that uses the character,
// effect, flag and sound commands; hostile shots turned into coins in a block
// the script locks; and the way to ROAD_MAP_CODE by the area card (AREA,
// kind 1), the heroine keeping her place.
constexpr u8 FIELD_ALLY_CODE = 2;
constexpr const char* FIELD_JOIN_EVENT = "ev_4001_join.dat";
constexpr const char* FIELD_SCENE_EVENT = "ev_4001_scene.dat";
constexpr const char* FIELD_COINS_EVENT = "ev_4001_coins.dat";
constexpr const char* FIELD_ROAD_EVENT = "ev_4001_road.dat";
constexpr i32 ROAD_MAP_CODE = 0x3000;  // area 0x30, its one block

// Points the flag store at block (b1, 0) of the field area with the heroine
// at (x, y) and her frame and motion files: what an area load reads to place
// her. No map flags are kept to restore.
void SetFieldStart(u8 b1, i32 x, i32 y);

// The parts, each adding its files (frame, motion and picture files).
void AddHeroineFiles(std::vector<PackItem>* items);
void AddFixedEntryFiles(std::vector<PackItem>* items);  // shots, effects, arts
void AddFieldEnemyFiles(std::vector<PackItem>* items);
void AddFieldTalkerFiles(std::vector<PackItem>* items);

// Helpers of the parts. The descriptions are fixed, so a writer that refuses
// one is a mistake in the fixture: the build stops with the message.
void AddFixtureFile(std::vector<PackItem>* items, const std::string& name, std::vector<u8> data,
                    bool compress = false);
std::vector<u8> FixtureFrameFile(const FrameFileDesc& desc, const std::string& name);
std::vector<u8> FixtureCode(const chasm::ChAsm& code, const std::string& name);
// The script assembled as event file event\<name>.
void AddFixtureEvent(std::vector<PackItem>* items, const std::string& name,
                     const evasm::EvAsm& script);
[[noreturn]] void FixtureRefused(const std::string& name, const std::string& error);
