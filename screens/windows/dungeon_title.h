#pragma once
// The dungeon title card: the sub-screen DUNGEON_TITLE opens in the last slot
// when the heroine enters a dungeon. Over the frozen field it darkens the
// screen, lets the glowing title fade in, dips the music with a sound, then
// opens the title from the centre outwards in three bands while sparks swirl
// out of the middle. A button closes it once the glow has faded to half; the
// command deletes it when it has faded out and its last spark has died. The
// card posts no labels and draws no text.

#include "event/sub_screen.h"
#include "platform/kit_types.h"

class CTexture;

constexpr i32 DUNGEON_SPARK_MAX = 360;
constexpr i32 DUNGEON_BANDS = 3;

class CDungeonTitle : public CSubScreen {
 public:
  // number picks the pictures EvDungeon\NN.bmp and EvDungeon\NNf.bmp.
  CDungeonTitle(CEventManager* manager, CSprite2D* skin, i32 number);
  ~CDungeonTitle() override;

  // Closed, the darkening gone and no spark alive.
  bool IsFinished() override;
  // Always false: the command deletes the card.
  bool Update() override;
  void Draw() override;

  void WaitButton();
  void AnimateDim();
  void AnimateBars();
  void AnimateIntro();
  void AnimateParticles();
  void DrawFade();
  void DrawBars();
  void DrawBars2();
  void DrawParticles();

  CTexture* picture = nullptr;
  CTexture* glowPicture = nullptr;
  CSprite2D* sprite = nullptr;
  CSprite2D* glowSprite = nullptr;
  i8 state = 0;
  i32 dim = 0;
  i32 bandAlpha = 255;
  u8 intro = 1;
  i32 clock = 0;
  i32 glowAlpha = 0;
  f32 bandOffset[DUNGEON_BANDS] = {18.0f, -12.0f, 12.0f};
  u8 alive[DUNGEON_SPARK_MAX] = {};
  f32 sparkX[DUNGEON_SPARK_MAX] = {};
  f32 sparkY[DUNGEON_SPARK_MAX] = {};
  i32 sparkAngle[DUNGEON_SPARK_MAX] = {};
  i32 sparkSpin[DUNGEON_SPARK_MAX] = {};
  i32 sparkPhase[DUNGEON_SPARK_MAX] = {};
  f32 sparkBaseSize[DUNGEON_SPARK_MAX] = {};
  f32 sparkSize[DUNGEON_SPARK_MAX] = {};
  // Set when the intro ends, so the next update brings the music back; one
  // card's, so another card or a test never sees it.
  u8 musicRestore = 0;
};

// Puts the card's maker into SubScreenMakers[SLOT_DUNGEON_TITLE].
void RegisterDungeonTitle();
