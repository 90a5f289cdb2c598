// The clear-type pictures of the test data set.

#include "tools/lib/testdata_destiny.h"

#include <cstdio>

#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

// The eight pieces plus the underline's two halves.
constexpr i32 kPartCount = DESTINY_PIECE_COUNT + 2;
constexpr DestinyRect kParts[kPartCount] = {
    {0, 0, 72, 64},   {72, 0, 64, 64},   {136, 0, 52, 64},  {188, 0, 68, 64},  {0, 64, 36, 64},
    {36, 64, 76, 64}, {112, 64, 72, 64}, {184, 64, 32, 64}, {0, 128, 252, 32}, {0, 160, 252, 32},
};

}  // namespace

// There is no bounds check, so part must be 0..9.
DestinyRect DestinyPart(i32 part) { return kParts[part]; }

u32 DestinyColor(i32 picture, i32 part) {
  // Warm colours for picture 0, cool ones for picture 1; every part its own.
  const u32 level = 0x40 + static_cast<u32>(part) * 0x14;
  return picture == 0 ? 0xF00000 | level << 8 | 0x20 : 0x2000F0 | level << 8;
}

Picture DestinyPicture(i32 picture) {
  Picture pic(DESTINY_PICTURE_WIDTH, DESTINY_PICTURE_HEIGHT);
  for (i32 part = 0; part < kPartCount; ++part) {
    const DestinyRect& r = kParts[part];
    pic.Fill(r.x, r.y, r.w, r.h, DestinyColor(picture, part));
  }
  return pic;
}

void AddDestinyFiles(std::vector<PackItem>* items) {
  for (i32 n = 0; n < DESTINY_PICTURE_COUNT; ++n) {
    char name[32];
    // %02x gives the two-digit names 00 and 01.
    std::snprintf(name, sizeof name, "EvDestiny\\%02x.bmp", n);
    AddFixtureFile(items, name, MakeBmp(DestinyPicture(n)), true);
  }
}
