// The framed windows through their commands, frame by frame in the event
// mode's runner: the message window's tiles and growing border, the
// item-name window from either side, the picture window's pieces and
// underline, the frozen field, and the commands' fatal errors.

#include <gtest/gtest.h>

#include <vector>

#include "field/chara/chara.h"
#include "tests/event/framed_window_fixture.h"
#include "tools/lib/testdata_destiny.h"

namespace windowtest {
namespace {

using namespace evasm;

// Window tile at its place with its source, alpha and turn.
Quad Tile(f32 x, f32 y, f32 sx, f32 sy, f32 sw, f32 sh, u32 alpha, i32 angle) {
  // Every window tile is a 40 by 40 quad on screen, and only its source, alpha and turn vary. A
  // negative source width or height mirrors the tile: in the open window the bottom-right corner
  // is Tile(580, 420, 256, 112, -40, -40, …), which is the top-left corner's pixels flipped both
  // ways.
  return {x, y, 40, 40, sx, sy, sw, sh, alpha, angle};
}
// Any other quad, with free size and no turn. This covers border pieces, item tiles and picture
// pieces.
Quad Piece(f32 x, f32 y, f32 w, f32 h, f32 sx, f32 sy, f32 sw, f32 sh, u32 alpha) {
  return {x, y, w, h, sx, sy, sw, sh, alpha, 0};
}

using MessageWindow = FramedWindowTest;

// Frames 1 to 24 stand on MSG_OPEN at pc 0. Frame 25 moves pc to 3, where MSG_CLOSE stands, and
// its 26 frames run to frame 50.
TEST_F(MessageWindow, OpensInTwentyFiveFramesClosesInTwentySixAndFreezesTheFieldThroughout) {
  Start(EvAsm().Op(MSG_OPEN).Op(MSG_CLOSE).Op(END));
  for (int frame = 1; frame <= 49; ++frame) {
    ASSERT_FALSE(Frame()) << "frame " << frame;
    CEventManager& m = *Manager();
    // The field is frozen in every frame of both the opening and the closing.
    EXPECT_EQ(m.drawsnap, 1) << "frame " << frame;
    EXPECT_EQ(m.windowKind, WINDOW_MESSAGE) << "frame " << frame;
    // MSG_OPEN stands for 25 frames; MSG_CLOSE starts in the frame it ends.
    EXPECT_EQ(m.pc, frame < 25 ? 0u : 3u) << "frame " << frame;
    if (frame == 1) {
      // The first frame captures the field once, with the status display dimmed. That capture is
      // what the frozen frames draw.
      EXPECT_EQ(world_->redraw_mode, 1) << "captured with the status display dimmed";
      EXPECT_EQ(m.windowX, 20.0f);
      EXPECT_EQ(m.windowY, 340.0f);
    }
    if (frame == 25) {
      // The closing takes a new capture, so redraw_mode changes from 1 to 2 in the frame MSG_CLOSE
      // starts.
      EXPECT_EQ(world_->redraw_mode, 2) << "captured again for the closing";
    }
  }
  // This is frame 50. The finished event's manager is released, so Manager() turns null.
  EXPECT_TRUE(Frame()) << "the 26th frame of the closing ends the script";
  EXPECT_EQ(Manager(), nullptr);
}

TEST_F(MessageWindow, TilesSweepInTurningAndTheBorderGrowsFromTheTopLeft) {
  // STOP keeps the window standing after its opening, so every frame up to and past the 25th can
  // be inspected.
  Start(EvAsm().Op(MSG_OPEN).Op(STOP));
  Frame();
  // Frame 1: the outer rows' left tiles (the corners) and the middle row's
  // right tile, each a twelfth lit and turned.
  ExpectQuads(WindowTiles(), {
                                 Tile(20, 340, 216, 72, 40, 40, 24, -7392),
                                 Tile(20, 420, 216, 112, 40, -40, 24, -7392),
                                 Tile(580, 380, 176, 72, 40, 40, 24, -7392),
                             });
  // The first frame's border has its top-left corner, a fifteenth of the whole top bar (584 / 15 =
  // 38.9333) and a third of the whole left side (104 / 3 = 34.6667).
  ExpectQuads(BoxBorder(), {
                               Piece(16, 336, 12, 12, 208, 112, 12, 12, 13),
                               Piece(28, 336, 38.9333f, 8, 220, 112, 4, 8, 13),
                               Piece(16, 348, 8, 34.6667f, 208, 124, 8, 4, 13),
                           });
  // Tiles lit in frame 1 now carry twice their alpha (48) and a turn 768 nearer zero (-6624). The
  // newly shown ones start at alpha 24.
  Frame();
  // Frame 2: the checkerboard, and odd columns turning the other way.
  ExpectQuads(WindowTiles(), {
                                 Tile(20, 340, 216, 72, 40, 40, 48, -6624),
                                 Tile(20, 420, 216, 112, 40, -40, 48, -6624),
                                 Tile(60, 340, 176, 72, 40, 40, 24, 7392),
                                 Tile(60, 420, 176, 72, 40, 40, 24, 7392),
                                 Tile(540, 380, 136, 72, 40, 40, 24, 7392),
                                 Tile(580, 380, 176, 72, 40, 40, 48, -6624),
                             });

  // Tiles shown and border pieces by frame: the top-right corner from frame
  // 16, the bottom-right one from frame 20.
  const struct {
    // The frame after which the counts are checked, counted from the start.
    int frame;
    // How many window tiles and border pieces that frame drew.
    std::size_t tiles, pieces;
  } rows[] = {{4, 12, 4},  {5, 15, 5},  {15, 45, 5}, {16, 45, 6},
              {17, 45, 7}, {19, 45, 7}, {20, 45, 8}};
  // Two frames have already run above, so the loop runs only the frames still missing before each
  // row.
  int at = 2;
  for (const auto& row : rows) {
    while (at < row.frame) {
      Frame();
      ++at;
    }
    EXPECT_EQ(WindowTiles().size(), row.tiles) << "frame " << row.frame;
    EXPECT_EQ(BoxBorder().size(), row.pieces) << "frame " << row.frame;
  }
  // This runs through frame 25 and into 26, past the opening's last frame.
  while (at < 26) {
    Frame();
    ++at;
  }
  // Open: every tile lit and straight, the border whole around 15 x 3 tiles.
  const std::vector<Quad> tiles = WindowTiles();
  // 15 columns by 3 rows.
  ASSERT_EQ(tiles.size(), 45u);
  for (const Quad& q : tiles)
    EXPECT_TRUE(q.alpha == 255 && q.angle == 0) << ::testing::PrintToString(q);
  // Tiles are drawn column by column, top to bottom, so indices 42 to 44 are the right column. Its
  // top tile mirrors the corner horizontally.
  EXPECT_TRUE(Near(tiles[42], Tile(580, 340, 256, 72, -40, 40, 255, 0)));
  EXPECT_TRUE(Near(tiles[44], Tile(580, 420, 256, 112, -40, -40, 255, 0)));
  // The whole border spans 600 by 120 pixels of tiles. The bars run from x 28 to 612 (584 wide)
  // and the sides from y 348 to 452 (104 tall), with mirrored corners.
  ExpectQuads(BoxBorder(), {
                               Piece(16, 336, 12, 12, 208, 112, 12, 12, 255),
                               Piece(28, 336, 584, 8, 220, 112, 4, 8, 255),
                               Piece(612, 336, 12, 12, 220, 112, -12, 12, 255),
                               Piece(16, 348, 8, 104, 208, 124, 8, 4, 255),
                               Piece(16, 452, 12, 12, 208, 124, 12, -12, 255),
                               Piece(616, 348, 8, 104, 216, 124, -8, 4, 255),
                               Piece(28, 456, 584, 8, 220, 120, 4, -8, 255),
                               Piece(612, 452, 12, 12, 220, 124, -12, -12, 255),
                           });
}

TEST_F(MessageWindow, ClosingTakesTheBorderBackAndTheTilesLeaveTheOtherWay) {
  Start(EvAsm().Op(MSG_OPEN).Op(MSG_CLOSE).Op(END));
  const struct {
    int frame;  // from the start; the closing's first frame is 25
    std::size_t tiles, pieces;
  } rows[] = {{25, 45, 7}, {28, 45, 6}, {29, 45, 5}, {44, 15, 0}, {48, 3, 0}, {49, 0, 0}};
  // No frame has run yet, unlike the opening test.
  int at = 0;
  for (const auto& row : rows) {
    while (at < row.frame) {
      Frame();
      ++at;
    }
    EXPECT_EQ(WindowTiles().size(), row.tiles) << "frame " << row.frame;
    EXPECT_EQ(BoxBorder().size(), row.pieces) << "frame " << row.frame;
    // These three mirror the first frame of the opening: there the outer rows' left ends and the
    // middle row's right end came first.
    if (row.frame == 48) {
      // The outer rows' right ends and the middle row's left end go last.
      ExpectQuads(WindowTiles(), {
                                     Tile(20, 380, 176, 72, 40, 40, 24, -7392),
                                     Tile(580, 340, 256, 72, -40, 40, 24, -7392),
                                     Tile(580, 420, 256, 112, -40, -40, 24, -7392),
                                 });
    }
  }
}

// Side 0 and side 1 open the same window from opposite ends. Each end's border pieces come first,
// and the closing takes them back from the other end.
TEST_F(FramedWindowTest, ItemNameWindowGrowsFromItsSide) {
  const struct {
    i32 side;
    std::vector<Quad> tiles, border;  // the first frame's
    std::vector<Quad> closingBorder;  // the first frame of the closing
    int frames;                       // to the end of the script
  } cases[] = {
      {0,
       {Piece(96, 60, 32, 32, 448, 0, 32, 32, 24)},
       {Piece(92, 56, 16, 16, 336, 496, 16, 16, 16), Piece(92, 72, 8, 8, 240, 144, 8, 4, 16),
        Piece(92, 80, 16, 16, 336, 512, 16, -16, 16), Piece(108, 56, 18, 8, 248, 144, 4, 8, 16),
        Piece(108, 88, 18, 8, 248, 152, 4, -8, 16)},
       {Piece(118, 56, 414, 8, 248, 144, 4, 8, 239), Piece(118, 88, 414, 8, 248, 152, 4, -8, 239),
        Piece(532, 56, 16, 16, 352, 496, -16, 16, 239), Piece(540, 72, 8, 8, 248, 144, -8, 4, 239),
        Piece(532, 80, 16, 16, 352, 512, -16, -16, 239)},
       49},
      {1,
       {Piece(448, 60, 32, 32, 480, 0, 32, 32, 24), Piece(480, 60, 32, 32, 480, 0, 32, 32, 48),
        Piece(512, 60, 32, 32, 480, 0, 32, 32, 72)},
       {Piece(514, 56, 18, 8, 252, 144, 4, 8, 16), Piece(514, 88, 18, 8, 252, 152, 4, -8, 16),
        Piece(532, 56, 16, 16, 368, 496, -16, 16, 16), Piece(540, 72, 8, 8, 248, 148, -8, 4, 16),
        Piece(532, 80, 16, 16, 368, 512, -16, -16, 16)},
       {Piece(92, 56, 16, 16, 352, 496, 16, 16, 239), Piece(92, 72, 8, 8, 240, 148, 8, 4, 239),
        Piece(92, 80, 16, 16, 352, 512, 16, -16, 239), Piece(108, 56, 414, 8, 252, 144, 4, 8, 239),
        Piece(108, 88, 414, 8, 252, 152, 4, -8, 239)},
       47},
  };
  // Turns of the first frame: a twelfth less than the start, alternating.
  const i32 turn[2][3] = {{-8192, 0, 0}, {8192, -8192, 8192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    // Each case starts a fresh script. The previous case's script ran to its END, so no event is
    // left standing.
    Start(EvAsm().Op(ITEMNAME_OPEN, c.side).Op(ITEMNAME_CLOSE).Op(END));
    Frame();
    // The item-name window stands at (84, 49) whichever side it opens from.
    EXPECT_EQ(Manager()->windowX, 84.0f);
    EXPECT_EQ(Manager()->windowY, 49.0f);
    // Unlike the message window, this window draws over the live field rather than a capture.
    EXPECT_EQ(Manager()->drawsnap, 0) << "the field stays live";
    std::vector<Quad> tiles = c.tiles;
    // The case tables give angle 0, so the first frame's turns are filled in here. Side 1 shows
    // three tiles at alphas 24, 48 and 72.
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i].angle = turn[c.side][i];
    ExpectQuads(ItemTiles(), tiles);
    ExpectQuads(ItemBorder(), c.border);
    // Side 0 animates her once more a frame besides the field's own tick.
    const i16 ticks = Heroine().frame_time;
    Frame();
    EXPECT_EQ(Heroine().frame_time - ticks, c.side == 0 ? 2 : 1);
    int frame = 2;
    // Frames 3 to 24 run here. After them the script stands on ITEMNAME_CLOSE at pc 7.
    for (; frame < 24; ++frame) EXPECT_FALSE(Frame());
    EXPECT_EQ(Manager()->pc, 7u) << "open after 24 frames";
    for (const Quad& q : ItemTiles()) EXPECT_TRUE(q.alpha == 255 && q.angle == 0);
    // The whole item border has eight pieces.
    EXPECT_EQ(ItemBorder().size(), 8u);
    // The 25th frame is the closing's first, where the border is drawn at alpha 239.
    Frame();
    ++frame;
    ExpectQuads(ItemBorder(), c.closingBorder);
    while (!Frame() && frame < 100) ++frame;
    EXPECT_EQ(frame + 1, c.frames);
  }
}

using PictureWindow = FramedWindowTest;

TEST_F(PictureWindow, PiecesComeInAfterTheTopRowAndFlattenIntoOneLineWithItsUnderline) {
  // She is set walking so the test can see PICTURE stop her in its first frame.
  Heroine().ChangeMotion(MOVEA, 1);
  Start(EvAsm().Op(PICTURE).Op(END));
  Frame();
  CEventManager& m = *Manager();
  EXPECT_EQ(Heroine().motion, STOPA) << "she stands at once";
  EXPECT_EQ(m.windowKind, WINDOW_PICTURE);
  EXPECT_EQ(m.drawsnap, 1);
  EXPECT_EQ(world_->redraw_mode, 0) << "captured without the status display";

  int at = 1;
  // at holds the number of frames already run. runTo(n) runs frames until n have run.
  auto runTo = [&](int frame) {
    for (; at < frame; ++at) Frame();
  };
  runTo(15);
  EXPECT_TRUE(DrawnFrom(m.pictureTexture).empty());
  runTo(16);
  // The top row's last tile is past 95: the first piece, twice its size
  // less a step.
  ExpectQuads(DrawnFrom(m.pictureTexture),
              {Piece(50.7f, 194.4f, 138.6f, 123.2f, 0, 0, 72, 64, 48)});

  runTo(25);
  // 13 x 2 tiles of the checkerboard at (60, 216) in a border 504 by 64.
  const std::vector<Quad> tiles = WindowTiles();
  ASSERT_EQ(tiles.size(), 26u);
  // 13 columns from x 60 to 540 and two rows at y 216 and 256. The border is 504 wide (13 × 40 −
  // 16) and 64 tall (80 − 16).
  EXPECT_TRUE(Near(tiles[0], Tile(60, 216, 136, 72, 40, 40, 255, 0)));
  EXPECT_TRUE(Near(tiles[25], Tile(540, 256, 176, 72, 40, 40, 255, 0)));
  ExpectQuads(BoxBorder(), {
                               Piece(56, 212, 12, 12, 208, 112, 12, 12, 255),
                               Piece(68, 212, 504, 8, 220, 112, 4, 8, 255),
                               Piece(572, 212, 12, 12, 220, 112, -12, 12, 255),
                               Piece(56, 224, 8, 64, 208, 124, 8, 4, 255),
                               Piece(56, 288, 12, 12, 208, 124, 12, -12, 255),
                               Piece(576, 224, 8, 64, 216, 124, -8, 4, 255),
                               Piece(68, 292, 504, 8, 220, 120, 4, -8, 255),
                               Piece(572, 288, 12, 12, 220, 124, -12, -12, 255),
                           });

  runTo(67);
  // At frame 67 the eight picture pieces show alone.
  EXPECT_EQ(DrawnFrom(m.pictureTexture).size(), 8u) << "no underline yet";
  runTo(68);
  // The first height step starts the underline: two halves meeting at 320.
  std::vector<Quad> drawn = DrawnFrom(m.pictureTexture);
  ASSERT_EQ(drawn.size(), 10u);
  EXPECT_EQ(drawn[0].dh, 56.0f);
  EXPECT_EQ(drawn[0].alpha, 160u) << "dimmed while flattening";
  // The underline's left half ends at 320 (−625 + 945) and the right half starts there. Each is
  // 945 wide, 3.75 times its 252-pixel source.
  EXPECT_TRUE(Near(drawn[8], Piece(-625, 256, 945, 32, 0, 128, 252, 32, 32)));
  EXPECT_TRUE(Near(drawn[9], Piece(320, 256, 945, 32, 0, 160, 252, 32, 32)));

  runTo(73);
  // The script still stands on PICTURE, at pc 0.
  EXPECT_EQ(m.pc, 0u) << "the picture stands until a key";
  // At scale 1 the pieces lie edge to edge from x 84 to 556 at y 224.
  drawn = DrawnFrom(m.pictureTexture);
  ASSERT_EQ(drawn.size(), 10u);
  // The two underline halves are dropped to compare only the eight pieces. Their widths add up to
  // 472, the span from 84 to 556.
  drawn.resize(8);
  ExpectQuads(drawn, {
                         Piece(84, 224, 72, 24, 0, 0, 72, 64, 160),
                         Piece(156, 224, 64, 24, 72, 0, 64, 64, 160),
                         Piece(220, 224, 52, 24, 136, 0, 52, 64, 160),
                         Piece(272, 224, 68, 24, 188, 0, 68, 64, 160),
                         Piece(340, 224, 36, 24, 0, 64, 36, 64, 160),
                         Piece(376, 224, 76, 24, 36, 64, 76, 64, 160),
                         Piece(452, 224, 72, 24, 112, 64, 72, 64, 160),
                         Piece(524, 224, 32, 24, 184, 64, 32, 64, 160),
                     });
  runTo(80);
  // The underline has finished growing in: whole alpha, 252 pixels a half.
  drawn = DrawnFrom(m.pictureTexture);
  ASSERT_EQ(drawn.size(), 10u);
  // The halves now keep their 252-pixel source width and meet at 320. The pieces stay at x 84.
  EXPECT_TRUE(Near(drawn[8], Piece(68, 256, 252, 32, 0, 128, 252, 32, 255)));
  EXPECT_TRUE(Near(drawn[9], Piece(320, 256, 252, 32, 0, 160, 252, 32, 255)));
  EXPECT_EQ(drawn[0].dx, 84.0f);
  runTo(200);
  EXPECT_EQ(m.windowKind, WINDOW_PICTURE) << "still shown without a key";
  // The window keeps standing, in picture phase 1, for as long as no key is pressed.
  EXPECT_EQ(m.progress.picturePhase, 1);
}

TEST_F(PictureWindow, TakesThePictureOfTheBlocksClearType) {
  for (u8 type : {0, 1}) {
    // The clear type of the current block chooses which EvDestiny picture is taken.
    world_->map.CurrentBlock().clear_type = type;
    Start(EvAsm().Op(PICTURE).Op(STOP));
    Frame();
    std::vector<u32> picture;
    ASSERT_TRUE(KitTesting::ReadTexture(Manager()->pictureTexture, picture));
    // Only the colour is compared. The mask drops the top byte, the alpha.
    EXPECT_EQ(picture[0] & 0xFFFFFF, DestinyColor(type, 0)) << "EvDestiny\\0" << int(type);
    // The event and its request are dropped so that the next type starts its own PICTURE.
    world_->hud.event.Reset();
    ClearModeRequests();
  }
}

TEST_F(FramedWindowTest, WindowCommandsWithoutTheHeroineLeaveHerAlone) {
  // With the heroine deleted, the window commands find no live character to stop or animate.
  Heroine().Delete();
  ASSERT_FALSE(Heroine().IsLive());
  Start(EvAsm().Op(ITEMNAME_OPEN, 0).Op(ITEMNAME_CLOSE).Op(PICTURE).Op(STOP));
  // Sixty frames cover the item name's opening and closing and the picture's start without a fatal
  // error.
  EXPECT_EQ(FatalOfFrames(60), "");
  EXPECT_EQ(Manager()->windowKind, WINDOW_PICTURE);
}

// Each case pairs a script with the fatal message its frames must throw. After the error the
// event's manager must be gone.
TEST_F(FramedWindowTest, ASecondWindowOrAMissingOneIsFatal) {
  const struct {
    const char* what;
    EvAsm script;
    const char* message;
  } cases[] = {
      {"message window twice", EvAsm().Op(MSG_OPEN).Op(MSG_OPEN).Op(END),
       "イベント実行時、2重にメッセージウインドウを表示させようとしました。"},
      {"message window over the item name", EvAsm().Op(ITEMNAME_OPEN, 0).Op(MSG_OPEN).Op(END),
       "イベント実行時、2重にメッセージウインドウを表示させようとしました。"},
      {"closing no message window", EvAsm().Op(MSG_CLOSE).Op(END),
       "イベント実行時、メッセージウインドウが消えているのに、さらに消そうとしました。"},
      {"item name over the message window", EvAsm().Op(MSG_OPEN).Op(ITEMNAME_OPEN, 1).Op(END),
       "イベント実行時、2重にアイテム名ウインドウを表示させようとしました。"},
      {"closing no item name", EvAsm().Op(ITEMNAME_CLOSE).Op(END),
       "イベント実行時、アイテム名ウインドウが消えているのに、さらに消そうとしました。"},
      {"picture over the message window", EvAsm().Op(MSG_OPEN).Op(PICTURE).Op(END),
       "イベント実行時、2重にウインドウを表示させようとしました。"},
      {"picture over the item name", EvAsm().Op(ITEMNAME_OPEN, 0).Op(PICTURE).Op(END),
       "イベント実行時、2重にウインドウを表示させようとしました。"},
  };
  for (const auto& c : cases) {
    // The previous case's fatal error has already released its manager, so each Start begins a
    // fresh event.
    Start(c.script);
    EXPECT_EQ(FatalOfFrames(), c.message) << c.what;
    EXPECT_EQ(Manager(), nullptr) << c.what;
    // This clears the mode request the case left behind, so the next case's Start is the only one
    // pending.
    ClearModeRequests();
  }
}

}  // namespace
}  // namespace windowtest
