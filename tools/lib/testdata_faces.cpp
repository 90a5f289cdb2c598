// The face portraits of the test data set: 256x256 pictures drawn by code,
// each a head and shoulders on a plain ground with a bright band down its
// left edge. The game shows the right face as it stands and the left face
// mirrored, so the band marks the inner edge of a right face and the outer
// edge of a left one.

#include "tools/lib/testdata_faces.h"

#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSize = 256;

Picture Face(u32 ground, u32 skin, u32 hair, u32 clothes) {
  Picture pic(kSize, kSize, ground);
  pic.Ellipse(48, 176, 160, 120, clothes);  // shoulders, cut by the bottom edge
  pic.Ellipse(76, 48, 104, 136, skin);      // the face
  pic.Fill(76, 40, 104, 36, hair);
  pic.Fill(100, 104, 12, 12, 0x202020);     // eyes
  pic.Fill(144, 104, 12, 12, 0x202020);
  pic.Fill(0, 0, FACE_MARK_WIDTH, kSize, FACE_MARK_RGB);
  return pic;
}

}  // namespace

void AddFaceFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, FACE_VILLAGER_FILE, MakeBmp(Face(0x6080A0, 0xE8C8A0, 0x604020, 0x408040)),
                 true);
  AddFixtureFile(items, FACE_HEROINE_FILE, MakeBmp(Face(0xA08060, 0xF0D0B0, 0xC04040, 0x4060C0)),
                 true);
}
