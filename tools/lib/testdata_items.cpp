// The drops' picture of the test data set.

#include "tools/lib/testdata_items.h"

#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

// The glint narrows the coin as it turns edge-on and widens it back.
constexpr i32 kGlintWidth[ITEM_COIN_COLUMNS] = {16, 14, 10, 4, 10, 14, 16};

}  // namespace

// Copper, silver and gold strips, each brightening along the glint.
u32 ItemCoinColor(i32 row, i32 column) {
  static constexpr u32 kBase[ITEM_COIN_ROWS] = {0x803010, 0x606870, 0x806000};
  const u32 lift = static_cast<u32>(column) * 0x10;
  const u32 base = kBase[row];
  const u32 r = (base >> 16 & 0xFF) + lift, g = (base >> 8 & 0xFF) + lift, b = (base & 0xFF) + lift;
  return r << 16 | g << 8 | b;
}

// Green, blue and violet orbs.
u32 ItemOrbColor(i32 cell) {
  static constexpr u32 kOrbs[ITEM_ORB_CELLS] = {0x40E060, 0x40A0F0, 0xC060F0};
  return kOrbs[cell];
}

Picture ItemPicture() {
  Picture pic(ITEM_PICTURE_WIDTH, ITEM_PICTURE_HEIGHT);
  for (i32 row = 0; row < ITEM_COIN_ROWS; ++row) {
    for (i32 col = 0; col < ITEM_COIN_COLUMNS; ++col) {
      const i32 w = kGlintWidth[col];
      pic.Ellipse(col * ITEM_COIN_WIDTH + (ITEM_COIN_WIDTH - w) / 2, row * ITEM_COIN_HEIGHT + 2, w,
                  ITEM_COIN_HEIGHT - 4, ItemCoinColor(row, col));
    }
  }
  for (i32 cell = 0; cell < ITEM_ORB_CELLS; ++cell) {
    pic.Ellipse(cell * ITEM_ORB_SIZE + 2, ITEM_ORB_ROW_Y + 2, ITEM_ORB_SIZE - 4, ITEM_ORB_SIZE - 4,
                ItemOrbColor(cell));
  }
  return pic;
}

void AddItemFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "item.bmp", MakeBmp(ItemPicture()), true);
}
