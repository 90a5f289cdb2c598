#pragma once
// The list of the twelve save files as the player sees it when saving or
// loading: per slot the file number, the chapter and level and the date of
// the save, or a row saying there is no data. Each file is read once; the
// rows are worked out first (SlotRow, testable without drawing), then drawn
// as text into two 256x256 textures of six 42-pixel rows each: slot i in
// texture i / 6 at row i % 6. The status menu and the title screen show the
// same list in their own colours.

#include <array>
#include <vector>

#include "app/system_data.h"
#include "platform/kit_types.h"

class CFont;
class CTexture;

constexpr i32 SLOT_TEXTURE_COUNT = 2;
constexpr i32 SLOT_ROWS_PER_TEXTURE = 6;
constexpr i32 SLOT_ROW_HEIGHT = 42;
constexpr i32 SLOT_TEXT_MAX = 3;     // file number, chapter and level, date
constexpr i32 SLOT_TEXT_BYTES = 96;  // room for every value the file can hold

// The colours of one screen's list.
struct SlotColors {
  u32 file_number[4];  // "ファイル.." by the save's difficulty 0, 1, 2, anything else
  u32 chapter_level;
  u32 date;
  u32 no_data;       // "NO DATA"
  u32 no_data_date;  // the date row of an empty slot
};
extern const SlotColors STATUS_MENU_SLOT_COLORS;
extern const SlotColors TITLE_SLOT_COLORS;

enum SlotFont : u8 { SLOT_FONT_24 = 0, SLOT_FONT_18 = 1 };

// One text of a row: which font, where in the slot's texture, its colour.
struct SlotText {
  SlotFont font = SLOT_FONT_24;
  i32 x = 0;
  i32 y = 0;
  u32 color = 0;
  char text[SLOT_TEXT_BYTES] = {};
};

struct SlotRow {
  u8 used = 0;         // 1 when the file is a valid save
  i32 texture = 0;     // slot / 6
  i32 text_count = 0;  // 3 for a save, 2 for an empty slot
  SlotText texts[SLOT_TEXT_MAX];
};

// The numbers a row shows, as read from a save.
struct SlotValues {
  i32 difficulty = 0;  // number 16
  i32 chapter = 0;     // 17
  i32 year = 0;        // 18-22: year mod 100, month, day, hour, minute
  i32 month = 0;
  i32 day = 0;
  i32 hour = 0;
  i32 minute = 0;
  i32 max_hp = 0;   // 37
  i32 max_mp = 0;   // 39
  i32 attack = 0;   // 41
  i32 defence = 0;  // 42
};

// The level a save shows: max HP / 24 + max MP / 384 + attack level +
// defence level (integer divisions), summed in 64 bits.
i64 SlotLevel(const SlotValues& v);

// The row of a slot: a save when values is given, else the empty row.
SlotRow MakeSlotRow(i32 slot, const SlotValues* values, const SlotColors& colors);

// The row of a slot from the bytes of its file (empty when it is no save of
// the game's store).
SlotRow SlotRowFromFile(i32 slot, const std::vector<u8>& file, const SlotColors& colors);

using SlotRows = std::array<SlotRow, SAVE_SLOT_COUNT>;

// Reads the twelve save files, each once.
SlotRows ReadSlotRows(const SlotColors& colors);

// Clears both textures to transparent and draws every row's texts with the
// 24- and 18-pixel fonts.
void DrawSlotRows(const SlotRows& rows, CTexture* const textures[SLOT_TEXTURE_COUNT], CFont* font24,
                  CFont* font18);

// Reads and draws the list; used[i] := 1 for each slot holding a valid save.
void SaveSlotSummary(CTexture* const textures[SLOT_TEXTURE_COUNT], CFont* font24, CFont* font18,
                     const SlotColors& colors, u8 used[SAVE_SLOT_COUNT]);
