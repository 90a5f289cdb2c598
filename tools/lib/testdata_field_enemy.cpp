// The field's enemy (code 0x20): a blob that turns toward the heroine in
// eight directions and walks at her, hurts her by touch, and leaves
// experience and coins when it dies.

#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace chasm;

constexpr i32 kCell = 32;
constexpr i32 kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr i32 kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

void DrawBlob(Picture& pic, i32 x, i32 y, i32 dir, bool squashed, u32 body) {
  if (squashed) {
    pic.Ellipse(x + 2, y + 14, 28, 16, body);
  } else {
    pic.Ellipse(x + 4, y + 10, 24, 20, body);
  }
  if (dir < 0 || kDy[dir] < 0) return;  // facing away: no eyes
  const i32 ex = x + 16 + 5 * kDx[dir], ey = y + 18 + 2 * kDy[dir];
  pic.Fill(ex - 5, ey, 3, 4, 0x202020);
  pic.Fill(ex + 2, ey, 3, 4, 0x202020);
}

// Row 0: eight facings, row 1: the same squashed (second walking step),
// row 2: hurt, then dying.
Picture EnemyPicture(u32 body) {
  Picture pic(8 * kCell, 3 * kCell);
  for (i32 dir = 0; dir < 8; ++dir) {
    DrawBlob(pic, dir * kCell, 0, dir, false, body);
    DrawBlob(pic, dir * kCell, kCell, dir, true, body);
  }
  DrawBlob(pic, 0, 2 * kCell, 4, true, 0xE04040);
  DrawBlob(pic, kCell, 2 * kCell, -1, true, 0x707880);
  return pic;
}

FrameFileDesc EnemyFrames(i32 attack, const char* picture) {
  FrameFileDesc f;
  EntryHeaderDesc& h = f.header;
  // An enemy hit by the heroine's attacks, hurting her by touch, solid and
  // stopped by both collision classes.
  h.flugHit = 0x1000 | 0x40 | 0x8 | 0x20 | 0x10 | 0x2;
  h.hitrectSx = 10, h.hitrectSy = 8, h.hitrectEx = 10, h.hitrectEy = 4;
  h.hitareaCent = 10, h.hitareaSize = 12;
  h.hp = 30, h.attack = attack;
  h.weight = 0.25f;
  h.money = 12;
  f.textures[0] = picture;

  const u16 free = 1 << STOPA | 1 << MOVEA | 1 << DAMAGE | 1 << DIE | FrameDesc::MASK_MOVES;
  MotionRunDesc run;
  run.directions = 8, run.dirStepX = kCell;
  run.hotX = 16, run.hotY = 28;
  run.motion = STOPA, run.duration = 30, run.motionMask = free;
  const u16 stand = AddMotion(&f, run);
  run.motion = MOVEA, run.phases = 2, run.duration = 10, run.phaseStepY = kCell;
  AddMotion(&f, run);

  MotionRunDesc hurt;
  hurt.motion = DAMAGE, hurt.duration = 16, hurt.motionMask = 1 << DAMAGE | 1 << DIE;
  hurt.next = stand + 4;  // stands facing down; its code turns it again
  hurt.y = 2 * kCell, hurt.hotX = 16, hurt.hotY = 28;
  AddMotion(&f, hurt);
  MotionRunDesc die = hurt;
  die.motion = DIE, die.duration = 30, die.motionMask = 0, die.next = FrameDesc::NEXT_DELETE;
  die.x = kCell;
  AddMotion(&f, die);
  return f;
}

ChAsm EnemyCode() {
  ChAsm a;
  a.Op(TARGET_PLAYER);
  a.Label("chase");
  a.Op(IF_MOTION, DIE, MOTION_IS_NOT, "dying");
  a.Op(IF_MOTION, DAMAGE, MOTION_IS_NOT, "hurt");
  a.Op(DIR_TO_TARGET, V::angle, 8);
  a.Op(SET, V::direc, V::angle);
  a.Op(SET, V::speed, 256);
  a.Op(IF_MOTION, MOVEA, MOTION_IS_NOT, "walking");
  a.Op(CHANGE_MOTION, MOVEA);
  a.Label("walking");
  a.Op(WAIT, 1);
  a.Jump("chase");

  a.Label("hurt");
  a.Op(SET, V::speed, 0);
  a.Op(WAIT, 1);
  a.Jump("chase");

  // Harmless from here on; the experience is half the hp set for it.
  a.Label("dying");
  a.Op(SET, V::speed, 0);
  a.Op(SET, V::flug_hit, 0);
  a.Op(SET, V::hp, 20);
  a.Op(DROP_EXP);
  a.Op(DROP_COIN, 0);
  a.Op(STOP);
  return a;
}

}  // namespace

void AddFieldEnemyFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "frame\\Frm20Slime.dat",
                 FixtureFrameFile(EnemyFrames(4, "Slime.bmp"), "Frm20Slime.dat"));
  AddFixtureFile(items, "motion\\Mtn20Slime.dat", FixtureCode(EnemyCode(), "Mtn20Slime.dat"));
  AddFixtureFile(items, "chara\\Slime.bmp", MakeBmp(EnemyPicture(0x40B0E0)), true);
  // The fierce one: the same code in a red skin, with a bite that takes
  // more than a third of a new heroine's life.
  AddFixtureFile(items, std::string("frame\\") + FIERCE_SLIME_FRAME_FILE,
                 FixtureFrameFile(EnemyFrames(FIERCE_SLIME_ATTACK, "SlimeRed.bmp"),
                                  FIERCE_SLIME_FRAME_FILE));
  AddFixtureFile(items, "chara\\SlimeRed.bmp", MakeBmp(EnemyPicture(0xD03028)), true);
}
