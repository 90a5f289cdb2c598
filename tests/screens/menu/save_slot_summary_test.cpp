// The save-slot list: the rows worked out from the save files (texts,
// colours, places, which slots are used) and the rows drawn into the two
// textures.

#include "screens/menu/save_slot_summary.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/flag_store.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/temp_game_folder.h"

namespace {

// One expected text of a row: its font, position, colour and string.
struct Text {
  SlotFont font;
  i32 x, y;
  u32 color;
  std::string text;
};

void ExpectTexts(const SlotRow& row, const std::vector<Text>& want, const std::string& what) {
  // The ASSERT on the count stops the test before the loop could index past the texts actually
  // made.
  ASSERT_EQ(row.text_count, static_cast<i32>(want.size())) << what;
  for (size_t k = 0; k < want.size(); ++k) {
    const SlotText& got = row.texts[k];
    EXPECT_EQ(got.font, want[k].font) << what << " text " << k;
    EXPECT_EQ(got.x, want[k].x) << what << " text " << k;
    EXPECT_EQ(got.y, want[k].y) << what << " text " << k;
    EXPECT_EQ(got.color, want[k].color) << what << " text " << k;
    EXPECT_EQ(std::string(got.text), want[k].text) << what << " text " << k;
  }
}

// Difficulty 1, chapter 3, HP 96 (4), MP 768 (2), attack 2, defence 1:
// level 9, saved at 9:05 on 3 July 2025.
SlotValues Level9() {
  SlotValues v;
  v.difficulty = 1;
  v.chapter = 3;
  v.max_hp = 96;
  v.max_mp = 768;
  v.attack = 2;
  v.defence = 1;
  v.year = 25;
  v.month = 7;
  v.day = 3;
  v.hour = 9;
  v.minute = 5;
  return v;
}

TEST(SlotRowModel, ASaveShowsFileNumberChapterLevelAndDate) {
  const SlotValues nine = Level9();
  // Slot 0 is row 0 of texture 0, so its texts sit at y 1 and y 24.
  SlotRow row = MakeSlotRow(0, &nine, STATUS_MENU_SLOT_COLORS);
  EXPECT_EQ(row.used, 1);
  EXPECT_EQ(row.texture, 0);
  ExpectTexts(row,
              {{SLOT_FONT_24, 0, 1, 0xFF163A77, "ファイル01"},
               {SLOT_FONT_24, 142, 1, 0xFF442200, "3話  Lv 9"},
               {SLOT_FONT_18, 36, 24, 0xFF663300, "25年  7月  3日  9時  5分"}},
              "level 9");

  // Level 10 loses the blank; two-digit pieces keep one blank. Slot 7 is row
  // 1 of the second texture.
  SlotValues ten = Level9();
  // One more attack point makes the level 10, and difficulty 0 changes the file number's colour.
  // Year 5 is shown as 05, while a one-digit month, day, hour or minute is padded with a blank
  // instead.
  ten.attack = 3;
  ten.difficulty = 0;
  ten.year = 5;
  ten.month = 12;
  ten.day = 31;
  ten.hour = 23;
  ten.minute = 59;
  // 7 / 6 = 1 gives the texture and 7 % 6 = 1 the row, so the texts sit at y = 42 + 1 = 43 and 42
  // + 24 = 66.
  row = MakeSlotRow(7, &ten, TITLE_SLOT_COLORS);
  EXPECT_EQ(row.texture, 1);
  ExpectTexts(row,
              {{SLOT_FONT_24, 0, 43, 0xFFB0E9B1, "ファイル08"},
               {SLOT_FONT_24, 142, 43, 0xFFFFFFFF, "3話  Lv10"},
               {SLOT_FONT_18, 36, 66, 0xFFFFFFFF, "05年 12月 31日 23時 59分"}},
              "level 10");
}

// Every value -1, as an unreadable value comes back.
SlotValues AllMinusOne() {
  SlotValues v;
  // These are all eleven fields that SaveImage writes.
  for (i32* n : {&v.difficulty, &v.chapter, &v.year, &v.month, &v.day, &v.hour, &v.minute,
                 &v.max_hp, &v.max_mp, &v.attack, &v.defence}) {
    *n = -1;
  }
  return v;
}

TEST(SlotRowModel, ValuesAreShownAsTheFileHoldsThem) {
  struct Case {
    SlotValues v;
    const char* level;
    const char* date;
  };
  const SlotValues unread = AllMinusOne();
  SlotValues huge;  // the level needs more than 32 bits
  // The fields not set here keep whatever the default-constructed SlotValues holds, and the
  // expected date shows them as zeros.
  huge.max_hp = huge.max_mp = huge.attack = huge.defence = INT_MAX;
  huge.month = 10;
  // Unread values print as -1 with the same padding, and the level with every value at -1 is -2.
  const Case cases[] = {
      {unread, "-1話  Lv -2", "-1年  -1月  -1日  -1時  -1分"},
      {huge, "0話  Lv4390038184", "00年 10月  0日  0時  0分"},
  };
  for (const Case& c : cases) {
    const SlotRow row = MakeSlotRow(11, &c.v, STATUS_MENU_SLOT_COLORS);
    ASSERT_EQ(row.text_count, 3);
    EXPECT_STREQ(row.texts[1].text, c.level);
    EXPECT_STREQ(row.texts[2].text, c.date);
  }
  // Traced: attack plus defence is 2 * INT_MAX = 4294967294; adding INT_MAX / 24 = 89478485 and
  // INT_MAX / 384 = 5592405 gives 4390038184. The same sum, max_hp / 24 + max_mp / 384 + attack +
  // defence, gives 4 + 2 + 2 + 1 = 9 for Level9 and 0 + 0 - 1 - 1 = -2 for all -1.
  EXPECT_EQ(SlotLevel(huge), 4390038184);
}

TEST(SlotRowModel, TheFileNumberTakesTheColourOfTheDifficulty) {
  struct Case {
    const SlotColors* colors;
    i32 difficulty;
    u32 color;
  };
  // Each palette has a colour for each difficulty from 0 to 3. -1 and INT_MIN take the same colour
  // as 3.
  const Case cases[] = {
      {&STATUS_MENU_SLOT_COLORS, 0, 0xFF195A19},  {&STATUS_MENU_SLOT_COLORS, 1, 0xFF163A77},
      {&STATUS_MENU_SLOT_COLORS, 2, 0xFF4B1855},  {&STATUS_MENU_SLOT_COLORS, 3, 0xFF781919},
      {&STATUS_MENU_SLOT_COLORS, -1, 0xFF781919}, {&TITLE_SLOT_COLORS, 0, 0xFFB0E9B1},
      {&TITLE_SLOT_COLORS, 1, 0xFFBDCEF5},        {&TITLE_SLOT_COLORS, 2, 0xFFE9BDF5},
      {&TITLE_SLOT_COLORS, 3, 0xFFF1B3B4},        {&TITLE_SLOT_COLORS, INT_MIN, 0xFFF1B3B4},
  };
  for (const Case& c : cases) {
    SlotValues v = Level9();
    v.difficulty = c.difficulty;
    EXPECT_EQ(MakeSlotRow(2, &v, *c.colors).texts[0].color, c.color) << c.difficulty;
  }
}

TEST(SlotRowModel, AnEmptySlotSaysNoData) {
  // Slot 5 is row 5 of texture 0: y = 42 * 5 + 1 = 211 and 42 * 5 + 24 = 234. The file number
  // gives way to a blank-padded NO DATA and the date to dashes.
  SlotRow row = MakeSlotRow(5, nullptr, STATUS_MENU_SLOT_COLORS);
  EXPECT_EQ(row.used, 0);
  EXPECT_EQ(row.texture, 0);
  ExpectTexts(row,
              {{SLOT_FONT_24, 0, 211, 0xFF442200, "       NO DATA"},
               {SLOT_FONT_18, 36, 234, 0xFF663300, "--年 --月 --日 --時 --分"}},
              "menu");
  // Slot 6 opens texture 1 at row 0, and the title palette draws both empty texts in the same
  // grey.
  row = MakeSlotRow(6, nullptr, TITLE_SLOT_COLORS);
  EXPECT_EQ(row.texture, 1);
  ExpectTexts(row,
              {{SLOT_FONT_24, 0, 1, 0xFFC0C0C0, "       NO DATA"},
               {SLOT_FONT_18, 36, 24, 0xFFC0C0C0, "--年 --月 --日 --時 --分"}},
              "title");
}

// --- Rows from the save files -------------------------------------------------

// An image of a store of the game's shape with the row's numbers.
std::vector<u8> SaveImage(const SlotValues& v, const char* id = FLAG_STORE_ID) {
  // The store gets the game's own sizes, id and version text, so its image has the shape the
  // reader expects; callers vary only the id.
  CFlagStore store(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, id,
                   GAME_VERSION_TEXT);
  // Each pair is a number index and the value stored there. These are the indices from which the
  // row's values come back.
  const i32 numbers[][2] = {{16, v.difficulty}, {17, v.chapter}, {18, v.year},   {19, v.month},
                            {20, v.day},        {21, v.hour},    {22, v.minute}, {37, v.max_hp},
                            {39, v.max_mp},     {41, v.attack},  {42, v.defence}};
  for (const auto& n : numbers) store.SetNum(n[0], n[1]);
  return store.BuildImage();
}

std::string SlotFile(i32 slot) {
  char name[32];
  // File names count slots from 1 with two digits, so slot 0 is svdata01.dat.
  std::snprintf(name, sizeof name, "SaveData\\svdata%02d.dat", slot + 1);
  return name;
}

TEST(SlotRowsFromFiles, OnlySavesHoldingAWholeImageOfTheGameCount) {
  // MakeSaveData creates the SaveData folder that the files go into.
  TempGameFolder game(false);
  game.MakeSaveData();
  const std::vector<u8> save = SaveImage(Level9());
  game.Write(SlotFile(0), save);
  // Slot 1 differs only in its id, slot 2 lacks the image's last byte and slot 8 is empty; none of
  // these count as saves.
  game.Write(SlotFile(1), SaveImage(Level9(), "OTHER_GAME"));
  game.Write(SlotFile(2), std::vector<u8>(save.begin(), save.end() - 1));
  std::vector<u8> longer = save;  // the image with more after it still counts
  longer.push_back(0);
  game.Write(SlotFile(3), longer);
  std::vector<u8> idTail = save;  // bytes after the id's terminator do not count
  std::memcpy(idTail.data() + 11, "JUNK", 4);
  game.Write(SlotFile(4), idTail);
  // slot 5: no file
  game.Write(SlotFile(6) + "\\inside", save);  // a folder in the file's place
  game.Write(SlotFile(7), SaveImage(AllMinusOne()));
  game.Write(SlotFile(8), std::vector<u8>{});
  game.Write("SaveData\\SVDATA10.DAT", save);  // found whatever the letter case
  // Slot 10 holds only the first 16 bytes, and slot 11 has no file at all.
  game.Write(SlotFile(10), std::vector<u8>(save.begin(), save.begin() + 16));  // the id alone

  // The saves among them: file number, and whether every value read -1.
  struct Saved {
    const char* file;
    bool unread;
  };
  // Slots 0, 3, 4, 7 and 9 count as saves. Slot 7 counts even though every value read -1.
  const std::map<i32, Saved> saved = {
      {0, {"ファイル01", false}},
      {3, {"ファイル04", false}},
      {4, {"ファイル05", false}},
      {7, {"ファイル08", true}},
      {9, {"ファイル10", false}},
  };
  // Each list's colours: the file number at difficulty 1 and at -1, the
  // chapter and level, the date, and the two texts of an empty slot.
  struct Palette {
    const SlotColors* colors;
    u32 file1, fileUnread, level, date, noData, noDataDate;
  };
  const Palette palettes[] = {
      {&STATUS_MENU_SLOT_COLORS, 0xFF163A77, 0xFF781919, 0xFF442200, 0xFF663300, 0xFF442200,
       0xFF663300},
      {&TITLE_SLOT_COLORS, 0xFFBDCEF5, 0xFFF1B3B4, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFC0C0C0, 0xFFC0C0C0},
  };
  for (const Palette& p : palettes) {
    // Both palettes read the same files, so the layout checks run twice and only the colours
    // differ.
    const SlotRows rows = ReadSlotRows(*p.colors);
    for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
      const std::string what = "slot " + std::to_string(i);
      // Rows go six to a texture, 42 pixels apart: slot i sits in texture i / 6 at row i % 6.
      const i32 top = 42 * (i % 6);
      const auto it = saved.find(i);
      EXPECT_EQ(rows[i].texture, i / 6) << what;
      EXPECT_EQ(rows[i].used, it != saved.end()) << what;
      if (it == saved.end()) {
        ExpectTexts(rows[i],
                    {{SLOT_FONT_24, 0, top + 1, p.noData, "       NO DATA"},
                     {SLOT_FONT_18, 36, top + 24, p.noDataDate, "--年 --月 --日 --時 --分"}},
                    what);
      } else if (it->second.unread) {
        ExpectTexts(rows[i],
                    {{SLOT_FONT_24, 0, top + 1, p.fileUnread, it->second.file},
                     {SLOT_FONT_24, 142, top + 1, p.level, "-1話  Lv -2"},
                     {SLOT_FONT_18, 36, top + 24, p.date, "-1年  -1月  -1日  -1時  -1分"}},
                    what);
      } else {
        ExpectTexts(rows[i],
                    {{SLOT_FONT_24, 0, top + 1, p.file1, it->second.file},
                     {SLOT_FONT_24, 142, top + 1, p.level, "3話  Lv 9"},
                     {SLOT_FONT_18, 36, top + 24, p.date, "25年  7月  3日  9時  5分"}},
                    what);
      }
    }
  }
}

// Without MakeSaveData there is no SaveData folder, and every row is an empty slot with its two
// texts.
TEST(SlotRowsFromFiles, WithoutASaveDataFolderEverySlotIsEmpty) {
  TempGameFolder game(false);
  for (const SlotRow& row : ReadSlotRows(STATUS_MENU_SLOT_COLORS)) {
    EXPECT_EQ(row.used, 0);
    EXPECT_EQ(row.text_count, 2);
  }
}

// --- Drawing ----------------------------------------------------------------

class SlotSummaryDraw : public drawtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    font24_ = CFont::Create("ＭＳ ゴシック", 24, 0, 0);
    font18_ = CFont::Create("ＭＳ ゴシック", 18, 0, 0);
    // Each 256 by 256 texture holds six rows of 42 pixels.
    for (CTexture*& t : textures_) t = CTexture::Create(256, 256, 14, 0);
    for (CTexture*& t : expected_) t = CTexture::Create(256, 256, 14, 0);
  }
  void TearDown() override {
    ReleaseHandle(font24_);
    ReleaseHandle(font18_);
    for (CTexture*& t : textures_) ReleaseHandle(t);
    for (CTexture*& t : expected_) ReleaseHandle(t);
    DrawTest::TearDown();
  }
  // Draws one text into the expected texture with the same font, so the comparison does not depend
  // on how the font shapes its glyphs.
  void Expect(i32 texture, CFont* font, i32 x, i32 y, u32 color, const char* text) {
    CFont::SetTarget(font, expected_[texture]);
    ASSERT_TRUE(CFont::Begin(font, 1));
    CFont::DrawText(x, y, color, "%s", text);
    CFont::End();
  }
  std::vector<u32> Texels(CTexture* t) {
    std::vector<u32> texels;
    EXPECT_TRUE(KitTesting::ReadTexture(t, texels));
    return texels;
  }
  // The RGB of every inked texel in [x0, x1) x [y0, y1); 0 when none is inked
  // and 1 when two colours meet.
  static u32 InkColor(const std::vector<u32>& texels, int x0, int x1, int y0, int y1) {
    u32 color = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // The texels are row-major with a stride of 256, the textures' width.
        const u32 t = texels[static_cast<size_t>(y) * 256 + x];
        if ((t >> 24) == 0) continue;
        if (color != 0 && color != (t & 0xFFFFFF)) return 1;
        color = t & 0xFFFFFF;
      }
    }
    return color;
  }

  TempGameFolder game_{false};
  CFont* font24_ = nullptr;
  CFont* font18_ = nullptr;
  CTexture* textures_[SLOT_TEXTURE_COUNT] = {};
  CTexture* expected_[SLOT_TEXTURE_COUNT] = {};
};

TEST_F(SlotSummaryDraw, RowsLandInTheirTextureAtTheirPlaces) {
  game_.MakeSaveData();
  game_.Write(SlotFile(0), SaveImage(Level9()));
  SlotValues ten = Level9();
  ten.difficulty = 0;
  ten.attack = 3;
  ten.year = 5;
  ten.month = 12;
  ten.day = 31;
  ten.hour = 23;
  ten.minute = 59;
  game_.Write(SlotFile(7), SaveImage(ten));
  // Opaque green here against expected textures filled with 0 means a match proves the summary
  // cleared each texture before drawing.
  for (CTexture* t : textures_) CTexture::Fill(t, 0xFF00FF00);  // cleared by the summary

  u8 used[SAVE_SLOT_COUNT];
  // 9 is neither 0 nor 1, so every entry must be overwritten to match wantUsed.
  std::memset(used, 9, sizeof used);
  SaveSlotSummary(textures_, font24_, font18_, STATUS_MENU_SLOT_COLORS, used);
  // Only slots 0 and 7 have saves.
  const u8 wantUsed[SAVE_SLOT_COUNT] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) EXPECT_EQ(used[i], wantUsed[i]) << i;

  // The same texts drawn by hand at the rows' places: 42 r + 1 and 42 r + 24.
  for (CTexture* t : expected_) CTexture::Fill(t, 0);
  for (i32 t = 0; t < 2; ++t) {
    for (i32 r = 0; r < 6; ++r) {
      // Slot 0 is texture 0 row 0. Slot 7 is texture 1 row 1, with difficulty 0's colour. Every
      // other row gets the empty-slot texts at 42 r + 1 and 42 r + 24.
      if (t == 0 && r == 0) {
        Expect(0, font24_, 0, 1, 0xFF163A77, "ファイル01");
        Expect(0, font24_, 142, 1, 0xFF442200, "3話  Lv 9");
        Expect(0, font18_, 36, 24, 0xFF663300, "25年  7月  3日  9時  5分");
      } else if (t == 1 && r == 1) {
        Expect(1, font24_, 0, 43, 0xFF195A19, "ファイル08");
        Expect(1, font24_, 142, 43, 0xFF442200, "3話  Lv10");
        Expect(1, font18_, 36, 66, 0xFF663300, "05年 12月 31日 23時 59分");
      } else {
        Expect(t, font24_, 0, 42 * r + 1, 0xFF442200, "       NO DATA");
        Expect(t, font18_, 36, 42 * r + 24, 0xFF663300, "--年 --月 --日 --時 --分");
      }
    }
  }
  for (i32 t = 0; t < 2; ++t) {
    const std::vector<u32> want = Texels(expected_[t]);
    // The font draws: the file number has ink in its own row only.
    ASSERT_NE(InkColor(want, 0, 36, t == 0 ? 1 : 43, t == 0 ? 26 : 68), 0u);
    EXPECT_TRUE(Texels(textures_[t]) == want) << "texture " << t;
  }
}

TEST_F(SlotSummaryDraw, TheTitleDrawsTheSameRowsInItsColours) {
  game_.MakeSaveData();
  game_.Write(SlotFile(0), SaveImage(Level9()));
  u8 used[SAVE_SLOT_COUNT];
  SaveSlotSummary(textures_, font24_, font18_, TITLE_SLOT_COLORS, used);
  const std::vector<u32> texels = Texels(textures_[0]);
  // Row 0 spans y 0 to 41. Its file number, level and date are checked in separate boxes, so each
  // colour is seen alone.
  EXPECT_EQ(InkColor(texels, 0, 36, 0, 42), 0xBDCEF5u);     // "ファイル01", difficulty 1
  EXPECT_EQ(InkColor(texels, 142, 256, 0, 24), 0xFFFFFFu);  // chapter and level
  EXPECT_EQ(InkColor(texels, 36, 256, 27, 42), 0xFFFFFFu);  // the date
  // Y 43 to 83 is slot 1, and the whole second texture holds slots 6 to 11, all empty, so their
  // only ink is the title's grey.
  EXPECT_EQ(InkColor(texels, 0, 256, 43, 84), 0xC0C0C0u);   // slot 1: no data
  EXPECT_EQ(InkColor(Texels(textures_[1]), 0, 256, 0, 256), 0xC0C0C0u);
}

}  // namespace
