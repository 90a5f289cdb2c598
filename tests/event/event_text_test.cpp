// Message text in the manager's texture and on screen: the strips of a line,
// characters split across strips or past the line's end, the window's place,
// colour and font size, and numbers printed digit by digit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/chara/value_functions.h"
#include "tests/event/event_window_fixture.h"

namespace eventtest {
namespace {

using namespace evasm;

// Fixture for message text: copies the manager's text texture into texels_ so tests can tell which
// cells got ink and in what colour.
class EventText : public EventWindowTest {
 protected:
  // Texel and Inked read only this copy, so it must be taken after the frames whose drawing is
  // checked; a failed read fails the test.
  void ReadText() { ASSERT_TRUE(KitTesting::ReadTexture(m().textTexture, texels_)); }
  // Row-major with rows of 256 texels, the width Reference also creates; e.g. (12, 24) is index 24
  // * 256 + 12 = 6156.
  u32 Texel(int x, int y) const { return texels_[static_cast<size_t>(y) * 256 + x]; }
  // Texels with some coverage in columns [x0, x1) and rows [y0, y1).
  int Inked(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      // A texel counts as inked when its top byte (bits 24-31) is nonzero, whatever its colour
      // bytes hold.
      for (int x = x0; x < x1; ++x) n += (Texel(x, y) >> 24) != 0;
    }
    return n;
  }

  std::vector<u32> texels_;
};

TEST_F(EventText, A44ColumnLineFillsStripsOf20_20And4AndDropsThe45thColumn) {
  // Speed 0 shows all the text in the first frame; 45 characters against 44 columns leave the last
  // one with no place.
  Start(EvAsm().Op(TEXT_SPEED, 0.0).Text(std::string(45, 'H')).Op(STOP));
  Frame();
  EXPECT_EQ(m().column, 44);
  ReadText();
  // Texture rows of 24 pixels, columns of 12: 20 + 20 + 4 cells inked.
  for (int row = 0; row < 3; ++row) {
    // Each 24-pixel texture row holds one strip of 20 cells (240 pixels), so columns 0-19, 20-39
    // and 40-43 fall in rows 0, 1 and 2.
    const int cells = row < 2 ? 20 : 4;
    for (int c = 0; c < cells; ++c) {
      EXPECT_GT(Inked(12 * c, 12 * c + 12, 24 * row, 24 * row + 24), 0) << row << "," << c;
    }
    // The rest of the row stays blank, e.g. row 2 from x = 48 on.
    EXPECT_EQ(Inked(12 * cells, 256, 24 * row, 24 * row + 24), 0) << "row " << row;
  }
  // Nothing from y = 72 down: the 45th column did not spill into a fourth strip.
  EXPECT_EQ(Inked(0, 256, 72, 256), 0) << "the 45th column is not drawn anywhere";
}

TEST_F(EventText, AFullWidthCharacterAtARowsLastColumnShowsItsRightHalfOnTheNextRow) {
  // Columns 0-18 blank, the square at 19 and 20, an 'H' at 21.
  Start(EvAsm().Op(TEXT_SPEED, 0.0).Text(std::string(19, ' ') + "■H").Op(STOP));
  Frame();
  EXPECT_EQ(m().column, 22);
  ReadText();
  EXPECT_EQ(Inked(0, 228, 0, 24), 0);
  // More than 100 texels means a solid half, not a stray edge of a neighbour.
  EXPECT_GT(Inked(228, 240, 0, 24), 100) << "left half at the end of row 0";
  EXPECT_GT(Inked(0, 12, 24, 48), 100) << "right half at the start of row 1";
  EXPECT_GT(Inked(12, 24, 24, 48), 0) << "the H at column 21";
  EXPECT_EQ(Inked(24, 256, 24, 48), 0);
}

TEST_F(EventText, StripsStandUnderTheWindowLines) {
  Start(EvAsm().Op(WINDOW_POS, "-", "-").Text("A").Op(STOP));
  Frame();
  const std::vector<QuadRecord> quads = DrawnFrom(m().textTexture);
  // Three strips for each of three window lines.
  ASSERT_EQ(quads.size(), 9u);
  size_t i = 0;
  for (int r = 0; r < 3; ++r) {
    for (int l = 0; l < 3; ++l, ++i) {
      const QuadRecord& q = quads[i];
      SCOPED_TRACE(testing::Message() << "strip " << r << " line " << l);
      EXPECT_EQ(q.dst.x, 56.0f + 240.0f * r);
      EXPECT_EQ(q.dst.y, 356.0f + 32.0f * l);
      EXPECT_EQ(q.dst.width, 240.0f);
      EXPECT_EQ(q.dst.height, 24.0f);
      EXPECT_EQ(q.src.x, 0.0f);
      EXPECT_EQ(q.src.y, 24.0f * (r + 3 * l));
      EXPECT_EQ(q.src.width, 240.0f);
      EXPECT_EQ(q.src.height, 24.0f);
      EXPECT_EQ(q.color, 0xFFFFFFFFu);
      EXPECT_EQ(q.blend, 1);
      EXPECT_EQ(q.filter, 0);
    }
  }
}

TEST_F(EventText, FontSizeTakesEffectAtTheNextPage) {
  Start(EvAsm().Text("A").Op(FONT_SIZE, 18).Op(STOP).Op(PAGE).Text("B").Op(STOP));
  Frame();
  EXPECT_EQ(m().fontSize, 24);
  EXPECT_EQ(m().columns, 44);
  // Moves past the three-byte STOP by hand so PAGE runs and the waiting size takes effect.
  m().pc += 3;  // past the STOP
  Frame();
  EXPECT_EQ(m().fontSize, 18);
  EXPECT_EQ(CFont::GetSize(m().font), 18);
  // At size 18 a line has 58 columns and a strip 28, against 44 and 20 at size 24.
  EXPECT_EQ(m().columns, 58);
  EXPECT_EQ(m().lines, 3);
  EXPECT_EQ(m().stripColumns, 28);
  EXPECT_EQ(m().column, 1) << "B starts the new page";
  EXPECT_EQ(m().line, 0);
}

TEST_F(EventText, WindowPosTakesLowBytesOrGoesBackToItsPlace) {
  const struct {
    Arg x, y;
    f32 wantX, wantY;
  } cases[] = {
      {20, 300, 20, 44},
      {"-", 7, 20, 340},
      {0x1FF, -1, 255, 255},
  };
  for (const auto& c : cases) {
    // The first WINDOW_POS moves the window away, so each case shows what its own arguments do:
    // low bytes, e.g. 300 gives 44 and 0x1FF or -1 gives 255, and "-" for x gives 20.
    Start(EvAsm().Op(WINDOW_POS, 5, 6).Op(WINDOW_POS, c.x, c.y).Op(STOP));
    Frame();
    EXPECT_EQ(m().windowX, c.wantX);
    EXPECT_EQ(m().windowY, c.wantY);
  }
}

TEST_F(EventText, TextColorPaintsTheCharactersAfterIt) {
  Start(EvAsm()
            .Op(TEXT_SPEED, 0.0)
            .Text("■")
            .Op(TEXT_COLOR, 255, 0, 0)
            .Text("■")
            .Op(TEXT_COLOR, "-", 1, 2)
            .Text("■")
            .Op(TEXT_COLOR, 0x1FF, 0x180, -1)
            .Text("■")
            .Op(STOP));
  Frame();
  ReadText();
  // The middle of each square is fully covered: its texel is the colour.
  EXPECT_EQ(Texel(12, 12), 0xFF482808u) << "the starting colour";
  EXPECT_EQ(Texel(36, 12), 0xFFFF0000u);
  // A "-" red brings back the starting colour; the 1 and 2 after it do not show.
  EXPECT_EQ(Texel(60, 12), 0xFF482808u);
  // Low bytes of 0x1FF, 0x180 and -1: FF, 80, FF.
  EXPECT_EQ(Texel(84, 12), 0xFFFF80FFu) << "low bytes";
}

// Numbers print their full-width digits from the first that is not a
// leading zero, one digit a text tick.
class EventNumber : public EventText {
 protected:
  // The digits as the font draws them from the texture's corner.
  std::vector<u32> Reference(const char* sjis) {
    // Same size, font, size 24 and starting colour as the manager's text, so the whole texture can
    // be compared texel for texel.
    CTexture* t = CTexture::Create(256, 256, 14, 0);
    CTexture::Fill(t, 0);
    CFont* font = CFont::Create("ＭＳ ゴシック", 24, 0, 0);
    CFont::SetTarget(font, t);
    CFont::Begin(font, 1);
    CFont::DrawText(0, 0, 0xFF482808, "%s", sjis);
    CFont::End();
    ReleaseHandle(font);
    std::vector<u32> out;
    EXPECT_TRUE(KitTesting::ReadTexture(t, out));
    ReleaseHandle(t);
    return out;
  }
};

TEST_F(EventNumber, PrintsTheDigitsOneATick) {
  // Ally slot 1 points at chara 0 with pos_x 321 for selector 1; slot 2 stays empty for the
  // absent-ally case.
  world().charas[0].pos_x = 321.0f;
  AllyCharas[1] = &world().charas[0];
  const struct {
    const char* what;
    i32 money;
    Arg selector;
    i32 index;
    const char* printed;
    int frames;  // to the STOP after it, at one character a step
  } cases[] = {
      {"100: three digits in three ticks", 100, "-", NUM_money, "１００", 3},
      {"a million and more: the last six digits", 1234567, "-", NUM_money, "２３４５６７", 6},
      {"zero", 0, "-", NUM_money, "０", 1},
      {"a negative value prints a zero", -5, "-", NUM_money, "０", 1},
      {"an ally's value", 0, 1, 0x100 + VAL_pos_x, "３２１", 3},
      {"an ally who is not there reads 0", 0, 2, VAL_pos_x, "０", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameFlags->SetNum(NUM_money, c.money);
    EvAsm script;
    script.Op(NUMBER, c.selector, c.index);
    // Taken before STOP is added, so it is STOP's offset.
    const u32 stop = script.Here();
    Start(script.Op(STOP));
    EXPECT_EQ(FramesToReach(stop), c.frames);
    // A full-width digit is two bytes and two columns: "１００" is 6 bytes, column 6.
    EXPECT_EQ(m().column, 2 * static_cast<i32>(std::string(c.printed).size() / 2));
    ReadText();
    EXPECT_TRUE(texels_ == Reference(c.printed)) << "the texture holds " << c.printed;
  }
  AllyCharas[1] = nullptr;
}

TEST_F(EventNumber, WrongSelectorsAndLayoutValuesAreFatal) {
  const std::string at0 = "イベントdat event\\test.dat の 0 バイト目で、";
  const std::string number = "イベント命令NUMBERの指定キャラは、-1または、0x1～0xfの範囲です。";
  const std::string size = at0 + "FONT_SIZEの大きさは、1～128の範囲です。";
  const std::string speed = at0 + "TEXT_SPEEDの速さが、有限の数ではありません。";
  const struct {
    const char* what;
    EvAsm script;
    std::string message;
  } cases[] = {
      {"NUMBER of the party", EvAsm().Op(NUMBER, 0, 1).Op(END), number},
      {"NUMBER of FLUG", EvAsm().Op(NUMBER, FLUG, 1).Op(END), number},
      {"NUMBER of code 16", EvAsm().Op(NUMBER, 16, 1).Op(END), number},
      {"font size 0", EvAsm().Op(FONT_SIZE, 0).Op(END), size},
      {"font size 129", EvAsm().Op(FONT_SIZE, 129).Op(END), size},
      {"font size -", EvAsm().Op(FONT_SIZE, "-").Op(END), size},
      {"an endless text speed", EvAsm().Op(TEXT_SPEED, HUGE_VAL).Op(END), speed},
      {"a text speed that is no number", EvAsm().Op(TEXT_SPEED, std::nan("")).Op(END), speed},
  };
  for (const auto& c : cases) {
    Start(c.script);
    // Each listing must fail in its first step; the NUMBER message carries no byte-offset prefix.
    EXPECT_EQ(FatalText([&] { m().Step(); }), c.message) << c.what;
  }
}

}  // namespace
}  // namespace eventtest
