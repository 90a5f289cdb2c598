// Records: set-up from a template or a snapshot, deletion, animation through
// frames, the first tick's shot, motion changes that keep the facing and
// turning directional frames.

#include "field/chara/value_functions.h"
#include "tests/field/chara/chara_fixture.h"

namespace {

using namespace charatest;

constexpr u8 kCode = 0x40;
constexpr u8 kEnemyHit = 0x30;

class CharaRecords : public CharaTest {};

TEST_F(CharaRecords, FramesAdvanceAfterTheirDurationAndTheLastDeletes) {
  FrameFileDesc file;
  file.header.flugHit = FLUG_HIT_ENEMY | kEnemyHit;
  file.frames = {Frame(STOPA, 1, 2), Frame(MOVEA, 2, 0), Frame(DIE, FrameDesc::NEXT_DELETE, 3)};
  Entry(kCode, 5, file);
  CChara* c = Make(kCode);
  EXPECT_EQ(world().map.enemy_count, 1);
  EXPECT_EQ(c->fresh, 1);

  // (frame, time) after each tick: a frame of duration 0 lasts one tick.
  const std::pair<int, int> steps[] = {{0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
  for (auto [frame, time] : steps) {
    c->Animate(1);
    EXPECT_EQ(c->frame_num, frame);
    EXPECT_EQ(c->frame_time, time);
  }
  EXPECT_EQ(c->motion, DIE);
  c->Animate(1);
  EXPECT_FALSE(c->IsLive());
  EXPECT_EQ(world().map.enemy_count, 0);
}

TEST_F(CharaRecords, InvulnerabilityCountsDownOnlyWhenAsked) {
  Entry(kCode, 5);
  CChara* c = Make(kCode);
  c->flug_invi = 2;
  c->Animate(0);
  EXPECT_EQ(c->flug_invi, 2);
  c->Animate(1);
  c->Animate(1);
  c->Animate(1);
  EXPECT_EQ(c->flug_invi, 0);
}

// A character's frame spawns its shot on the frame's first tick; shots
// themselves spawn nothing.
TEST_F(CharaRecords, FirstTickSpawnsTheFramesShot) {
  FrameFileDesc shots;
  FrameDesc shotFrame = Frame();
  shotFrame.shotFrame = 1;  // would spawn again if shots spawned
  shots.frames = {Frame(), shotFrame};
  chasm::ChAsm shotCode;
  shotCode.Op(chasm::NOP).Op(chasm::NOP).Op(chasm::STOP);
  Entry(CODE_SHOT, 0, shots, shotCode);

  FrameFileDesc file;
  FrameDesc f = Frame(STOPA, 0, 2);
  f.shotFrame = 1;
  f.shotCodeStart = 3;
  file.frames = {f};
  file.header.hitareaCent = 20.0f;
  Entry(kCode, 5, file);
  CChara* c = Make(kCode);
  c->direc = 512;

  c->Animate(1);
  const CChara& shot = world().shots[0];
  ASSERT_TRUE(shot.IsLive());
  EXPECT_EQ(shot.kind, KIND_SHOT);
  EXPECT_EQ(shot.frame_num, 1);
  EXPECT_EQ(shot.pc, 3u);
  EXPECT_EQ(shot.target, c);
  EXPECT_EQ(shot.pos_x, 100.0f);
  EXPECT_EQ(shot.pos_y, 180.0f);  // the parent's hit-circle centre
  EXPECT_EQ(shot.direc, 512u);
  EXPECT_EQ(shot.wide_x, 1.0f);
  EXPECT_FALSE(world().shots[1].IsLive());

  c->Animate(1);  // not a first tick
  EXPECT_FALSE(world().shots[1].IsLive());
  world().shots[0].Animate(1);
  EXPECT_FALSE(world().shots[1].IsLive());
  c->Animate(1);  // the frame starts over: a second shot
  EXPECT_TRUE(world().shots[1].IsLive());
}

// A motion change keeps the facing across motions of different direction
// counts: direction 3 of 8 becomes 1 of 4.
TEST_F(CharaRecords, MotionChangeKeepsTheFacing) {
  FrameFileDesc file;
  const u16 allowMoveA = 1u << MOVEA;
  AddRun(&file, STOPA, 8, 1, FrameDesc::MASK_DIRECTIONAL | allowMoveA);  // 0..7
  AddRun(&file, MOVEA, 4, 2, FrameDesc::MASK_DIRECTIONAL);               // 8..15
  file.frames.push_back(Frame(STOPB, 16, 10, allowMoveA));               // 16: no directions
  file.frames.back().direcMax = 0;
  file.header.motionFrame[STOPB] = 16;
  Entry(kCode, 5, file);
  CChara* c = Make(kCode, 3);
  c->frame_time = 4;

  c->ChangeMotion(MOVEA, 0);
  EXPECT_EQ(c->frame_num, 8 + 1 * 2);
  EXPECT_EQ(c->motion, MOVEA);
  EXPECT_EQ(c->frame_time, 0);

  c->ChangeMotion(STOPA, 0);  // MOVEA frames allow nothing
  EXPECT_EQ(c->frame_num, 10);
  c->ChangeMotion(STOPA, 1);  // forced: direction 1 of 4 is 2 of 8
  EXPECT_EQ(c->frame_num, 2);

  c->ChangeMotion(STOPB, 1);
  c->ChangeMotion(MOVEA, 0);  // a frame without directions starts the motion at its head
  EXPECT_EQ(c->frame_num, 8);

  EXPECT_FALSE(FatalText([&] { c->ChangeMotion(12, 1); }).empty());
  c->frame_die = 900;  // a motion whose first frame the entry does not hold
  EXPECT_FALSE(FatalText([&] { c->ChangeMotion(DIE, 1); }).empty());
}

TEST_F(CharaRecords, DirectionalFramesTurnToTheFacing) {
  FrameFileDesc file;
  AddRun(&file, STOPA, 8, 1, FrameDesc::MASK_DIRECTIONAL);  // 0..7
  AddRun(&file, MOVEA, 4, 2, FrameDesc::MASK_DIRECTIONAL);  // 8..15
  file.frames.push_back(Frame(STOPB, 16));                  // 16: plain
  Entry(kCode, 5, file);
  CChara* c = Make(kCode, 8 + 1 * 2 + 1);  // MOVEA, direction 1, phase 1
  c->frame_time = 5;
  c->direc = 1024 - 100;  // down, within half a step
  c->UpdateDirFrame();
  EXPECT_EQ(c->frame_num, 8 + 2 * 2 + 1);
  EXPECT_EQ(c->frame_time, 5);  // the timer runs on

  // The standing frame that faces the same way: 7 of 8 for just left of up.
  c->direc = 2048 - 200;
  EXPECT_EQ(c->GetDirFrame(), 7);
  c->direc = 2048 - 100;  // rounds to straight up
  EXPECT_EQ(c->GetDirFrame(), 0);

  c->SetFrame(16, 1);
  c->UpdateDirFrame();
  EXPECT_EQ(c->frame_num, 16);
}

TEST_F(CharaRecords, SetupTakesTheFacingFromTheFrame) {
  FrameFileDesc file;
  AddRun(&file, STOPA, 8, 1, FrameDesc::MASK_DIRECTIONAL);
  file.frames.push_back(Frame());
  file.frames.back().direcMax = 0;
  Entry(kCode, 5, file);
  CChara* c = Make(kCode, 3);
  EXPECT_EQ(c->direc, 768u);
  EXPECT_EQ(c->wide_x, 1.0f);
  EXPECT_EQ(c->rand_max, 8);
  EXPECT_EQ(c->trans, 255);
  EXPECT_EQ(c->motion, STOPA);
  const std::string text = FatalText([&] { world().CreateChara(kCode, 8, 0, 0, 0, nullptr, 0); });
  EXPECT_TRUE(Mentions(text, "direc_max")) << text;
}

TEST_F(CharaRecords, SetupVelocityFromAngleOrKept) {
  Entry(kCode, 5);
  CChara tmpl;
  tmpl.entry_slot = 5;
  tmpl.stay = kCode;
  tmpl.direc = 7;
  tmpl.angle = 512;
  tmpl.speed = 2.0f;
  tmpl.move_x = 9.0f;
  CChara& a = world().charas[10];
  a.Setup(&tmpl, 0);
  EXPECT_EQ(a.move_x, 2.0f);
  EXPECT_EQ(a.speed, 2.0f);
  EXPECT_EQ(a.direc, 7u);

  tmpl.speed = -65536.0f;
  CChara& b = world().charas[11];
  b.Setup(&tmpl, 0);
  EXPECT_EQ(b.move_x, 9.0f);
  EXPECT_EQ(b.speed, 0.0f);
  EXPECT_EQ(b.angle, 512u);
}

TEST_F(CharaRecords, AlliesAreOneAtATimeAndOtherCodesMany) {
  Entry(3, 6);
  Entry(kCode, 5);
  CChara* ally = Make(3);
  EXPECT_EQ(AllyCharas[3], ally);
  EXPECT_TRUE(
      Mentions(FatalText([&] { world().CreateChara(3, 0, 0, 0, 0, nullptr, 0); }), "2重に作成"));
  EXPECT_NE(Make(kCode), nullptr);
  EXPECT_NE(Make(kCode), nullptr);
  ally->Delete();
  EXPECT_EQ(AllyCharas[3], nullptr);
  ally->Delete();  // a free record is left alone
  EXPECT_NE(Make(3), nullptr);
}

// A snapshot comes back whole, marked as restored and counted again.
TEST_F(CharaRecords, RestoreCopiesTheWholeRecord) {
  FrameFileDesc file;
  file.header.flugHit = FLUG_HIT_ENEMY;
  file.frames.push_back(Frame());
  Entry(kCode, 5, file);
  CChara* c = Make(kCode);
  c->statB = 17;
  c->pc = 0;
  c->nock_x = 3.0f;
  const CChara snap = *c;
  c->Delete();
  EXPECT_EQ(world().map.enemy_count, 0);

  CChara& back = world().charas[20];
  back.Setup(&snap, 1);
  EXPECT_EQ(back.statB, 17);
  EXPECT_EQ(back.nock_x, 3.0f);
  EXPECT_EQ(back.flug_reset, 1);
  EXPECT_EQ(world().map.enemy_count, 1);
  back.DeleteIfEnemy();
  EXPECT_FALSE(back.IsLive());
  EXPECT_EQ(world().map.enemy_count, 0);
}

// Shots and effects find their entry by code; without one the record stays
// free. They keep what they last held of the fields the set-up leaves alone.
TEST_F(CharaRecords, ObjectsFindTheirEntryByCode) {
  CChara& shot = world().shots[7];
  SpawnTemplate = CChara{};
  SpawnTemplate.stay = CODE_SHOT;
  shot.SetupObject(&SpawnTemplate);
  EXPECT_FALSE(shot.IsLive());

  Entry(CODE_SHOT, 0);
  shot.nock_x = 4.0f;
  shot.repos_x = 5.0f;
  SpawnTemplate.wide_x = 2.0f;
  SpawnTemplate.flug_ev = 9;
  shot.SetupObject(&SpawnTemplate);
  ASSERT_TRUE(shot.IsLive());
  EXPECT_EQ(shot.kind, KIND_SHOT);
  EXPECT_EQ(shot.entry_slot, 0);
  EXPECT_EQ(shot.wide_x, 2.0f);
  EXPECT_EQ(shot.nock_x, 4.0f);
  EXPECT_EQ(shot.repos_x, 5.0f);
  EXPECT_EQ(shot.flug_ev, 9);
  EXPECT_EQ(shot.fresh, 1);
}

}  // namespace
