// The save-slot list over twelve valid saves: reading the rows (each file
// once), the same rows read value by value (the validity test and one read
// per number, thirteen opens a slot) for comparison, and drawing the rows'
// texts into the two textures with the 24- and 18-pixel fonts.

#include "screens/menu/save_slot_summary.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/system_data.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"

namespace {

namespace fs = std::filesystem;

// A game directory holding twelve saves, each of another difficulty,
// chapter, level and date; removed at the end.
class TwelveSaves {
 public:
  TwelveSaves() {
    std::string pattern = (fs::temp_directory_path() / "bench_slots_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; on failure dir_ stays empty, Ok() returns false, and
    // the destructor removes nothing.
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    fs::create_directory(dir_ + "/SaveData");
    // Set before any save is written and left set until the destructor, so the writes here and the
    // reads in each benchmark go through the same directory.
    KitTesting::SetExeDirectory(dir_.c_str());
    CFlagStore store(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                     GAME_VERSION_TEXT);
    // Each slot gets its own values: slot 5 has difficulty 1, chapter 6, max HP 192, max MP 1152,
    // ATC 2 and COL 1.
    for (i32 slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
      store.SetNum(NUM_difficult, slot % 4);
      store.SetNum(F_scenario, slot + 1);
      store.SetNum(STAT_MAXHP, 24 * (3 + slot));
      store.SetNum(STAT_MAXMP, 384 * (1 + slot / 2));
      store.SetNum(STAT_ATC, 1 + slot / 3);
      store.SetNum(STAT_COL, slot / 4);
      // The five numbers go, in order, to NUM_SAVE_YEAR and the four numbers after it; slot 11
      // gives month 12, day 25, hour 22 and minute 55.
      const i32 date[] = {25, 1 + slot, 3 + slot * 2, slot * 2, slot * 5};
      for (i32 k = 0; k < 5; ++k) store.SetNum(NUM_SAVE_YEAR + k, date[k]);
      // The save is called before ok_ is tested, so every slot is written even after one fails,
      // and ok_ stays false from the first failure on.
      ok_ = store.SaveFile(SaveFileName(slot).c_str()) && ok_;
    }
  }
  ~TwelveSaves() {
    KitTesting::SetExeDirectory(nullptr);
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  bool Ok() const { return ok_ && !dir_.empty(); }

 private:
  std::string dir_;
  bool ok_ = true;
};

void BM_SlotRowsRead(benchmark::State& state) {
  TwelveSaves saves;
  if (!saves.Ok()) return state.SkipWithError("no save files");
  for (auto _ : state) {
    // One call reads all the rows in each iteration, for comparison with the value-by-value loop
    // below.
    SlotRows rows = ReadSlotRows(STATUS_MENU_SLOT_COLORS);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_SlotRowsRead)->Unit(benchmark::kMicrosecond);

void BM_SlotRowsReadValueByValue(benchmark::State& state) {
  TwelveSaves saves;
  if (!saves.Ok()) return state.SkipWithError("no save files");
  // The same eleven numbers, each fetched with its own call on the file name.
  constexpr i32 kNumbers[] = {NUM_difficult, F_scenario,    STAT_MAXHP,     STAT_MAXMP,
                              STAT_ATC,      STAT_COL,      NUM_SAVE_YEAR,  NUM_SAVE_MONTH,
                              NUM_SAVE_DAY,  NUM_SAVE_HOUR, NUM_SAVE_MINUTE};
  for (auto _ : state) {
    i64 sum = 0;
    for (i32 slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
      const std::string name = SaveFileName(slot);
      // Files that fail the validity test add nothing; the sum is kept only so that the reads are
      // not optimised away.
      if (!GameFlags->IsValidFile(name.c_str())) continue;
      for (i32 n : kNumbers) sum += GameFlags->GetNumFromFile(name.c_str(), n);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SlotRowsReadValueByValue)->Unit(benchmark::kMicrosecond);

void BM_SlotRowsDraw(benchmark::State& state) {
  TwelveSaves saves;
  if (!saves.Ok()) return state.SkipWithError("no save files");
  if (!KitTesting::OpenHeadlessDevice()) return state.SkipWithError("no headless device");
  CFont* font24 = CFont::Create("ＭＳ ゴシック", 24, 0, 0);
  CFont* font18 = CFont::Create("ＭＳ ゴシック", 18, 0, 0);
  CTexture* textures[SLOT_TEXTURE_COUNT] = {CTexture::Create(256, 256, 14, 0),
                                            CTexture::Create(256, 256, 14, 0)};
  // The rows are read once, before the loop, so only the drawing into the textures is timed.
  const SlotRows rows = ReadSlotRows(STATUS_MENU_SLOT_COLORS);
  for (auto _ : state) DrawSlotRows(rows, textures, font24, font18);
  ReleaseHandle(font24);
  ReleaseHandle(font18);
  for (CTexture*& t : textures) ReleaseHandle(t);
  KitTesting::CloseHeadlessDevice();
}
BENCHMARK(BM_SlotRowsDraw)->Unit(benchmark::kMillisecond);

}  // namespace
