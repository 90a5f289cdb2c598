// The set pieces' files in the test data set: the seven slides stored with
// LZSS, each a flat colour of its own with its number; the set pieces'
// picture, every cell a type cuts showing a colour of its own; the overlay
// area 0x50 as the game reads it.

#include "tools/lib/testdata_overlay_set_pieces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "field/map/area_file.h"
#include "field/map/map_flags.h"
#include "platform/kit_testing.h"
#include "tools/lib/pack_writer.h"

namespace {

TEST(OverlaySetPieceData, SlidesAreFlatColoursOfTheirOwnWithTheirNumbersStoredWithLzss) {
  std::vector<PackListEntry> entries;
  std::string error;
  ASSERT_TRUE(ListPack(GAME_DATA_DIR "/data1.bin", &entries, &error)) << error;
  std::set<std::string> packed;
  for (const PackListEntry& e : entries) {
    if (e.lzss) packed.insert(e.name);
  }
  std::set<u32> colours;
  for (i32 n = 0; n < OVERLAY_SLIDE_COUNT; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(
        packed.count(NormalizePackName(("chara\\Slide" + std::to_string(n) + ".bmp").c_str())));
    const Picture pic = SlidePicture(n);
    ASSERT_EQ(pic.Width(), 512);
    ASSERT_EQ(pic.Height(), 480);
    EXPECT_TRUE(colours.insert(pic.At(0, 0)).second);
    EXPECT_NE(pic.At(0, 0), 0u) << "black would be the colour key";
    EXPECT_EQ(pic.At(511, 479), pic.At(0, 0));
    // Every number has its bottom-right bar but 2, and its middle bar but 0,
    // 1 and 7.
    const u32 bottomRight = pic.At(SLIDE_NUMBER_X + 116, SLIDE_NUMBER_Y + 150);
    EXPECT_EQ(bottomRight == pic.At(0, 0), n == 2);
    const u32 middle = pic.At(SLIDE_NUMBER_X + 64, SLIDE_NUMBER_Y + 96);
    EXPECT_EQ(middle == pic.At(0, 0), n == 0 || n == 1);
  }
}

TEST(OverlaySetPieceData, EveryCellOfTheSetPiecesPictureShowsAColourOfItsOwn) {
  const Picture pic = SetPiecesPicture();
  ASSERT_EQ(pic.Width(), 512);
  ASSERT_EQ(pic.Height(), 512);
  // A point of each cell that no other cell paints over.
  const struct {
    const char* cell;
    i32 x, y;
  } points[] = {
      {"29 backdrop", 200, 400}, {"29 narrow cut", 30, 300}, {"29 piece A", 340, 400},
      {"29 piece B", 450, 100},  {"29 piece C", 340, 100},   {"29 piece D", 430, 400},
      {"29 evening", 504, 488},  {"29 night", 504, 504},     {"24 darkening", 200, 60},
      {"24 frame 0", 20, 140},   {"24 frame 5", 220, 140},   {"24 frame 6", 20, 240},
      {"24 frame 7", 60, 240},   {"24 picture", 140, 240},   {"25 band", 60, 180},
      {"17 tile", 110, 210},     {"21 glow", 136, 40},       {"30 object", 10, 30},
      {"30 glow", 22, 2},        {"31 veil", 26, 2},
  };
  std::set<u32> colours;
  for (const auto& p : points) {
    SCOPED_TRACE(p.cell);
    EXPECT_NE(pic.At(p.x, p.y), 0u);
    EXPECT_TRUE(colours.insert(pic.At(p.x, p.y)).second);
  }
}

TEST(OverlaySetPieceData, AreaFiftyShowsTheSlidesOfItsEntryAndStartsItsEvent) {
  CFileSystem::Reset();
  KitTesting::SetExeDirectory(GAME_DATA_DIR);
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", "data1.bin"));
  void* buffer = nullptr;
  u32 size = 0;
  ASSERT_TRUE(CFileSystem::LoadFile("area\\50Nwood.dat", &buffer, &size));
  AreaData area;
  ReadAreaFile(OVERLAY_AREA, static_cast<const u8*>(buffer), size, &area);
  std::free(buffer);
  EXPECT_EQ(area.effect_type, 16);
  EXPECT_EQ(area.effect_entry, static_cast<u32>(OVERLAY_ENTRY_SLOT));
  EXPECT_EQ(area.entries[OVERLAY_ENTRY_SLOT].code, OVERLAY_ENTRY_CODE);
  EXPECT_EQ(area.blocks[0].flags & MAPFLUG_START_EVENT, MAPFLUG_START_EVENT);
  for (const char* name : {"event\\stt_5000.dat", "event\\fld_5000_01.dat"}) {
    FileRecord* file = CFileSystem::OpenFile(name, true);
    EXPECT_NE(file, nullptr) << name;
    if (file) CFileSystem::CloseFile(file);
  }
  CFileSystem::Reset();
  KitTesting::SetExeDirectory(nullptr);
}

}  // namespace
