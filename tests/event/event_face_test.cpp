// The faces beside the message window: where each rests for its trans and
// position, the left one mirrored; fading and easing in, changes on a shown
// or a pending face, hiding, one face taking over from another, and names a
// script may not load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_faces.h"

namespace eventtest {
namespace {

using namespace evasm;

class EventFace : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    WriteFaces();
  }
  void StartWith(const EvAsm& faces) {
    EvAsm script = faces;
    Start(script.Op(STOP));
    m().windowKind = WINDOW_MESSAGE;
  }
  // The face's quad in the last frame, if drawn.
  bool Drawn(i32 side, QuadRecord* out) {
    if (!m().faceTexture[side]) return false;
    const std::vector<QuadRecord> quads = DrawnFrom(m().faceTexture[side]);
    if (quads.size() != 1) return false;
    *out = quads[0];
    return true;
  }
  // The pixels of the picture a side's face texture holds; none without one.
  std::vector<u32> Texels(i32 side) {
    std::vector<u32> out;
    if (m().faceTexture[side]) {
      EXPECT_TRUE(KitTesting::ReadTexture(m().faceTexture[side], out));
    }
    return out;
  }
  // The right face's x and alpha in each of frames frames.
  std::vector<std::pair<f32, u32>> RightFace(int frames) {
    std::vector<std::pair<f32, u32>> out;
    for (int i = 0; i < frames; ++i) {
      Frame();
      QuadRecord q;
      out.push_back(Drawn(1, &q) ? std::pair{q.dst.x, q.color >> 24} : std::pair{0.0f, 0u});
    }
    return out;
  }
};

TEST_F(EventFace, FacesRestBesideTheCentreLineTheLeftOneMirrored) {
  const struct {
    const char* what;
    u8 trans, position;
    int frames;  // until fully shown
    u32 alpha;
    f32 inner;  // distance of the inner edges from x 320
  } cases[] = {
      {"translucent, normal place: half alpha, 12 px further out", TRANS, POS_NORMAL, 5, 128, 28},
      {"opaque fading in, inner place: on the centre line", NO_TRANS, POS_IN, 9, 255, 0},
      {"opaque at once, outer place", SKIP_TRANS, POS_OUT, 1, 255, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(EvAsm()
                  .Op(FACE, RIGHT, c.trans, NO_MOVE, c.position, FACE_VILLAGER)
                  .Op(FACE, LEFT, c.trans, NO_MOVE, c.position, FACE_HEROINE));
    Frames(c.frames);
    QuadRecord right, left;
    ASSERT_TRUE(Drawn(1, &right));
    ASSERT_TRUE(Drawn(0, &left));
    EXPECT_EQ(right.dst.x, 320 + c.inner);
    EXPECT_EQ(right.dst.width, 256.0f);
    EXPECT_EQ(left.dst.x, 320 - c.inner);
    EXPECT_EQ(left.dst.width, -256.0f);
    for (const QuadRecord* q : {&right, &left}) {
      EXPECT_EQ(q->dst.y, 72.0f);
      EXPECT_EQ(q->dst.height, 256.0f);
      EXPECT_EQ(q->src.x, 0.0f);
      EXPECT_EQ(q->src.y, 0.0f);
      EXPECT_EQ(q->src.width, 256.0f);
      EXPECT_EQ(q->src.height, 256.0f);
      EXPECT_EQ(q->color, c.alpha << 24 | 0xFFFFFF);
      EXPECT_EQ(q->blend, 1);
      EXPECT_EQ(q->filter, 0);
    }
  }
}

TEST_F(EventFace, OnScreenTheMarkedEdgeOfBothFacesIsInward) {
  KitTesting::SetRecording(true, true);
  StartWith(EvAsm()
                .Op(FACE, RIGHT, SKIP_TRANS, NO_MOVE, POS_NORMAL, FACE_VILLAGER)
                .Op(FACE, LEFT, SKIP_TRANS, NO_MOVE, POS_NORMAL, FACE_HEROINE));
  Frame();
  const std::vector<u32>& frame = KitTesting::LastFramePixels();
  ASSERT_EQ(frame.size(), 640u * 480u);
  auto rgb = [&](int x, int y) { return frame[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; };
  // The faces cover 48..303 and 336..591; the band is 16 px wide.
  EXPECT_EQ(rgb(290, 200), FACE_MARK_RGB) << "left face, inner edge";
  EXPECT_EQ(rgb(350, 200), FACE_MARK_RGB) << "right face, inner edge";
  EXPECT_NE(rgb(52, 200), FACE_MARK_RGB);
  EXPECT_NE(rgb(586, 200), FACE_MARK_RGB);
}

TEST_F(EventFace, AFaceSlidesInAndFaceParamChangesIt) {
  // Each change stands under a label of its own, reached as a window would.
  const struct {
    const char* what;
    Arg trans, position;
    std::vector<std::pair<f32, u32>> frames;
  } changes[] = {
      // Opaque now: it fades up and moves in by a translucent face's 12 px,
      // by 1 once 3 px or less away.
      {"to opaque", NO_TRANS, "-", {{345, 160}, {342, 192}, {339, 224}, {338, 255}, {337, 255}}},
      {"to another position, by 5 while far", "-", POS_OUT, {{342, 255}, {347, 255}, {352, 255}}},
      // Down to half alpha at once, and 12 px further out.
      {"to translucent", TRANS, "-", {{357, 128}, {362, 128}, {367, 128}}},
      {"any other trans: opaque at once", 7, "-", {{370, 255}}},
  };
  EvAsm script;
  script.Op(FACE, RIGHT, TRANS, MOVE, POS_NORMAL, FACE_VILLAGER).Op(STOP);
  for (u32 i = 0; i < 4; ++i) script.Label(i).Op(FACE_PARAM, RIGHT, changes[i].trans, changes[i].position).Op(STOP);
  StartWith(script);

  // Comes in 16 px further out and eases: by 3 while more than 3 away, then 1.
  EXPECT_EQ(RightFace(7), (std::vector<std::pair<f32, u32>>{
                              {0, 0}, {361, 32}, {358, 64}, {355, 96}, {352, 128}, {349, 128}, {348, 128}}));
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(changes[i].what);
    m().CtrlGoto(i);
    EXPECT_EQ(RightFace(static_cast<int>(changes[i].frames.size())), changes[i].frames);
  }
}

TEST_F(EventFace, ChangesToAPendingFaceShowWhenItComes) {
  StartWith(EvAsm()
                .Op(FACE, RIGHT, TRANS, NO_MOVE, POS_NORMAL, FACE_VILLAGER)
                .Op(FACE_PARAM, RIGHT, SKIP_TRANS, POS_IN)
                .Op(FACE_PARAM, LEFT, SKIP_TRANS, POS_OUT));  // no left face: left alone
  EXPECT_EQ(RightFace(1), (std::vector<std::pair<f32, u32>>{{320, 255}}));
  EXPECT_FALSE(m().faceShown[0]);
  EXPECT_EQ(m().facePendingPosition[0], 0);
}

TEST_F(EventFace, HidingFadesASlideOutOrDropsAPendingFace) {
  StartWith(EvAsm()
                .Op(FACE, RIGHT, TRANS, NO_MOVE, POS_NORMAL, FACE_VILLAGER)
                .Op(WAIT, 5)
                .Op(FACE_HIDE, RIGHT, MOVE)
                .Op(FACE, LEFT, TRANS, NO_MOVE, POS_NORMAL, FACE_HEROINE)
                .Op(FACE_HIDE, LEFT, NO_MOVE));
  Frames(5);  // the face is up; WAIT 5 goes on in frame 6
  EXPECT_EQ(RightFace(4), (std::vector<std::pair<f32, u32>>{{351, 96}, {354, 64}, {357, 32}, {0, 0}}));
  EXPECT_FALSE(m().faceShown[1]);
  EXPECT_FALSE(m().faceShown[0]);
  EXPECT_FALSE(m().facePending[0]);
  EXPECT_EQ(m().faceTexture[0], nullptr) << "the dropped face never loaded";
}

TEST_F(EventFace, ANewFaceWaitsForTheOldOneToFadeOut) {
  StartWith(EvAsm()
                .Op(FACE, RIGHT, TRANS, NO_MOVE, POS_NORMAL, FACE_VILLAGER)
                .Op(WAIT, 5)
                .Op(FACE, RIGHT, SKIP_TRANS, NO_MOVE, POS_NORMAL, FACE_HEROINE));
  Frames(5);
  const std::vector<u32> villager = Texels(1);
  ASSERT_FALSE(villager.empty());
  EXPECT_EQ(RightFace(4), (std::vector<std::pair<f32, u32>>{{348, 96}, {348, 64}, {348, 32}, {0, 0}}));
  EXPECT_EQ(Texels(1), villager) << "the old picture until it has faded out";
  EXPECT_EQ(RightFace(1), (std::vector<std::pair<f32, u32>>{{336, 255}}));
  const std::vector<u32> heroine = Texels(1);
  EXPECT_FALSE(heroine.empty());
  EXPECT_NE(heroine, villager) << "then the new one";
  EXPECT_STREQ(m().faceFile[1], FACE_HEROINE_FILE);
}

TEST_F(EventFace, NamesAreReadToSixteenBytesAndForeignOnesLoadNothing) {
  StartWith(EvAsm()
                .Op(FACE, RIGHT, SKIP_TRANS, NO_MOVE, POS_NORMAL, "abcdefghijklmnop")
                .Op(FACE, LEFT, SKIP_TRANS, NO_MOVE, POS_NORMAL, "..\\status"));
  Frame();
  EXPECT_STREQ(m().faceFile[1], "face\\abcdefghijklmnop.bmp");
  EXPECT_STREQ(m().faceFile[0], "");
  EXPECT_TRUE(m().faceShown[0]);
  EXPECT_EQ(m().faceTexture[0], nullptr);
  EXPECT_EQ(m().faceSprite[0], nullptr);
  QuadRecord q;
  EXPECT_FALSE(Drawn(0, &q));
}

}  // namespace
}  // namespace eventtest
