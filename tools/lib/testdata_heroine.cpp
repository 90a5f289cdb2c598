// The heroine's entry: her picture, her frame file (under both names the
// game picks between by the equipped sword) and her chara code, which walks
// her by the direction input and swings the sword on game button 0.

#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace chasm;

constexpr i32 kCellW = 32, kCellH = 48;
// Solid, stopped by both collision classes, hit by attacks on her side.
constexpr i32 kFlugHit = 0x2 | 0x10 | 0x20 | 0x80;
// What a slide between blocks leaves in statE; her hit flags are then
// cleared to 0x30 until her code gives them back.
constexpr i32 kArrivedStatE = 15;
constexpr u8 kEqual = 1;  // IF's comparison

// Rows of the picture: standing, two walking steps, the swing, hurt.
constexpr i32 kRowStand = 0, kRowWalk = 1, kRowSwing = 3, kRowHurt = 4;

// Unit steps of the eight facings, 0 up and then clockwise.
constexpr i32 kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr i32 kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

void DrawHeroine(Picture& pic, i32 dir, i32 row) {
  const i32 x = dir * kCellW, y = row * kCellH;
  const u32 dress = row == kRowHurt ? 0xE03030 : 0xD04880;
  // Feet: apart on the two walking steps, side by side otherwise.
  const i32 stride = row == kRowWalk ? 3 : row == kRowWalk + 1 ? -3 : 0;
  pic.Fill(x + 11, y + 40 + stride, 4, 4, 0x503020);
  pic.Fill(x + 17, y + 40 - stride, 4, 4, 0x503020);
  pic.Ellipse(x + 8, y + 18, 16, 25, dress);
  pic.Ellipse(x + 9, y + 3, 14, 15, 0xF0C8A0);
  // Hair on the back of the head, the eyes toward the facing.
  pic.Ellipse(x + 9 - 3 * kDx[dir], y + 2 - 3 * kDy[dir], 14, 10, 0xE0B030);
  const i32 ex = x + 16 + 3 * kDx[dir], ey = y + 10 + 3 * kDy[dir];
  if (kDy[dir] >= 0) {
    pic.Fill(ex - 3, ey, 2, 2, 0x202040);
    pic.Fill(ex + 1, ey, 2, 2, 0x202040);
  }
  if (row == kRowSwing) {
    for (i32 i = 6; i < 16; ++i)
      pic.Fill(x + 15 + i * kDx[dir], y + 26 + i * kDy[dir], 2, 2, 0xE0E8FF);
  }
}

Picture HeroinePicture() {
  Picture pic(8 * kCellW, 5 * kCellH);
  for (i32 dir = 0; dir < 8; ++dir) {
    for (i32 row = 0; row < 5; ++row) DrawHeroine(pic, dir, row);
  }
  return pic;
}

FrameFileDesc HeroineFrames() {
  FrameFileDesc f;
  EntryHeaderDesc& h = f.header;
  h.code = 1;
  h.flugHit = kFlugHit;
  h.hitrectSx = 8, h.hitrectSy = 6, h.hitrectEx = 8, h.hitrectEy = 2;
  h.hitareaCent = 20, h.hitareaSize = 12;
  h.weight = 0.5f;
  f.textures[0] = "Yul.bmp";

  const u16 free = 1 << STOPA | 1 << MOVEA | 1 << ACTIONA | 1 << DAMAGE | 1 << DIE;
  MotionRunDesc run;
  run.directions = 8;
  run.w = kCellW, run.h = kCellH;
  run.dirStepX = kCellW;
  run.hotX = 16, run.hotY = 44;

  // Standing: frames 0..7, so frame 2d faces exit direction d.
  run.motion = STOPA, run.duration = 60, run.motionMask = free | FrameDesc::MASK_MOVES;
  run.y = kRowStand * kCellH;
  const u16 stand = AddMotion(&f, run);
  run.motion = MOVEA, run.phases = 2, run.duration = 8, run.phaseStepY = kCellH;
  run.y = kRowWalk * kCellH;
  AddMotion(&f, run);
  // The swing: one frame a facing that lets SWORD strike, then back to standing.
  run.motion = ACTIONA, run.phases = 1, run.duration = 16, run.phaseStepY = 0;
  run.motionMask = 1 << DAMAGE | 1 << DIE, run.actionFlags = 0x4, run.se = 0x10;
  run.next = stand, run.nextStep = 1, run.y = kRowSwing * kCellH;
  AddMotion(&f, run);
  run.motion = DAMAGE, run.duration = 20, run.actionFlags = 0, run.se = 0;
  run.y = kRowHurt * kCellH;
  AddMotion(&f, run);
  MotionRunDesc die = run;
  die.motion = DIE, die.directions = 1, die.duration = 60, die.motionMask = 0;
  die.next = -1;  // lies still; the death sequence takes over
  AddMotion(&f, die);
  return f;
}

// Reads the direction and game button 0 once a frame; after a slide into
// a block she takes back her hit flags first.
ChAsm HeroineCode() {
  ChAsm a;
  a.Label("main");
  a.Op(IF, V::statE, kEqual, kArrivedStatE, "input");
  a.Op(SET, V::flug_hit, kFlugHit);
  a.Op(SET, V::statE, 0);
  a.Label("input");
  a.Op(IF_MOTION, ACTIONA, MOTION_IS_NOT, "busy");
  a.Op(IF_MOTION, DAMAGE, MOTION_IS_NOT, "busy");
  a.Op(IF_KEY, KEY_BUTTON0, KEY_PRESSED, "move");
  a.Op(SET, V::speed, 0);
  a.Op(CHANGE_MOTION, ACTIONA);
  a.Op(SWORD);
  a.Op(WAIT, 1);
  a.Jump("main");

  a.Label("move");
  a.Op(IF_KEY, KEY_DIRECTION, KEY_HELD, "idle");
  a.Op(GET_INPUT_DIR, V::angle);
  a.Op(SET, V::direc, V::angle);
  a.Op(SET, V::speed, 2 * 256);
  a.Op(IF_MOTION, MOVEA, MOTION_IS_NOT, "next");
  a.Op(CHANGE_MOTION, MOVEA);
  a.Jump("next");

  a.Label("idle");
  a.Op(SET, V::speed, 0);
  a.Op(IF_MOTION, STOPA, MOTION_IS_NOT, "next");
  a.Op(CHANGE_MOTION, STOPA);
  a.Jump("next");

  a.Label("busy");
  a.Op(SET, V::speed, 0);
  a.Label("next");
  a.Op(WAIT, 1);
  a.Jump("main");
  return a;
}

}  // namespace

void AddHeroineFiles(std::vector<PackItem>* items) {
  const std::vector<u8> frames = FixtureFrameFile(HeroineFrames(), "Frm01Yul.dat");
  AddFixtureFile(items, "frame\\Frm01Yul.dat", frames);
  // The frame file the game asks for while sword 8 is equipped.
  AddFixtureFile(items, "frame\\Frm01Yul_.dat", frames);
  AddFixtureFile(items, "motion\\Mtn01Yul.dat", FixtureCode(HeroineCode(), "Mtn01Yul.dat"));
  AddFixtureFile(items, "chara\\Yul.bmp", MakeBmp(HeroinePicture()), true);
}
