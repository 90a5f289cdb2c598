/*
 * Builds and draws the rows of the save-slot list. ReadSlotRows reads the start of each slot's
 * file, SlotRowFromFile takes the figures from the flag image, and MakeSlotRow turns them into
 * positioned, coloured SlotText entries. A missing, short or invalid file gets the NO DATA row
 * instead. DrawSlotRows then clears the slot textures and writes every row's texts into them.
 * SaveSlotSummary runs these steps in that order and also reports which slots hold a save; the two
 * colour sets serve the status menu and the title.
 */
#include "screens/menu/save_slot_summary.h"

#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/save_file_io.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"

// The first four colours are for the file number, by difficulty 0 to 2, with the fourth used for
// any other difficulty.
const SlotColors STATUS_MENU_SLOT_COLORS = {
    {0xFF195A19, 0xFF163A77, 0xFF4B1855, 0xFF781919},
    0xFF442200,
    0xFF663300,
    0xFF442200,
    0xFF663300,
};
const SlotColors TITLE_SLOT_COLORS = {
    {0xFFB0E9B1, 0xFFBDCEF5, 0xFFE9BDF5, 0xFFF1B3B4},
    0xFFFFFFFF,
    0xFFFFFFFF,
    0xFFC0C0C0,
    0xFFC0C0C0,
};

namespace {

// Where a row's texts stand, from the top left of the slot's row.
constexpr i32 kTopLineY = 1;
constexpr i32 kDateLineY = 24;
constexpr i32 kFileNumberX = 0;
constexpr i32 kChapterLevelX = 142;
constexpr i32 kDateX = 36;
constexpr i64 kWideLevel = 10;  // from here the level loses its blank

constexpr const char* kNoDataText = "       NO DATA";
constexpr const char* kNoDataDateText = "--年 --月 --日 --時 --分";

// Several slots share one texture. The row's y is its index within that texture, so slot
// SLOT_ROWS_PER_TEXTURE + 1 lands on row 1 of texture 1, matching row.texture in MakeSlotRow.
SlotText& AddText(SlotRow& row, SlotFont font, i32 x, i32 lineY, i32 slot, u32 color) {
  SlotText& t = row.texts[row.text_count++];
  t.font = font;
  t.x = x;
  t.y = (slot % SLOT_ROWS_PER_TEXTURE) * SLOT_ROW_HEIGHT + lineY;
  t.color = color;
  return t;
}

// A date piece after the year: two blanks before a value below 10, one from
// 10 on, so that the pieces keep one width.
const char* Blanks(i32 value) { return value < 10 ? "  " : " "; }

// A negative difficulty or one of 3 and above falls back to index 3.
u32 FileNumberColor(const SlotColors& colors, i32 difficulty) {
  return difficulty >= 0 && difficulty <= 2 ? colors.file_number[difficulty]
                                            : colors.file_number[3];
}

}  // namespace

// Uses the same cell units as the HP and MP gauges, and the first cast makes the sum an i64. For
// example, max HP 240, max MP 3840, attack 5 and defence 4 give 10 + 10 + 5 + 4 = 29.
i64 SlotLevel(const SlotValues& v) {
  return static_cast<i64>(v.max_hp / 24) + v.max_mp / 384 + v.attack + v.defence;
}

SlotRow MakeSlotRow(i32 slot, const SlotValues* values, const SlotColors& colors) {
  SlotRow row;
  row.texture = slot / SLOT_ROWS_PER_TEXTURE;
  if (!values) {
    SlotText& top = AddText(row, SLOT_FONT_24, kFileNumberX, kTopLineY, slot, colors.no_data);
    std::snprintf(top.text, sizeof top.text, "%s", kNoDataText);
    SlotText& date = AddText(row, SLOT_FONT_18, kDateX, kDateLineY, slot, colors.no_data_date);
    std::snprintf(date.text, sizeof date.text, "%s", kNoDataDateText);
    return row;
  }
  const SlotValues& v = *values;
  row.used = 1;
  SlotText& file = AddText(row, SLOT_FONT_24, kFileNumberX, kTopLineY, slot,
                           FileNumberColor(colors, v.difficulty));
  std::snprintf(file.text, sizeof file.text, "ファイル%02d", slot + 1);

  SlotText& level =
      AddText(row, SLOT_FONT_24, kChapterLevelX, kTopLineY, slot, colors.chapter_level);
  const i64 lv = SlotLevel(v);
  // A one-digit level gets an extra blank, so "Lv 9" and "Lv12" keep one width.
  std::snprintf(level.text, sizeof level.text, lv < kWideLevel ? "%d話  Lv %lld" : "%d話  Lv%lld",
                v.chapter, static_cast<long long>(lv));

  SlotText& date = AddText(row, SLOT_FONT_18, kDateX, kDateLineY, slot, colors.date);
  // The year is zero-padded to two digits. Each later piece gets its blanks from Blanks: month 3
  // becomes "  3月" and month 11 becomes " 11月".
  std::snprintf(date.text, sizeof date.text, "%02d年%s%d月%s%d日%s%d時%s%d分", v.year,
                Blanks(v.month), v.month, Blanks(v.day), v.day, Blanks(v.hour), v.hour,
                Blanks(v.minute), v.minute);
  return row;
}

SlotRow SlotRowFromFile(i32 slot, const std::vector<u8>& file, const SlotColors& colors) {
  // A file that fails the image check gives the same row as an empty slot.
  if (!GameFlags->IsValidImage(file)) return MakeSlotRow(slot, nullptr, colors);
  auto num = [&](i32 index) { return GameFlags->GetNumFromImage(file, index); };
  SlotValues v;
  v.difficulty = num(NUM_difficult);
  v.chapter = num(F_scenario);
  v.max_hp = num(STAT_MAXHP);
  v.max_mp = num(STAT_MAXMP);
  v.attack = num(STAT_ATC);
  v.defence = num(STAT_COL);
  v.year = num(NUM_SAVE_YEAR);
  v.month = num(NUM_SAVE_MONTH);
  v.day = num(NUM_SAVE_DAY);
  v.hour = num(NUM_SAVE_HOUR);
  v.minute = num(NUM_SAVE_MINUTE);
  return MakeSlotRow(slot, &v, colors);
}

SlotRows ReadSlotRows(const SlotColors& colors) {
  SlotRows rows;
  std::vector<u8> file;
  for (i32 slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
    // Only the image's bytes are read; a shorter file is no save.
    file.clear();
    const std::string name = SaveFileName(slot);
    // Whatever a failed read left behind is dropped, so the image check sees an empty file.
    if (!ReadFileStart(ResolveExistingGameFile(name.c_str()), GameFlags->ImageSize(), &file)) {
      file.clear();
    }
    rows[slot] = SlotRowFromFile(slot, file, colors);
  }
  return rows;
}

void DrawSlotRows(const SlotRows& rows, CTexture* const textures[SLOT_TEXTURE_COUNT], CFont* font24,
                  CFont* font18) {
  // Every texture is cleared first, because each row only writes its own texts and old text would
  // otherwise remain.
  for (i32 t = 0; t < SLOT_TEXTURE_COUNT; ++t) CTexture::Fill(textures[t], 0);
  for (const SlotRow& row : rows) {
    for (i32 k = 0; k < row.text_count; ++k) {
      const SlotText& text = row.texts[k];
      // Any font other than SLOT_FONT_24 draws with font18.
      CFont* font = text.font == SLOT_FONT_24 ? font24 : font18;
      WriteAtlasText(textures[row.texture], font, text.x, text.y, text.color, text.text);
    }
  }
}

void SaveSlotSummary(CTexture* const textures[SLOT_TEXTURE_COUNT], CFont* font24, CFont* font18,
                     const SlotColors& colors, u8 used[SAVE_SLOT_COUNT]) {
  const SlotRows rows = ReadSlotRows(colors);
  // The caller learns which slots hold a save from the same rows that are drawn.
  for (i32 slot = 0; slot < SAVE_SLOT_COUNT; ++slot) used[slot] = rows[slot].used;
  DrawSlotRows(rows, textures, font24, font18);
}
