// The field's talking characters (codes FIELD_TALKER_CODE and
// FIELD_SHOPKEEPER_CODE): villagers who stand in the east block, turn toward
// the heroine when she talks to them and block her way like any solid body.
// Their code only waits.

#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace chasm;

constexpr i32 kCellW = 32, kCellH = 48;

// Unit steps of the eight facings, 0 up and then clockwise.
constexpr i32 kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr i32 kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

void DrawVillager(Picture& pic, i32 dir) {
  const i32 x = dir * kCellW;
  pic.Fill(x + 11, 40, 4, 4, 0x403020);  // feet
  pic.Fill(x + 17, 40, 4, 4, 0x403020);
  pic.Ellipse(x + 7, 17, 18, 26, 0x4A8A4A);  // tunic
  pic.Fill(x + 8, 30, 16, 2, 0x6A4A2A);      // belt
  pic.Ellipse(x + 9, 5, 14, 14, 0xE8C098);   // head
  pic.Ellipse(x + 5, 2, 22, 7, 0xB08A40);    // hat brim
  pic.Ellipse(x + 10, 0, 12, 6, 0xB08A40);   // hat crown
  if (kDy[dir] < 0) return;                  // facing away: no face
  const i32 ex = x + 16 + 3 * kDx[dir], ey = 11 + 2 * kDy[dir];
  pic.Fill(ex - 3, ey, 2, 2, 0x202020);
  pic.Fill(ex + 1, ey, 2, 2, 0x202020);
}

// One row: the eight facings in turn.
Picture VillagerPicture() {
  Picture pic(8 * kCellW, kCellH);
  for (i32 dir = 0; dir < 8; ++dir) DrawVillager(pic, dir);
  return pic;
}

FrameFileDesc VillagerFrames() {
  FrameFileDesc f;
  EntryHeaderDesc& h = f.header;
  // Solid, stopped by both collision classes; far too heavy for the heroine
  // to push aside.
  h.flugHit = 0x2 | 0x10 | 0x20;
  h.hitrectSx = 10, h.hitrectSy = 6, h.hitrectEx = 10, h.hitrectEy = 2;
  h.hitareaCent = 20, h.hitareaSize = 12;
  h.weight = 8.0f;
  f.textures[0] = "Villager.bmp";

  // Standing in eight facings: frames 0..7, FIELD_TALKER_FRAME faces down.
  MotionRunDesc run;
  run.motion = STOPA, run.directions = 8, run.duration = 60, run.motionMask = 1 << STOPA;
  run.w = kCellW, run.h = kCellH;
  run.dirStepX = kCellW;
  run.hotX = 16, run.hotY = 44;
  AddMotion(&f, run);
  return f;
}

// Placed characters start without a talk number: each takes his own.
ChAsm VillagerCode(i32 talkNumber) {
  ChAsm a;
  a.Op(SET, V::flug_ev, talkNumber);
  a.Label("stand");
  a.Op(WAIT, 60);
  a.Jump("stand");
  return a;
}

}  // namespace

void AddFieldTalkerFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, std::string("frame\\") + FIELD_TALKER_FRAME_FILE,
                 FixtureFrameFile(VillagerFrames(), FIELD_TALKER_FRAME_FILE));
  AddFixtureFile(items, std::string("motion\\") + FIELD_TALKER_MOTION_FILE,
                 FixtureCode(VillagerCode(FIELD_TALKER_EV), FIELD_TALKER_MOTION_FILE));
  // The shopkeeper wears the villager's figure and waits the same way.
  AddFixtureFile(items, std::string("motion\\") + FIELD_SHOPKEEPER_MOTION_FILE,
                 FixtureCode(VillagerCode(FIELD_SHOPKEEPER_EV), FIELD_SHOPKEEPER_MOTION_FILE));
  // The village's townsfolk too, each with his own talk.
  for (const VillageTalker& t : VILLAGE_TALKERS) {
    AddFixtureFile(items, std::string("motion\\") + t.motionFile,
                   FixtureCode(VillagerCode(t.talk), t.motionFile));
  }
  AddFixtureFile(items, "chara\\Villager.bmp", MakeBmp(VillagerPicture()), true);
}
