// Movement of characters against the tile attributes and each other: the
// edge tests, sliding around corners, the block's edges, pushing, knock-back
// and the heroine's talks; and the free flight of shots and effects.

#include <cmath>
#include <string>
#include <vector>

#include "app/mode_request.h"
#include "field/spawn/spawn.h"
#include "tests/field/chara/chara_fixture.h"

namespace {

using namespace charatest;

constexpr u8 kWalker = 0x40;
constexpr u16 kWalkFrame = 0;   // moves by its velocity
constexpr u16 kStandFrame = 1;  // does not
constexpr u16 kClass1 = 0x10;   // stopped by attribute bit 0x1
constexpr u16 kClass2 = 0x20;   // stopped by attribute bit 0x2, tests bodies
constexpr u16 kSolid = 0x2;     // a body that blocks movers
constexpr u8 kDust = 4;         // the effect type of a knock-back move

// Dust puffs spawned through the effect table: their parents.
std::vector<CChara*> Dusts;
void RecordDust(CChara* parent, i32 /*param*/) { Dusts.push_back(parent); }

struct Cell {
  int column, row;
  u16 attr;
};

class CharaMove : public CharaTest {
 protected:
  void SetUp() override {
    CharaTest::SetUp();
    if (HasFatalFailure()) return;
    FrameFileDesc file;
    file.frames = {Frame(MOVEA, kWalkFrame, 10, FrameDesc::MASK_MOVES), Frame(STOPA, kStandFrame)};
    Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT, file);
    Entry(kWalker, 5, file);
    savedDust_ = EffectTable[kDust];
    EffectTable[kDust] = RecordDust;
    Dusts.clear();
    EvPntChara = nullptr;
  }
  void TearDown() override {
    EffectTable[kDust] = savedDust_;
    EvPntChara = nullptr;
    CharaTest::TearDown();
  }

  // A walking body of `code` at (x, y) with a box reaching 8 pixels each way,
  // weightless unless a test gives it weight.
  CChara* Body(f32 x, f32 y, u16 flugHit, u8 code = kWalker) {
    CChara* c = world().CreateChara(code, kWalkFrame, x, y, 0.0f, nullptr, 0);
    EXPECT_NE(c, nullptr);
    if (!c) return nullptr;
    c->flug_hit = flugHit;
    c->hitrect_sx = c->hitrect_sy = c->hitrect_ex = c->hitrect_ey = 8.0f;
    c->weight = 0.0f;
    return c;
  }
  CChara* Heroine(f32 x, f32 y, u16 flugHit) { return Body(x, y, flugHit, CODE_PLAYER); }

  void Walls(const std::vector<Cell>& cells) {
    for (const Cell& k : cells) world().map.blocks[0][0].attr[k.row][k.column] = k.attr;
  }

  EffectSpawner savedDust_ = nullptr;
};

// The edge tests read the near end (top or left), the tiles between and the
// far end (bottom or right) and keep the bits of the character's class. A
// character at (100, 100) spans columns 2..3 and rows 2..3; a wide one
// (56 each way) spans columns 1..4 with 2 and 3 in the middle.
TEST_F(CharaMove, MapEdgesReportTheClassBitsAtEachEnd) {
  struct Case {
    const char* name;
    bool alongX;  // MapCollideX at the edge, else MapCollideY
    f32 edge;
    u16 cls;
    std::vector<Cell> walls;
    u8 want;
    f32 reach = 8.0f;  // box extent across the edge, each way
    u8 outside = 0x33;
  };
  const Case cases[] = {
      {"top end", true, 130, kClass1, {{4, 2, 1}}, 0x01},
      {"bottom end", true, 130, kClass1, {{4, 3, 1}}, 0x10},
      {"both ends", true, 130, kClass1, {{4, 2, 1}, {4, 3, 1}}, 0x11},
      {"left end", false, 130, kClass1, {{2, 4, 1}}, 0x01},
      {"right end", false, 130, kClass1, {{3, 4, 1}}, 0x10},
      {"middle counts as near", false, 130, kClass1, {{3, 4, 1}}, 0x01, 56},
      {"far end of a wide box", false, 130, kClass1, {{4, 4, 1}}, 0x10, 56},
      {"class 1 passes bit 2", true, 130, kClass1, {{4, 2, 2}}, 0x00},
      {"class 2 stops at bit 2", true, 130, kClass2, {{4, 2, 2}, {4, 3, 2}}, 0x22},
      {"both classes", true, 130, kClass1 | kClass2, {{4, 2, 3}, {4, 3, 1}}, 0x13},
      {"only collision bits", true, 130, kClass1 | kClass2, {{4, 2, 0x3F1}}, 0x01},
      {"class 0 ignores walls", true, 130, 0, {{4, 2, 1}, {4, 3, 1}}, 0x00},
      {"left of the block", true, -0.5f, kClass1, {}, 0x33},
      {"right of the block", true, 640, kClass1, {}, 0x33},
      {"last column is on it", true, 639.5f, kClass1, {}, 0x00},
      {"top row", false, 31.5f, kClass1, {}, 0x33},
      {"below the top row", false, 32, kClass1, {}, 0x00},
      {"below the block", false, 480, kClass1, {}, 0x33},
      {"outside given as is", false, 480, kClass1, {}, 0x21, 8, 0x21},
      {"open outside", true, -1, kClass1, {}, 0x00, 8, 0x00},
      {"class 0 off the block", true, -1, 0, {}, 0x00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world().map.blocks[0][0] = CMapBlock{};
    Walls(k.walls);
    CChara* c = Body(100, 100, k.cls);
    c->hitrect_sx = c->hitrect_ex = c->hitrect_sy = c->hitrect_ey = k.reach;
    const u8 got = k.alongX ? MapCollideX(c, k.edge, k.outside) : MapCollideY(c, k.edge, k.outside);
    EXPECT_EQ(got, k.want);
    c->Delete();
  }
}

// A box reaching far off the block still reads the tiles on it, and the scan
// ends however far it reaches (step by step from two billion pixels left,
// adding a tile's width would not even move the coordinate).
TEST_F(CharaMove, MapEdgeOfAHugeBoxReadsTheBlock) {
  CChara* c = Body(100, 100, kClass1);
  c->hitrect_sx = 2.0e9f;
  c->hitrect_ex = 1.0e30f;
  Walls({{10, 4, 1}});
  EXPECT_EQ(MapCollideY(c, 130, 0x33), 0x01);

  c->hitrect_sx = c->hitrect_ex = INFINITY;
  Walls({{10, 4, 0}, {0, 4, 1}, {19, 4, 1}});
  EXPECT_EQ(MapCollideY(c, 130, 0x33), 0x11);
  c->hitrect_sx = NAN;
  EXPECT_EQ(MapCollideY(c, 130, 0x33), 0x11);  // NaN reads as the left edge
}

// Walking along x into a wall: blocked at one end of the leading edge, the
// character slides toward the free end at 0.75 of its speed, unless it moves
// along y of its own; blocked at both ends, it stops.
TEST_F(CharaMove, WalkingIntoAWallSlidesAroundItsCorner) {
  struct Case {
    const char* name;
    f32 x, moveX, moveY, nockX;
    std::vector<Cell> walls;
    f32 wantX, wantY;
  };
  // The wall is column 4 (x 128..159); rows 2 and 3 hold the box's top and
  // bottom (y 92..108).
  const Case cases[] = {
      {"top solid: down", 118, 2, 0, 0, {{4, 2, 1}}, 118, 101.5f},
      {"bottom solid: up", 118, 2, 0, 0, {{4, 3, 1}}, 118, 98.5f},
      {"both solid: stop", 118, 2, 0, 0, {{4, 2, 1}, {4, 3, 1}}, 118, 100},
      {"leftward, top solid", 169, -2, 0, 0, {{4, 2, 1}}, 169, 101.5f},
      {"leftward, bottom solid", 169, -2, 0, 0, {{4, 3, 1}}, 169, 98.5f},
      {"moving along y: no slide", 118, 2, 1, 0, {{4, 2, 1}}, 118, 101},
      {"moving up: no slide", 118, 2, -1, 0, {{4, 3, 1}}, 118, 99},
      {"knocked into it", 118, 0, 0, 2, {{4, 2, 1}}, 118, 101.5f},
      {"free", 118, 2, 0, 0, {{5, 2, 1}}, 120, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world().map.blocks[0][0] = CMapBlock{};
    Walls(k.walls);
    CChara* c = Body(k.x, 100, kClass1);
    c->move_x = k.moveX;
    c->move_y = k.moveY;
    c->nock_x = k.nockX;
    c->Move(1);
    EXPECT_EQ(c->pos_x, k.wantX);
    EXPECT_EQ(c->pos_y, k.wantY);
    EXPECT_EQ(c->repos_x, k.x);
    if (k.wantX == k.x) {
      EXPECT_EQ(c->nock_x, 0.0f);  // stopped along x
    }
    c->Delete();
  }
}

// Walking up into a ceiling whose left end is solid (row 3 above a box in
// row 4): a character that does not move sideways slides right around the
// corner when nothing stands there; one that moves sideways at 0.0625 or
// more only stops vertically, also when a wall stops its sideways step.
TEST_F(CharaMove, WalkingIntoACeilingSlidesOnlyWithoutSidewaysMotion) {
  struct Case {
    const char* name;
    f32 moveX;
    std::vector<Cell> walls;
    f32 wantX;
    bool bodyRight = false;  // a solid body just right of the mover
    f32 x = 100, reachLeft = 8;
  };
  const Case cases[] = {
      {"straight up: slide right", 0, {{2, 3, 1}}, 101.5f},
      {"slow sideways counts as still", 0.05f, {{2, 3, 1}}, 101.5f},
      {"sideways: stop", 0.0625f, {{2, 3, 1}}, 100.0625f},
      {"sideways left: stop", -0.0625f, {{2, 3, 1}}, 99.9375f},
      {"right end solid: slide left", 0, {{3, 3, 1}}, 98.5f},
      {"both ends: stop", 0, {{2, 3, 1}, {3, 3, 1}}, 100},
      {"the slide meets a wall", 0, {{2, 3, 1}, {3, 4, 1}}, 100},
      {"the slide meets a body", 0, {{2, 3, 1}}, 100, true},
      // A box from x 94 to 126: its step of 3 meets column 4, a slide of 1.5
      // would not.
      {"into an inner corner: stop", 3, {{2, 3, 1}, {4, 4, 1}}, 118, false, 118, 24},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world().map.blocks[0][0] = CMapBlock{};
    Walls(k.walls);
    CChara* c = Body(k.x, 137, kClass1 | kClass2);
    c->hitrect_sx = k.reachLeft;
    c->move_x = k.moveX;
    c->move_y = -2;
    CChara* o = k.bodyRight ? Body(117, 137, kSolid) : nullptr;
    c->Move(1);
    EXPECT_EQ(c->pos_x, k.wantX);
    EXPECT_EQ(c->pos_y, 137);
    c->Delete();
    if (o) o->Delete();
  }
}

// Everyone but the heroine treats the top tile row and everything off the
// block as walls; she may walk off every edge.
TEST_F(CharaMove, OnlyTheHeroineLeavesTheBlock) {
  struct Case {
    const char* name;
    f32 x, y, moveX, moveY;
  };
  const Case cases[] = {
      {"into the top row", 100, 42, 0, -4},
      {"off the left", 10, 100, -4, 0},
      {"off the right", 630, 100, 4, 0},
      {"off the bottom", 100, 470, 0, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const bool heroine : {false, true}) {
      CChara* c = heroine ? Heroine(k.x, k.y, kClass1) : Body(k.x, k.y, kClass1);
      c->move_x = k.moveX;
      c->move_y = k.moveY;
      c->Move(1);
      EXPECT_EQ(c->pos_x, heroine ? k.x + k.moveX : k.x) << "heroine " << heroine;
      EXPECT_EQ(c->pos_y, heroine ? k.y + k.moveY : k.y) << "heroine " << heroine;
      c->Delete();
    }
  }
  // A character of class 0 ignores the map, the block's edges too.
  CChara* ghost = Body(100, 42, 0);
  ghost->move_y = -4;
  ghost->Move(1);
  EXPECT_EQ(ghost->pos_y, 38);
}

// The body test: which end of the edge another body blocks, and who blocks
// whom. The mover stands at (100, 100), its right edge tested at 111 against
// a body whose box spans x 109..125.
TEST_F(CharaMove, BodiesBlockTheEndTheyLieToward) {
  struct Case {
    const char* name;
    u16 moverHit, otherHit;
    f32 otherY, otherReachY, edge;
    u8 want;
  };
  const u16 mover = kClass2;
  const u16 solid = kSolid | kClass2;
  const Case cases[] = {
      {"lower body: far end", mover, solid, 110, 8, 111, 0x20},
      {"higher body: near end", mover, solid, 90, 8, 111, 0x02},
      {"level body: both", mover, solid, 100, 8, 111, 0x22},
      {"taller body: both", mover, solid, 100, 20, 111, 0x22},
      {"only touching across", mover, solid, 116, 8, 111, 0x00},
      {"edge on its side", mover, solid, 100, 8, 109, 0x00},
      {"edge past its far side", mover, solid, 100, 8, 125, 0x00},
      {"not solid", mover, kClass2, 100, 8, 111, 0x00},
      {"solid mover meets class 2", kSolid | kClass2, kClass2, 100, 8, 111, 0x22},
      {"solid mover ignores class 1", kSolid | kClass2, kClass1, 100, 8, 111, 0x00},
      {"mover without class 2", kSolid | kClass1, solid, 100, 8, 111, 0x00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CChara* c = Body(100, 100, k.moverHit);
    CChara* o = Body(117, k.otherY, k.otherHit);
    o->hitrect_sy = o->hitrect_ey = k.otherReachY;
    EXPECT_EQ(CharaCollideX(c, k.edge), k.want);
    // The same along y: the body below, its box spanning y 109..125.
    o->pos_x = k.otherY;
    o->pos_y = 117;
    o->hitrect_sx = o->hitrect_ex = k.otherReachY;
    o->hitrect_sy = o->hitrect_ey = 8;
    EXPECT_EQ(CharaCollideY(c, k.edge), k.want);
    c->Delete();
    o->Delete();
  }
  // A free record never blocks.
  CChara* c = Body(100, 100, kClass2);
  CChara* free = Body(117, 100, kSolid | kClass2);
  free->Delete();
  EXPECT_EQ(CharaCollideX(c, 111), 0x00);
}

// A heavier mover gives the body it walks into a knock-back that, after the
// body's friction, moves it at the mover's own speed; a mover no heavier adds
// half its velocity and a quarter of its knock-back to the body's.
TEST_F(CharaMove, MoversPushTheBodiesTheyWalkInto) {
  struct Case {
    const char* name;
    f32 moverWeight, otherWeight;
    f32 moveX, moveY, moverNock;  // the mover's knock-back along its motion
    f32 otherDx, otherDy;         // where the body stands from the mover
    f32 otherNock;                // its knock-back before
    f32 wantNock;                 // its knock-back after the push
    f32 wantStep;                 // how far it moves on its own next move
  };
  const Case cases[] = {
      {"heavy, right", 2, 0.5f, 3, 0, 0, 17, 0, 0, 3.5f, 3},
      {"heavy, left", 2, 0.5f, -3, 0, 0, -17, 0, 0, -3.5f, -3},
      {"heavy, down", 2, 0.5f, 0, 3, 0, 0, 17, 0, 3.5f, 3},
      {"heavy, up", 2, 0.5f, 0, -3, 0, 0, -17, 0, -3.5f, -3},
      // 8.5 of knock-back is 8 after the mover's friction of 0.5.
      {"light", 0.5f, 2, 4, 0, 8.5f, 17, 0, 1, 5, 3},
      {"light, up", 0.5f, 2, 0, -4, -8.5f, 0, -17, -1, -5, -3},
      {"equal", 1, 1, 2, 0, 0, 17, 0, 0, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const bool alongX = k.moveX != 0;
    CChara* c = Body(100, 100, kClass2);
    CChara* o = Body(100 + k.otherDx, 100 + k.otherDy, kSolid | kClass2);
    c->weight = k.moverWeight;
    o->weight = k.otherWeight;
    c->move_x = k.moveX;
    c->move_y = k.moveY;
    (alongX ? c->nock_x : c->nock_y) = k.moverNock;
    (alongX ? o->nock_x : o->nock_y) = k.otherNock;
    c->Move(1);
    EXPECT_EQ(c->pos_x, 100);  // blocked by the body
    EXPECT_EQ(c->pos_y, 100);
    EXPECT_EQ(alongX ? o->nock_x : o->nock_y, k.wantNock);
    o->Move(1);
    EXPECT_EQ(alongX ? o->pos_x : o->pos_y, (alongX ? 100 + k.otherDx : 100 + k.otherDy) + k.wantStep);
    c->Delete();
    o->Delete();
  }
}

// Knock-back loses one weight step a frame and moves at most 12 pixels; a
// knock-back move puffs dust, a stop against a wall ends the knock-back.
TEST_F(CharaMove, KnockBackIsCutAndPuffsDust) {
  struct Case {
    const char* name;
    f32 nockX, nockY;
    std::vector<Cell> walls;
    f32 wantDx, wantDy, wantNockX, wantNockY;
    bool dust;
  };
  const Case cases[] = {
      {"20 right", 20, 0, {}, 12, 0, 12, 0, true},
      {"20 left", -20, 0, {}, -12, 0, -12, 0, true},
      {"20 down", 0, 20, {}, 0, 12, 0, 12, true},
      {"small", 3, 0, {}, 2, 0, 2, 0, true},
      {"used up", 0.5f, -1, {}, 0, 0, 0, 0, false},
      // The box spans column 2 and row 3; column 3 and row 4 are walls to
      // stop at: full stops that end the knock-back.
      {"into a wall", 20, 0, {{3, 3, 1}}, 0, 0, 0, 0, false},
      {"into the floor", 0, 20, {{2, 4, 1}}, 0, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    world().map.blocks[0][0] = CMapBlock{};
    Walls(k.walls);
    Dusts.clear();
    CChara* c = Body(80, 110, kClass1);
    c->weight = 1;
    c->nock_x = k.nockX;
    c->nock_y = k.nockY;
    c->Move(1);
    EXPECT_EQ(c->pos_x, 80 + k.wantDx);
    EXPECT_EQ(c->pos_y, 110 + k.wantDy);
    EXPECT_EQ(c->nock_x, k.wantNockX);
    EXPECT_EQ(c->nock_y, k.wantNockY);
    EXPECT_EQ(Dusts, k.dust ? std::vector<CChara*>{c} : std::vector<CChara*>{});
    c->Delete();
  }
  // Walking alone puffs nothing.
  Dusts.clear();
  CChara* c = Body(80, 110, kClass1);
  c->move_x = 3;
  c->Move(1);
  EXPECT_EQ(c->pos_x, 83);
  EXPECT_TRUE(Dusts.empty());
}

// Shots and effects fly by their velocity through everything; a character
// walks only in a frame that moves, while knock-back and height always apply.
TEST_F(CharaMove, FramesThatStandStillKeepOnlyKnockBack) {
  Walls({{3, 2, 1}, {3, 3, 1}});
  CChara* c = Body(80, 100, kClass1);
  c->move_x = 30;
  c->move_y = 2;
  c->move_z = -1;
  c->Move(0);  // free flight, straight through the wall
  EXPECT_EQ(c->repos_x, 80);
  EXPECT_EQ(c->repos_y, 100);
  EXPECT_EQ(c->pos_x, 110);
  EXPECT_EQ(c->pos_y, 102);
  EXPECT_EQ(c->pos_z, -1);

  CChara* s = Body(300, 300, kClass1);
  s->SetFrame(kStandFrame, 1);
  s->move_x = 3;
  s->move_y = 3;
  s->move_z = 2;
  s->nock_x = -2;
  s->Move(1);
  EXPECT_EQ(s->repos_x, 300);
  EXPECT_EQ(s->pos_x, 298);
  EXPECT_EQ(s->pos_y, 300);
  EXPECT_EQ(s->pos_z, 2);
}

// The heroine walking into a character with a talk number starts its talk,
// unless she is being knocked back along that axis, some mode is already
// running, or the walker is someone else.
TEST_F(CharaMove, TheHeroineTalksToWhomSheWalksInto) {
  struct Case {
    const char* name;
    bool heroine;
    i32 flugEv;
    f32 moveX, moveY, nockX, nockY;
    i32 modeBefore;
    bool talks;
  };
  const Case cases[] = {
      {"walks into it", true, 3, 3, 0, 0, 0, NONE, true},
      {"walks down into it", true, 3, 0, 3, 0, 0, NONE, true},
      {"slightly knocked back", true, 3, 3, 0, -0.05f, 0, NONE, true},
      {"knocked back", true, 3, 3, 0, 0.0625f, 0, NONE, false},
      {"knocked back down", true, 3, 0, 3, 0, 0.0625f, NONE, false},
      {"knocked back across only", true, 3, 0, 3, 0.5f, 0, NONE, true},
      {"no talk number", true, 0, 3, 0, 0, 0, NONE, false},
      {"someone else walks", false, 3, 3, 0, 0, 0, NONE, false},
      {"a mode is running", true, 3, 3, 0, 0, 0, STATUS, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearModeRequests();
    CurrentRequest.mode = k.modeBefore;
    EvPntChara = nullptr;
    CChara* c = k.heroine ? Heroine(100, 100, kClass2) : Body(100, 100, kClass2);
    CChara* o = Body(100 + (k.moveX != 0 ? 17 : 0), 100 + (k.moveY != 0 ? 17 : 0),
                     kSolid | kClass2);
    o->flug_ev = k.flugEv;
    c->move_x = k.moveX;
    c->move_y = k.moveY;
    c->nock_x = k.nockX;
    c->nock_y = k.nockY;
    c->Move(1);
    if (k.talks) {
      EXPECT_EQ(CurrentRequest.mode, EV);
      EXPECT_EQ(std::string(CurrentRequest.name), "ch10Etc_03.dat");
      EXPECT_EQ(EvPntChara, o);
    } else {
      EXPECT_EQ(CurrentRequest.mode, k.modeBefore);
      EXPECT_EQ(EvPntChara, nullptr);
    }
    c->Delete();
    o->Delete();
  }
}

}  // namespace
