// The status display's elements on the recorded quad list: where each piece
// stands once in place and while it slides in, which cells and digits show,
// the fades, and the safe forms for numbers outside their tables.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "field/map/map_flags.h"
#include "tests/screens/hud/status_hud_fixture.h"

namespace hudtest {
namespace {

using Quads = std::vector<Quad>;

// Fixture for the status display's draw tests; TearDown clears BossChara first, because the boss
// tests point it at a chara of the fixture's world and a later test must not start with that
// pointer still set.
class StatusHudDraw : public HudTest {
 protected:
  void TearDown() override {
    BossChara = nullptr;
    HudTest::TearDown();
  }
  // Every element in place: the display has run long enough.
  void Settle() { Run(200); }
  // The first n quads of a frame.
  Quads DrawFirst(std::size_t n, u8 dim = 0) {
    // The resize keeps at most n quads and never pads: when the frame drew fewer than n, all of
    // them come back rather than default quads.
    Quads all = DrawQuads(dim);
    all.resize(std::min(n, all.size()));
    return all;
  }
};

// Checks the order of the skin's batch and the per-element states: every record reads the skin at
// depth 32767 in white, unrotated, and each element's first quad comes no earlier than the one
// before it in the list below.
TEST_F(StatusHudDraw, OneBatchOfTheSkinThenBannerAndRowsEachOnTheirOwn) {
  // HP, minimap, boss gauge, room timer and a cleared block are all set so every element on the
  // list below has something to draw.
  GameFlags->SetNum(NUM_HP, 48);
  GameFlags->SetNum(STAT_MAXHP, 48);
  GameFlags->SetBit(BIT_HAS_MINIMAP, true);
  GameFlags->SetBit(BIT_BOSS_GAUGE, true);
  GameFlags->SetBit(BIT_ROOM_TIMER, true);
  world().map.mapflug = MAPFLUG_CLEAR;
  hud().StartBanner();
  Run(60);  // banner at 15: its pieces show
  // Every reward row's timer is forced to 30, so the reward bar and heading are present on this
  // frame.
  std::fill(std::begin(ResultRowTimers), std::end(ResultRowTimers), 30);  // and the rows

  const auto records = DrawRecords();
  const CTexture* skin = CSprite2D::GetTexture(hud().skin, 0);
  for (const auto& r : records) {
    EXPECT_EQ(r.texture, skin);
    EXPECT_EQ(r.z, 32767.0f);
    // Only the alpha byte may vary between records; the colour part stays 0xFFFFFF.
    EXPECT_EQ(r.color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(r.rotated);
  }
  // Each element's first quad, found by the region of status.bmp it reads.
  const struct {
    const char* region;
    i32 filter;
    i32 blend;
  } elements[] = {
      {"equip frame", 0, 1},    {"HP plate", 0, 1},        {"counter bar", 0, 1},
      {"lamp panel", 0, 1},     {"map frame", 0, 1},       {"boss track", 0, 1},
      {"timer plate", 0, 1},    {"clear piece 240", 1, 1}, {"reward bar", 1, 2},
      {"reward heading", 0, 1},
  };
  // The index of the previous element's first quad; an element found before it would mean the draw
  // order changed.
  std::size_t previous = 0;
  for (const auto& e : elements) {
    SCOPED_TRACE(e.region);
    std::size_t at = 0;
    while (at < records.size() && From({ToQuad(records[at])}, e.region).empty()) ++at;
    // An element missing from the frame fails here, before its states are read.
    ASSERT_LT(at, records.size());
    EXPECT_GE(at, previous);
    // Most elements are point-filtered with blend 1; the clear banner's pieces are filtered (1),
    // and the reward bar alone is drawn with blend 2.
    EXPECT_EQ(records[at].filter, e.filter);
    EXPECT_EQ(records[at].blend, e.blend);
    previous = at;
  }
}

// Equipment frames, icons and labels once settled; item 7 reads (40, 296) and sword 11 reads (200,
// 376), against (0, 256) and (0, 336) for 0, which fits six 40-pixel icons to a line.
TEST_F(StatusHudDraw, EquipmentInPlaceAndIconsOnlyForRowsOfTheirTables) {
  Settle();
  GameFlags->SetNum(NUM_eq_item, 7);
  GameFlags->SetNum(NUM_eq_sword, 11);
  EXPECT_EQ(DrawFirst(6), (Quads{
                              {2, 4, 48, 48, 184, 208, 48, 48, 255},   // frame A
                              {54, 4, 48, 48, 184, 208, 48, 48, 255},  // frame B
                              {6, 8, 40, 40, 40, 296, 40, 40, 255},    // item 7
                              {58, 8, 40, 40, 200, 376, 40, 40, 255},  // sword 11
                              {10, 44, 32, 16, 0, 72, 32, 16, 255},    // label A
                              {50, 44, 56, 16, 32, 72, 56, 16, 255},   // label B
                          }));

  // A number outside the twelve rows (a damaged save) shows no icon.
  for (i32 bad : {-1, 12, INT_MAX, INT_MIN}) {
    // Each bad number is set for both slots, so neither icon may appear.
    GameFlags->SetNum(NUM_eq_item, bad);
    GameFlags->SetNum(NUM_eq_sword, bad);
    // With no icons the first four quads are the two frames and the two labels, so index 2 is
    // label A.
    const Quads quads = DrawFirst(4);
    EXPECT_TRUE(From(quads, "item icon 0").empty() && From(quads, "sword icon 0").empty()) << bad;
    EXPECT_EQ(quads[2].sx, 0.0f) << "label A follows the frames";
    EXPECT_EQ(quads[2].sy, 72.0f);
  }
  // 0 is the first row of each table and must still draw exactly one icon.
  GameFlags->SetNum(NUM_eq_item, 0);
  GameFlags->SetNum(NUM_eq_sword, 0);
  EXPECT_EQ(From(DrawFirst(4), "item icon 0").size(), 1u);
  EXPECT_EQ(From(DrawFirst(4), "sword icon 0").size(), 1u);
}

// Ten frames in, frame B is further along than frame A (alpha 115 against 82), and the labels are
// stretched (heights 42 and 18) while they slide.
TEST_F(StatusHudDraw, EquipmentSlidesInAndItsLabelsKeepTheirHeightBetweenFrames) {
  Run(10);
  const Quads quads = DrawFirst(6);
  EXPECT_EQ(quads, (Quads{
                       {2, -8, 48, 48, 184, 208, 48, 48, 82},
                       {54, 0, 48, 48, 184, 208, 48, 48, 115},
                       {6, -4, 40, 40, 0, 256, 40, 40, 82},
                       {58, 4, 40, 40, 0, 336, 40, 40, 115},
                       {10, 11.5f, 32, 42, 0, 72, 32, 16, 82},
                       {50, 41.5f, 56, 18, 32, 72, 56, 16, 115},
                   }));
  // At 23 and 24 label A keeps the height it was last drawn with.
  Run(13);
  // Frame 23: the 42 is the same height the draw at frame 10 produced.
  EXPECT_EQ(DrawFirst(6)[4].dh, 42.0f);
  Run(2);
  // Frame 25: the height has moved on to 6.
  EXPECT_EQ(DrawFirst(6)[4].dh, 6.0f);
}

// The fade factor drops to 0.25 when the heroine stands on an element's anchor and is distance /
// 192 further out; dim 1 halves every alpha through alpha_scale.
TEST_F(StatusHudDraw, HeroineNearAnElementFadesItAndDimHalvesEverything) {
  Settle();
  hud().Update(26.0f, 4.0f);  // on frame A's anchor
  Quads quads = DrawFirst(2);
  EXPECT_EQ(quads[0].alpha, 63u);  // 255 x 0.25
  EXPECT_EQ(quads[1].alpha, 69u);  // frame B's anchor is 52 away: 255 x 52 / 192
  // The counter bar draws at 0.75 of full, so 96 / 192 = 0.5 gives 255 x 0.75 x 0.5 = 95.6, stored
  // as 95; the digits, at full, give 127.
  hud().Update(106.0f, 332.0f);    // 96 above the money panel's anchor
  quads = DrawQuads();
  EXPECT_EQ(From(quads, "counter bar")[0].alpha, 95u);  // 255 x 0.75 x 0.5
  EXPECT_EQ(From(quads, "digit 0")[0].alpha, 127u);
  // Far from every anchor no fade applies; the 127 comes from the dim alone.
  hud().Update(kFarX, kFarY);
  EXPECT_EQ(DrawFirst(1, 1)[0].alpha, 127u);
  EXPECT_EQ(hud().alpha_scale, 0.5f);
}

// HP is shown in cells of 24 starting at x 124, full cells reading (0, 88); the number of cells
// follows the maximum, yet the full cells follow HP, so 96 over a maximum of 24 still shows four
// full and no empty.
TEST_F(StatusHudDraw, HpAndMpCells) {
  Settle();
  const struct {
    const char* what;
    i32 hp, maxHp;
    i32 full, empty;
  } cases[] = {
      {"no HP and no maximum", 0, 0, 0, 0},    {"ten full cells", 240, 240, 10, 0},
      {"a multiple of 24", 96, 240, 4, 6},     {"HP above the maximum", 96, 24, 4, 0},
      {"HP below 0 shows none", -5, 48, 0, 2},
  };
  // Each case leaves HP on a whole number of cells, so no partly filled cell may appear.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameFlags->SetNum(NUM_HP, c.hp);
    GameFlags->SetNum(STAT_MAXHP, c.maxHp);
    const Quads quads = DrawQuads();
    const Quads full = From(quads, "HP full");
    const Quads empty = From(quads, "HP empty");
    ASSERT_EQ(full.size(), static_cast<std::size_t>(c.full));
    ASSERT_EQ(empty.size(), static_cast<std::size_t>(c.empty));
    for (i32 i = 0; i < c.full; ++i) {
      EXPECT_EQ(full[i], (Quad{124.0f + 24 * i, 8, 24, 24, 0, 88, 24, 24, 255}));
    }
    for (i32 i = 0; i < c.empty; ++i) {
      // Empty cells continue the row right after the full ones.
      EXPECT_EQ(empty[i].dx, 124.0f + 24 * (c.full + i));
      EXPECT_EQ(empty[i].dw, 24.0f);
    }
    EXPECT_TRUE(From(quads, "HP part").empty());
  }

  // A partly filled cell: the filled part, then the empty rest beside it.
  GameFlags->SetNum(NUM_HP, 100);
  // 144 / 24 = 6 cells; 100 = 4 x 24 + 4, so four full cells, a part cell 4 wide at 124 + 96 =
  // 220, its empty rest 20 wide at 224 reading from 184 + 4 = 188, and one empty cell at 244.
  GameFlags->SetNum(STAT_MAXHP, 144);
  // MP uses cells of 384: 1536 / 384 = 4 cells, 960 = 2 x 384 + 192, so the part cell is 12 of 24
  // pixels at 438, its rest at 450 from 208 + 12 = 220, and one empty cell at 462.
  GameFlags->SetNum(NUM_MP, 960);
  GameFlags->SetNum(STAT_MAXMP, 1536);
  const Quads quads = DrawQuads();
  EXPECT_EQ(From(quads, "HP full").size(), 4u);
  EXPECT_EQ(From(quads, "HP part"), (Quads{{220, 8, 4, 24, 376, 208, 4, 24, 255}}));
  const Quads hpEmpty = From(quads, "HP empty");
  ASSERT_EQ(hpEmpty.size(), 2u);
  EXPECT_EQ(hpEmpty[0], (Quad{224, 8, 20, 24, 188, 128, 20, 24, 255}));
  EXPECT_EQ(hpEmpty[1], (Quad{244, 8, 24, 24, 184, 128, 24, 24, 255}));
  // MP: 960 is two cells of 384 and half the third.
  EXPECT_EQ(From(quads, "MP full").size(), 2u);
  EXPECT_EQ(From(quads, "MP part"), (Quads{{438, 8, 12, 24, 376, 232, 12, 24, 255}}));
  const Quads mpEmpty = From(quads, "MP empty");
  ASSERT_EQ(mpEmpty.size(), 2u);
  EXPECT_EQ(mpEmpty[0], (Quad{450, 8, 12, 24, 220, 128, 12, 24, 255}));
  EXPECT_EQ(mpEmpty[1], (Quad{462, 8, 24, 24, 208, 128, 24, 24, 255}));
}

// Six frames in, the HP header and cells are partway along their slide; the MP header has not
// begun.
TEST_F(StatusHudDraw, GaugeHeadersAndCellsSlideIn) {
  GameFlags->SetNum(NUM_HP, 48);
  GameFlags->SetNum(STAT_MAXHP, 48);
  Run(6);
  const Quads quads = DrawQuads();
  // Header: slide 10 - 3, alpha 40 (the plate and rule at 0.75).
  EXPECT_EQ(From(quads, "HP plate"), (Quads{{115, 28, 64, 16, 184, 176, 64, 16, 30}}));
  // The rule stretches a 4-pixel column of the skin to 200 pixels, at the plate's alpha of 40 x
  // 0.75 = 30.
  EXPECT_EQ(From(quads, "HP rule"), (Quads{{179, 28, 200, 8, 234, 208, 4, 8, 30}}));
  EXPECT_EQ(From(quads, "HP name"), (Quads{{123, 32, 40, 16, 96, 80, 40, 16, 40}}));
  EXPECT_TRUE(From(quads, "MP plate").empty()) << "the MP header starts at 7";
  // Cell 0 has come 12 of its 20 pixels at alpha 96; cell 1, 6 further out,
  // is 80 fainter.
  EXPECT_EQ(From(quads, "HP full"),
            (Quads{{132, 8, 24, 24, 0, 88, 24, 24, 96}, {162, 8, 24, 24, 0, 88, 24, 24, 16}}));
}

// Losing HP starts a shake of 9 frames that moves only the partly filled cell and its empty rest;
// full cells and the other empty cells stay where they were.
TEST_F(StatusHudDraw, OnlyThePartlyFilledHpCellShakes) {
  GameFlags->SetNum(STAT_MAXHP, 240);
  GameFlags->SetNum(NUM_HP, 100);
  Settle();
  const Quads still = DrawQuads();
  // 99 = 4 x 24 + 3: the part cell becomes 3 wide and its rest 21 wide, at 223, reading from 187.
  GameFlags->SetNum(NUM_HP, 99);
  Run(1);
  ASSERT_EQ(hud().shake_frames, 9);
  const f32 sx = hud().shake_x, sy = hud().shake_y;
  ASSERT_TRUE(sx != 0.0f || sy != 0.0f);
  const Quads quads = DrawQuads();
  EXPECT_EQ(From(quads, "HP full"), From(still, "HP full"));
  EXPECT_EQ(From(quads, "HP part"), (Quads{{220 + sx, 8 + sy, 3, 24, 376, 208, 3, 24, 255}}));
  const Quads empty = From(quads, "HP empty");
  // 240 / 24 = 10 cells: four full, the part cell, then the rest of it plus five whole empty cells
  // make six empty quads.
  ASSERT_EQ(empty.size(), 6u);
  EXPECT_EQ(empty[0], (Quad{223 + sx, 8 + sy, 21, 24, 187, 128, 21, 24, 255}));
  const Quads stillEmpty = From(still, "HP empty");
  EXPECT_EQ(Quads(empty.begin() + 1, empty.end()), Quads(stillEmpty.begin() + 1, stillEmpty.end()));

  // On a multiple of 24 there is no partly filled cell: nothing moves.
  GameFlags->SetNum(NUM_HP, 96);
  Run(1);
  ASSERT_GT(hud().shake_frames, 0);
  const Quads whole = DrawQuads();
  Run(20);
  EXPECT_EQ(hud().shake_x, 0.0f);
  EXPECT_EQ(DrawQuads(), whole);
}

// Money and points print ones first, from x 156 leftwards in steps of 16, reading digit d at (16 x
// d, 40); negative values print as a single 0.
TEST_F(StatusHudDraw, MoneyAndPointsDigitsWithoutLeadingZeros) {
  Settle();
  const struct {
    i32 value;
    std::vector<i32> digits;  // ones first
  } cases[] = {
      {0, {0}},
      {7, {7}},
      {1234567, {7, 6, 5, 4, 3, 2, 1}},
      {INT_MAX, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}},
      {-30, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    GameFlags->SetNum(NUM_money, c.value);
    GameFlags->SetNum(NUM_exp, c.value);
    Quads money, points;
    for (const Quad& q : DrawQuads()) {
      if (q.sy == 40 && q.sw == 16 && q.sx < 160) (q.dy == 432 ? money : points).push_back(q);
    }
    ASSERT_EQ(money.size(), c.digits.size());
    ASSERT_EQ(points.size(), c.digits.size());
    for (std::size_t j = 0; j < c.digits.size(); ++j) {
      const f32 x = 156.0f - 16.0f * static_cast<f32>(j);
      const f32 sx = 16.0f * static_cast<f32>(c.digits[j]);
      EXPECT_EQ(money[j], (Quad{x, 432, 16, 16, sx, 40, 16, 16, 255}));
      EXPECT_EQ(points[j], (Quad{x, 456, 16, 16, sx, 40, 16, 16, 255}));
    }
  }
  const Quads quads = DrawQuads();
  // Both counter bars are drawn at 0.75: 255 x 0.75 = 191.
  EXPECT_EQ(From(quads, "counter bar"), (Quads{{2, 432, 208, 16, 0, 112, 208, 16, 191},
                                               {2, 456, 208, 16, 0, 112, 208, 16, 191}}));
  EXPECT_EQ(From(quads, "money name"), (Quads{{20, 432, 40, 16, 216, 40, 40, 16, 255}}));
  EXPECT_EQ(From(quads, "money unit"), (Quads{{176, 434, 24, 16, 160, 40, 24, 16, 255}}));
  EXPECT_EQ(From(quads, "points name"), (Quads{{8, 456, 64, 16, 0, 56, 64, 16, 255}}));
  EXPECT_EQ(From(quads, "points unit"), (Quads{{172, 460, 32, 16, 184, 40, 32, 16, 255}}));
}

// Twelve frames in, the panels are still sliding and the digits still dropping, each figure with
// its own offset and alpha.
TEST_F(StatusHudDraw, CounterPanelsAndDigitsSlideAndDropIn) {
  GameFlags->SetNum(NUM_money, 25);
  GameFlags->SetNum(NUM_exp, 3);
  Run(12);
  const Quads quads = DrawQuads();
  // Money: panel 12 short of its place, alpha 96; digits falling from the
  // left (ones 8 above, tens 14), alphas 160 and 80.
  EXPECT_EQ(From(quads, "money name"), (Quads{{2, 432, 40, 16, 216, 40, 40, 16, 96}}));
  EXPECT_EQ(From(quads, "digit 5"), (Quads{{140, 440, 16, 16, 80, 40, 16, 16, 160}}));
  EXPECT_EQ(From(quads, "digit 2"), (Quads{{121, 446, 16, 16, 32, 40, 16, 16, 80}}));
  // Points: 20 short, alpha 24; the one digit falls from the right, 24 above.
  EXPECT_EQ(From(quads, "points name"), (Quads{{-22, 456, 64, 16, 0, 56, 64, 16, 24}}));
  EXPECT_EQ(From(quads, "digit 3"), (Quads{{148, 480, 16, 16, 48, 40, 16, 16, 96}}));
}

TEST_F(StatusHudDraw, SaveLampSlidesInAndTurnsOver) {
  // Five frames in, the lamp panel is 7 short of its settled x of 4 and nearly transparent.
  Run(5);
  EXPECT_EQ(From(DrawQuads(), "lamp panel"), (Quads{{-3, 62, 96, 16, 256, 240, 96, 16, 12}}));
  Settle();
  Quads quads = DrawQuads();
  EXPECT_EQ(From(quads, "lamp panel"), (Quads{{4, 62, 96, 16, 256, 240, 96, 16, 192}}));
  EXPECT_EQ(From(quads, "lamp caption"), (Quads{{10, 60, 48, 16, 376, 192, 48, 16, 255}}));
  EXPECT_EQ(From(quads, "lamp on"), (Quads{{62, 60, 32, 16, 424, 192, 32, 16, 255}}));

  // With enemies in the block the lamp turns from on to off, shrinking about its middle: height 8
  // at y 64 after four frames, then the off cell at height 0, y 68, after four more.
  world().map.enemy_count = 2;
  Run(4);
  EXPECT_EQ(From(DrawQuads(), "lamp on"), (Quads{{62, 64, 32, 8, 424, 192, 32, 16, 255}}));
  Run(4);
  EXPECT_EQ(From(DrawQuads(), "lamp off"), (Quads{{62, 68, 32, 0, 456, 192, 32, 16, 255}}));
}

// The minimap: cells are 16 x 8 from (484, 384); a flag bit's index is column x 8 + row, so bit 19
// is column 2, row 3 at (516, 408).
TEST_F(StatusHudDraw, MinimapInPlace) {
  Settle();
  EXPECT_TRUE(From(DrawQuads(), "map frame").empty()) << "not without bit 80";
  GameFlags->SetBit(BIT_HAS_MINIMAP, true);
  GameFlags->SetNum(NUM_HERO_DEST_MAP, 0x4032);  // column 2, row 3
  GameFlags->SetBit(BIT_VISITED + 0, true);
  GameFlags->SetBit(BIT_VISITED + 19, true);  // (2, 3)
  GameFlags->SetBit(BIT_MAP_MARK + 19, true);
  // Bit 9 is column 1, row 1, marked but never visited: it is drawn as an unvisited cell, not a
  // marked one.
  GameFlags->SetBit(BIT_MAP_MARK + 9, true);  // marked, not visited
  GameFlags->SetNum(F_MAPST_DEST, 0x100 | 5 << 4 | 6);
  hud().Reset();
  Run(158);  // the pulse at a quarter turn: 160

  const Quads quads = DrawQuads();
  // The minimap's fade stops at 0.875.
  EXPECT_EQ(From(quads, "map frame"), (Quads{{456, 352, 184, 128, 0, 128, 184, 128, 168}}));
  Quads cells;
  for (const char* region : {"map visited", "map unvisited", "map marked"}) {
    for (const Quad& q : From(quads, region)) cells.push_back(q);
  }
  // All 64 cells of the 8 x 8 grid are drawn, whichever of the three regions each reads.
  ASSERT_EQ(cells.size(), 64u);
  // Bit 19 is both visited and marked; only cell 0 draws as visited, so a marked and visited cell
  // draws as marked.
  EXPECT_EQ(From(quads, "map visited"), (Quads{{484, 384, 16, 8, 88, 72, 16, 8, 140}}));
  EXPECT_EQ(From(quads, "map marked"), (Quads{{516, 408, 16, 8, 120, 72, 16, 8, 140}}));
  for (const Quad& q : From(quads, "map unvisited")) EXPECT_EQ(q.alpha, 140u);
  // The current-block highlight is 24 x 16, 4 pixels up and left of cell (2, 3).
  EXPECT_EQ(From(quads, "map current"), (Quads{{512, 404, 24, 16, 232, 240, 24, 16, 140}}));
  EXPECT_EQ(From(quads, "map marker"), (Quads{{576, 420, 24, 16, 232, 224, 24, 16, 223}}));

  GameFlags->SetNum(F_MAPST_DEST, 5 << 4 | 6);
  EXPECT_TRUE(From(DrawQuads(), "map marker").empty()) << "no marker without bits 8-15";
}

// The minimap's cells fly in around the current block, starting with the cells nearest it.
TEST_F(StatusHudDraw, MinimapCellsSwirlInAroundTheCurrentBlock) {
  GameFlags->SetBit(BIT_HAS_MINIMAP, true);
  EXPECT_TRUE(From(DrawQuads(), "map unvisited").empty()) << "nothing of it at 0";
  Run(1);
  // Only cells within 40 pixels of home show yet: (0..2, 0..1) and (0..1, 2).
  const Quads cells = From(DrawQuads(), "map unvisited");
  ASSERT_EQ(cells.size(), 8u);
  // The current block's cell (0, 0) is already home, 8 below its place.
  EXPECT_EQ(cells[0], (Quad{484, 392, 16, 8, 104, 72, 16, 8, 140}));
  // Its neighbour (1, 0) is 13 of its 16 pixels out, turned 372 units back.
  const i32 angle = 512 - 31 * 12;
  // The cell sits at its home x of 500 plus 13 pixels along the turned angle 512 - 372 = 140, at a
  // lower alpha than the home cell.
  EXPECT_EQ(cells[3],
            (Quad{500 + GetCos(angle) * 13, 392 + GetSin(angle) * 13, 16, 8, 104, 72, 16, 8, 94}));
}

// The boss gauge opens over 128 steps of k; boss HP 50 of 200 is a quarter of the 512-pixel gauge,
// 128 pixels, scaled by k / 128 while it opens, and the sound plays at the opening and again by k
// = 12.
TEST_F(StatusHudDraw, BossGaugeFillsAsItOpens) {
  StartSounds();
  CChara& boss = world().charas[5];
  boss.hp = 50;
  BossChara = &boss;
  GameFlags->SetNum(NUM_BOSS_MAXHP, 200);
  GameFlags->SetBit(BIT_BOSS_GAUGE, true);
  Run(1);
  EXPECT_TRUE(From(DrawQuads(), "boss track").empty()) << "alpha 0 when it opens";
  EXPECT_EQ(Played(), (std::vector<std::string>{"1a_boss_hp_up.wav"}));
  Run(1);
  DrawQuads();
  EXPECT_TRUE(Played().empty());
  Run(9);  // k = 10: slide 10, alpha 100, 10/128 of the boss's 128 pixels
  Quads quads = DrawQuads();
  EXPECT_TRUE(Played().empty());
  // The track stretches an 8-pixel cell to 458 pixels, sliding 10 and at alpha 100 for k = 10.
  EXPECT_EQ(From(quads, "boss track"), (Quads{{115, 58, 458, 8, 184, 168, 8, 8, 100}}));
  EXPECT_EQ(From(quads, "boss plate"), (Quads{{572, 48, 64, 18, 192, 158, 64, 18, 100}}));
  EXPECT_EQ(From(quads, "boss caption"), (Quads{{577, 29, 56, 16, 152, 56, 56, 16, 100}}));
  const f32 fill = 128.0f * (10.0f / 128.0f);
  // The gauge fills from its right end at 628: the empty part covers 116 up to 628 - fill.
  EXPECT_EQ(From(quads, "boss empty"), (Quads{{116, 58, 512 - fill, 8, 248, 176, 8, 8, 100}}));
  EXPECT_EQ(From(quads, "boss filled"), (Quads{{628 - fill, 58, fill, 8, 248, 184, 8, 8, 100}}));
  Run(2);  // k = 12
  DrawQuads();
  EXPECT_EQ(Played(), (std::vector<std::string>{"1a_boss_hp_up.wav"}));

  // Fully open, the fill stands at 128 pixels, the quarter of 512, and no sound plays.
  Run(200);
  quads = DrawQuads();
  EXPECT_TRUE(Played().empty()) << "quiet once full";
  EXPECT_EQ(From(quads, "boss filled"), (Quads{{500, 48, 128, 8, 248, 184, 8, 8, 255}}));

  // Closing: unscaled fill, sliding down and fading out over 26 frames.
  GameFlags->SetBit(BIT_BOSS_GAUGE, false);
  Run(11);
  quads = DrawQuads();
  EXPECT_EQ(From(quads, "boss track"), (Quads{{115, 53, 458, 8, 184, 168, 8, 8, 155}}));
  EXPECT_EQ(From(quads, "boss filled"), (Quads{{500, 53, 128, 8, 248, 184, 8, 8, 155}}));
  Run(15);
  EXPECT_EQ(From(DrawQuads(), "boss track")[0].alpha, 5u);
  Run(1);
  EXPECT_TRUE(From(DrawQuads(), "boss track").empty());
}

// Without a boss, or with a maximum of 0 or less, or HP below 0, the track still draws with a fill
// of 0; HP at or over the maximum fills all 512 pixels, including INT_MAX against a maximum of 1.
TEST_F(StatusHudDraw, BossGaugeWithoutABossOrAMaximumIsAnEmptyTrack) {
  CChara& boss = world().charas[5];
  GameFlags->SetBit(BIT_BOSS_GAUGE, true);
  Settle();
  const struct {
    const char* what;
    bool hasBoss;
    i32 hp, max;
    f32 fill;
  } cases[] = {
      {"no boss", false, 50, 200, 0},
      {"maximum 0", true, 50, 0, 0},
      {"maximum below 0", true, 50, -200, 0},
      {"HP below 0", true, -50, 200, 0},
      {"HP over the maximum fills it and no more", true, 500, 200, 512},
      {"HP that would overflow", true, INT_MAX, 1, 512},
      {"the full gauge", true, 200, 200, 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boss.hp = c.hp;
    BossChara = c.hasBoss ? &boss : nullptr;
    GameFlags->SetNum(NUM_BOSS_MAXHP, c.max);
    const Quads quads = DrawQuads();
    EXPECT_EQ(From(quads, "boss track").size(), 1u);
    EXPECT_EQ(From(quads, "boss empty"), (Quads{{116, 48, 512 - c.fill, 8, 248, 176, 8, 8, 255}}));
    EXPECT_EQ(From(quads, "boss filled"),
              (Quads{{628 - c.fill, 48, c.fill, 8, 248, 184, 8, 8, 255}}));
  }
}

// The room timer counts in 120-frame units: 1450 / 120 = 12, 119 gives 0, 840 gives 7, and
// negatives show 0.
TEST_F(StatusHudDraw, RoomTimerInUnitsOfTwoSeconds) {
  GameFlags->SetBit(BIT_ROOM_TIMER, true);
  Run(6);  // k = 5: 20 short, alpha 80
  GameFlags->SetNum(NUM_f_time, 1450);
  // The plate is still 20 short of its settled x of 492; the time set just before does not move
  // it.
  EXPECT_EQ(From(DrawQuads(), "timer plate"), (Quads{{472, 38, 84, 16, 64, 56, 84, 16, 80}}));
  Settle();
  const struct {
    i32 frames;
    Quads digits;
  } cases[] = {
      {1450, {{604, 34, 32, 40, 48, 0, 32, 40, 255}, {584, 34, 16, 40, 32, 0, 16, 40, 255}}},
      {119, {{604, 34, 32, 40, 0, 0, 32, 40, 255}}},
      {120 * 7, {{608, 34, 24, 40, 184, 0, 24, 40, 255}}},
      {-500, {{604, 34, 32, 40, 0, 0, 32, 40, 255}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    GameFlags->SetNum(NUM_f_time, c.frames);
    Quads quads = DrawQuads();
    EXPECT_EQ(From(quads, "timer plate"), (Quads{{492, 38, 84, 16, 64, 56, 84, 16, 255}}));
    Quads digits;
    for (const Quad& q : quads) {
      if (q.sy == 0 && q.sh == 40) digits.push_back(q);
    }
    EXPECT_EQ(digits, c.digits);
  }
  // The timer closes like the boss gauge: alpha 5 at 26 frames, nothing at 27.
  GameFlags->SetBit(BIT_ROOM_TIMER, false);
  Run(26);
  EXPECT_EQ(From(DrawQuads(), "timer plate")[0].alpha, 5u);
  Run(1);
  EXPECT_TRUE(From(DrawQuads(), "timer plate").empty());
}

// The clear banner's 16 pieces burst in from the left, stand, and burst out; piece 0 is checked
// against the worked positions at three timer values.
TEST_F(StatusHudDraw, ClearBannerBurstsInStandsAndBurstsOut) {
  world().map.mapflug = MAPFLUG_CLEAR;
  hud().StartBanner();
  const struct {
    i32 timer;
    Quad piece0;
  } cases[] = {
      // x' = 320 + (2.25^4 + 1.125) x -166, w' = (1.25^4 + 1) x 24, h' = 24 / 1.375.
      {75,
       {-4121.1484f - 41.296875f, 240 - 8.727273f, 82.59375f, 17.454546f, 240, 256, 24, 24, 105}},
      // x' = 320 - 1.125 x (20 / 1024 + 1) x 166.
      {40, {129.60254f - 12, 228, 24, 24, 240, 256, 24, 24, 255}},
      // x' = 320 + (2^4 + 1.125) x -166, w' = ((4/3)^4 + 1) x 24, h' = 24 / 1.125.
      {10,
       {-2522.75f - 49.925926f, 240 - 10.666667f, 99.85185f, 21.333334f, 240, 256, 24, 24, 105}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    // The timer is written directly, so each case draws one chosen moment without running frames.
    BannerTimer = c.timer;
    const auto records = DrawRecords();
    Quads pieces;
    for (const auto& r : records) {
      // The banner's pieces are the only filtered quads drawn with blend 1.
      if (r.filter == 1 && r.blend == 1) pieces.push_back(ToQuad(r));
    }
    ASSERT_EQ(pieces.size(), 16u);
    const Quad& q = pieces[0];
    EXPECT_NEAR(q.dx, c.piece0.dx, 1e-3);
    EXPECT_NEAR(q.dy, c.piece0.dy, 1e-3);
    EXPECT_NEAR(q.dw, c.piece0.dw, 1e-3);
    EXPECT_NEAR(q.dh, c.piece0.dh, 1e-3);
    EXPECT_EQ(q.sx, c.piece0.sx);
    EXPECT_EQ(q.sy, c.piece0.sy);
    EXPECT_EQ(q.sw, c.piece0.sw);
    EXPECT_EQ(q.alpha, c.piece0.alpha);
    // The last piece is an 8-pixel one from the end of the row.
    EXPECT_EQ(pieces[15].sx, 504.0f);
    EXPECT_EQ(pieces[15].sw, 8.0f);
  }
  // A timer of 0 draws no banner.
  BannerTimer = 0;
  EXPECT_TRUE(From(DrawQuads(), "clear piece 240").empty());
}

// Failure banner: each piece starts falling when the timer reaches its phase, so with phases 0, 15
// and 19 the first three pieces are at different points at the same moment.
TEST_F(StatusHudDraw, FailBannerPiecesFallInByTheirPhases) {
  world().map.mapflug = MAPFLUG_FAIL;
  hud().StartBanner();
  BannerLayout.phase[0] = 0;
  BannerLayout.phase[1] = 15;
  BannerLayout.phase[2] = 19;
  // Sets the banner timer and returns that frame's banner pieces.
  auto pieces = [&](i32 timer) {
    BannerTimer = timer;
    Quads out;
    for (const auto& r : DrawRecords()) {
      if (r.filter == 1 && r.blend == 1) out.push_back(ToQuad(r));
    }
    return out;
  };
  // Finds a piece by its x; a piece that is not drawn yields a default Quad, which the comparisons
  // below then fail.
  auto piece = [](const Quads& quads, f32 x) {
    for (const Quad& q : quads) {
      if (q.dx == x) return q;
    }
    return Quad{};
  };
  // At 60 every piece stands in its place.
  Quads quads = pieces(60);
  ASSERT_EQ(quads.size(), 16u);
  EXPECT_EQ(quads[0], (Quad{120, 228, 24, 24, 472, 144, 24, 24, 255}));
  EXPECT_EQ(quads[5], (Quad{252, 228, 32, 24, 448, 36, 32, 24, 255}));
  // At 80 piece 1 (phase 15) is still falling: p = 5, alpha 255 - 80.
  quads = pieces(80);
  EXPECT_EQ(piece(quads, 148),
            (Quad{148, 240 - 13.8310546875f, 24, 27.662109375f, 440, 68, 24, 24, 175}));
  EXPECT_EQ(piece(quads, 120), (Quad{120, 228, 24, 24, 472, 144, 24, 24, 255}));
  // At 10 the pieces stretch and fade by phase: phase 0 is gone.
  quads = pieces(10);
  // Phase 0's piece is at width 0 at timer 10.
  EXPECT_EQ(piece(quads, 120).dw, 0.0f);
  // At 10 the phase-15 piece is stretched to 144 pixels high around y 240 at alpha 125, while the
  // phase-19 piece is 48 high at 225.
  EXPECT_EQ(piece(quads, 148), (Quad{148, 240 - 72, 24, 144, 440, 68, 24, 24, 125}));
  EXPECT_EQ(piece(quads, 176), (Quad{176, 240 - 24, 24, 48, 464, 68, 24, 24, 225}));
}

// Reward rows after the clear: base 12 times factors 2, 1, 1 and 3 gives the total 72, and every
// figure stands in place.
TEST_F(StatusHudDraw, RewardRowsInPlace) {
  ClearReward = {12, 2, 1, 1, 3, 72};
  world().map.mapflug = MAPFLUG_CLEAR;
  hud().StartBanner();
  Run(200);
  const auto records = DrawRecords();
  Quads bars, rest;
  // Only quads after the first additive bar are collected, so the rest of the display stays out of
  // rest.
  bool afterBars = false;
  for (const auto& r : records) {
    if (r.blend == 2) {
      EXPECT_EQ(r.filter, 1);
      bars.push_back(ToQuad(r));
      afterBars = true;
    } else if (afterBars) {
      EXPECT_EQ(r.filter, 0);
      rest.push_back(ToQuad(r));
    }
  }
  // The heading's bar is 128 wide at 478, the six rows 200 wide at 440; each stretches the same
  // 60-pixel source.
  EXPECT_EQ(bars, (Quads{
                      {478, 302, 128, 16, 330, 284, 60, 16, 191},
                      {440, 330, 200, 16, 330, 284, 60, 16, 191},
                      {440, 354, 200, 16, 330, 284, 60, 16, 191},
                      {440, 378, 200, 16, 330, 284, 60, 16, 191},
                      {440, 402, 200, 16, 330, 284, 60, 16, 191},
                      {440, 426, 200, 16, 330, 284, 60, 16, 191},
                      {440, 458, 200, 16, 330, 284, 60, 16, 191},
                  }));
  EXPECT_EQ(rest, (Quads{
                      {494, 292, 88, 24, 240, 280, 88, 24, 255},  // heading
                      {456, 329, 64, 16, 0, 496, 64, 16, 255},    // base
                      {459, 353, 56, 16, 64, 496, 56, 16, 255},
                      {454, 377, 64, 16, 120, 496, 64, 16, 255},
                      {450, 401, 72, 16, 184, 496, 72, 16, 255},
                      {458, 425, 56, 16, 256, 496, 56, 16, 255},
                      {475, 457, 24, 16, 312, 496, 24, 16, 255},  // total
                      {590, 328, 16, 16, 32, 40, 16, 16, 255},    // base 12
                      {574, 328, 16, 16, 16, 40, 16, 16, 255},
                      {590, 352, 16, 16, 32, 40, 16, 16, 255},  // x2
                      {578, 356, 12, 12, 396, 280, 12, 12, 255},
                      {590, 376, 16, 16, 16, 40, 16, 16, 255},  // x1
                      {578, 380, 12, 12, 396, 280, 12, 12, 255},
                      {590, 400, 16, 16, 16, 40, 16, 16, 255},  // x1
                      {578, 404, 12, 12, 396, 280, 12, 12, 255},
                      {590, 424, 16, 16, 48, 40, 16, 16, 255},  // x3
                      {578, 428, 12, 12, 396, 280, 12, 12, 255},
                      {590, 456, 16, 16, 32, 40, 16, 16, 255},  // total 72
                      {574, 456, 16, 16, 112, 40, 16, 16, 255},
                  }));
}

// Reward rows mid-animation: base 5 x 2 x 2 x 2 x 1 = 40; a row timer of -1 keeps that row out
// altogether, so only four bars draw.
TEST_F(StatusHudDraw, RewardRowsSlideInAndFiguresBounce) {
  ClearReward = {5, 2, 2, 2, 1, 40};
  world().map.mapflug = MAPFLUG_CLEAR;
  hud().StartBanner();
  Run(100);
  // The rows at chosen moments: the heading coming in, the base and a
  // factor bouncing, three rows still waiting, the total coming in.
  const i32 rows[RESULT_ROW_COUNT] = {5, 25, 20, -1, -1, -1, 15};
  // The row timers are written directly, after 100 frames, so each row sits at the moment chosen
  // above.
  std::copy(std::begin(rows), std::end(rows), ResultRowTimers);
  const Quads quads = DrawQuads();
  EXPECT_EQ(From(quads, "reward bar"), (Quads{{286, 302, 384, 16, 330, 284, 60, 16, 45},
                                              {440, 330, 200, 16, 330, 284, 60, 16, 191},
                                              {440, 354, 200, 16, 330, 284, 60, 16, 180},
                                              {440, 458, 200, 16, 330, 284, 60, 16, 135}}));
  // What follows the bars: captions and figures.
  Quads rest;
  // rest starts at the quad reading the reward heading, which comes after all the bars.
  for (std::size_t i = 0; i < quads.size(); ++i) {
    if (!From({quads[i]}, "reward heading").empty()) {
      rest.assign(quads.begin() + static_cast<std::ptrdiff_t>(i), quads.end());
    }
  }
  EXPECT_EQ(From(rest, "reward heading"), (Quads{{549, 292, 88, 24, 240, 280, 88, 24, 60}}));
  EXPECT_EQ(From(rest, "reward base"), (Quads{{456, 329, 64, 16, 0, 496, 64, 16, 255}}));
  EXPECT_EQ(From(rest, "reward factor 83"), (Quads{{459, 353, 56, 16, 64, 496, 56, 16, 240}}));
  // The row with timer -1 draws no caption.
  EXPECT_TRUE(From(rest, "reward factor 84").empty());
  EXPECT_EQ(From(rest, "reward total"), (Quads{{490, 457, 24, 16, 312, 496, 24, 16, 180}}));
  // Base 05: the ones 5 frames into the high bounce, the tens 13 frames in,
  // in the low one.
  EXPECT_EQ(From(rest, "digit 5"),
            (Quads{{590, 328 + 16 * GetSin(2016), 16, 16, 80, 40, 16, 16, 255}}));
  EXPECT_EQ(From(rest, "digit 0"),
            (Quads{{574, 328 - 8 * GetSin(2784), 16, 16, 0, 40, 16, 16, 255}}));
  // Factor 2: the digit 8 frames in, the sign 16.
  EXPECT_EQ(From(rest, "digit 2"),
            (Quads{{590, 352 + 16 * GetSin(2304), 16, 16, 32, 40, 16, 16, 255}}));
  EXPECT_EQ(From(rest, "times"),
            (Quads{{578, 356 - 8 * GetSin(3072), 12, 12, 396, 280, 12, 12, 255}}));
  // Total 40: only the tens have appeared, 3 frames in.
  EXPECT_EQ(From(rest, "digit 4"),
            (Quads{{574, 456 + 16 * GetSin(1824), 16, 16, 64, 40, 16, 16, 255}}));
}

}  // namespace
}  // namespace hudtest
