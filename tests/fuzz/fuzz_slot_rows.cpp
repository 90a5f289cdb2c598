// Fuzzes the save-slot rows over arbitrary save files: the input becomes one
// slot's file (as it is, or padded to a whole image and given the store's id
// so the numbers are read), and the twelve rows are read from disk and from
// the bytes alone.
//
// Every row must say "used" exactly for a valid save, carry three texts for a
// save and two otherwise, each ending inside its buffer and standing inside
// its texture, and equal the row built from reading the file value by value.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/system_data.h"
#include "platform/kit_testing.h"
#include "tests/fuzz/fuzz_save_folder.h"
#include "screens/menu/save_slot_summary.h"

namespace {

const FuzzSaveFolder& GameDir() {
  static const FuzzSaveFolder dir("fuzz_slots");
  return dir;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void WriteAll(const std::string& path, const std::vector<u8>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The row as reading the file value by value gives it.
SlotRow RowByValueReads(i32 slot, const SlotColors& colors) {
  const std::string name = SaveFileName(slot);
  if (!GameFlags->IsValidFile(name.c_str())) return MakeSlotRow(slot, nullptr, colors);
  auto num = [&](i32 index) { return GameFlags->GetNumFromFile(name.c_str(), index); };
  SlotValues v;
  v.difficulty = num(NUM_difficult);
  v.chapter = num(F_scenario);
  v.year = num(NUM_SAVE_YEAR);
  v.month = num(NUM_SAVE_MONTH);
  v.day = num(NUM_SAVE_DAY);
  v.hour = num(NUM_SAVE_HOUR);
  v.minute = num(NUM_SAVE_MINUTE);
  v.max_hp = num(STAT_MAXHP);
  v.max_mp = num(STAT_MAXMP);
  v.attack = num(STAT_ATC);
  v.defence = num(STAT_COL);
  return MakeSlotRow(slot, &v, colors);
}

bool SameRow(const SlotRow& a, const SlotRow& b) {
  if (a.used != b.used || a.texture != b.texture || a.text_count != b.text_count) return false;
  for (i32 k = 0; k < a.text_count; ++k) {
    const SlotText& x = a.texts[k];
    const SlotText& y = b.texts[k];
    if (x.font != y.font || x.x != y.x || x.y != y.y || x.color != y.color ||
        std::strcmp(x.text, y.text) != 0) {
      return false;
    }
  }
  return true;
}

void CheckRow(const SlotRow& row, i32 slot) {
  Check(row.used <= 1);
  Check(row.texture == slot / SLOT_ROWS_PER_TEXTURE);
  Check(row.text_count == (row.used ? 3 : 2));
  for (i32 k = 0; k < row.text_count; ++k) {
    const SlotText& t = row.texts[k];
    Check(std::memchr(t.text, 0, sizeof t.text) != nullptr);
    const i32 size = t.font == SLOT_FONT_24 ? 24 : 18;
    Check(t.y >= 0 && t.y + size <= 256 && t.x >= 0 && t.x < 256);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 1) return 0;
  const std::string& dir = GameDir().dir;
  const i32 slot = input[0] % SAVE_SLOT_COUNT;
  const bool asSave = input[0] & 0x10;
  const SlotColors& colors = (input[0] & 0x20) ? TITLE_SLOT_COLORS : STATUS_MENU_SLOT_COLORS;
  std::vector<u8> file(input + 1, input + size);
  if (asSave) {
    // A whole image with the store's id: the numbers come from the input.
    file.resize(GameFlags->ImageSize(), 0);
    std::memcpy(file.data(), GameFlags->id, sizeof GameFlags->id);
  }
  const std::string path =
      dir + "/SaveData/svdata" + (slot < 9 ? "0" : "") + std::to_string(slot + 1) + ".dat";
  WriteAll(path, file);

  const SlotRows rows = ReadSlotRows(colors);
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    CheckRow(rows[i], i);
    Check(SameRow(rows[i], RowByValueReads(i, colors)));
    if (i != slot) Check(!rows[i].used);
  }
  Check(rows[slot].used == (GameFlags->IsValidImage(file) ? 1 : 0));
  if (asSave) Check(rows[slot].used == 1);
  Check(SameRow(rows[slot], SlotRowFromFile(slot, file, colors)));

  unlink(path.c_str());
  return 0;
}
