#pragma once
// The game over: the sub-screen GAMEOVER opens in its slot over the frozen,
// dimmed field. The eight letters of the words flip in and settle, a button
// bursts them into rising sparks, and then the script shows the continue
// gauge kept in system.dat: it counts up to the stored value, adds this
// death's step and stores the sum, collapses into a spinning square that
// swings off the screen, and the darkening fades. The window posts no labels
// and never closes by itself.

#include "event/sub_screen.h"
#include "platform/kit_types.h"

class CTexture;

// The window's states, set by the script's GAMEOVER arguments.
enum GameOverState : i8 {
  GAMEOVER_LETTERS = 0,
  GAMEOVER_BURST = 1,
  GAMEOVER_GAUGE = 2,
  GAMEOVER_STORED = 3,
  GAMEOVER_STEP = 4,
  GAMEOVER_SLIDE = 5,
  GAMEOVER_FADE = 6,
};

constexpr i32 GAMEOVER_LETTER_COUNT = 8;
constexpr i32 GAMEOVER_MASK_COLUMNS = 16;
constexpr i32 GAMEOVER_MASK_ROWS = 12;
constexpr i32 GAMEOVER_SPARK_MAX = 640;
constexpr i32 GAMEOVER_GLYPH_COUNT = 13;

// Each letter's ink in 4-pixel cells: row by row, the leftmost column in the
// highest bit.
extern const u16 GameOverLetterRows[GAMEOVER_LETTER_COUNT][GAMEOVER_MASK_ROWS];

class CGameOver : public CSubScreen {
 public:
  CGameOver(CEventManager* manager, CSprite2D* skin);
  ~CGameOver() override;

  void SetState(i32 value) override;
  bool IsFinished() override;
  // Always false: the window lives until its event ends.
  bool Update() override;
  void Draw() override;

  void WaitButton();
  void UpdateFade();
  void UpdateLetters();
  void UpdateGauge();

  CTexture* letterPicture = nullptr;
  CTexture* gaugePicture = nullptr;
  CSprite2D* letterSprite = nullptr;
  CSprite2D* gaugeSprite = nullptr;

  i8 state = GAMEOVER_LETTERS;
  i32 overlayAlpha = 0;
  f32 letterX[GAMEOVER_LETTER_COUNT] = {};
  f32 letterY[GAMEOVER_LETTER_COUNT] = {};
  f32 letterW[GAMEOVER_LETTER_COUNT] = {};
  i32 letterTurn[GAMEOVER_LETTER_COUNT] = {};
  f32 letterLift[GAMEOVER_LETTER_COUNT] = {};
  i32 letterShine[GAMEOVER_LETTER_COUNT] = {};
  i32 sparkCount = 0;
  u8 sparkAlive[GAMEOVER_SPARK_MAX] = {};
  f32 sparkX[GAMEOVER_SPARK_MAX] = {};
  f32 sparkY[GAMEOVER_SPARK_MAX] = {};
  f32 sparkVy[GAMEOVER_SPARK_MAX] = {};
  i32 sparkPhase[GAMEOVER_SPARK_MAX] = {};
  f32 sparkSize[GAMEOVER_SPARK_MAX] = {};
  u8 letterMask[GAMEOVER_LETTER_COUNT][GAMEOVER_MASK_COLUMNS][GAMEOVER_MASK_ROWS] = {};
  f32 gaugeX = 320.0f;
  f32 gaugeV = -20.0f;
  f32 gaugeRow = 64.0f;
  f32 gaugeWidth = 0.0f;
  i32 gaugeTurn = 0;
  i32 gaugeClock = 0;
  i32 shownGauge = 0;
  i32 gauge = 0;
  i32 gaugeStep = 0;
  f32 labelX = 56.0f;
  f32 labelY = 248.0f;
  f32 labelSlide = 12.0f;
  i32 labelAlpha = -256;
  f32 glyphX[GAMEOVER_GLYPH_COUNT] = {};
  f32 glyphBaseY[GAMEOVER_GLYPH_COUNT] = {};
  f32 glyphSrcX[GAMEOVER_GLYPH_COUNT] = {};
  f32 glyphSrcY[GAMEOVER_GLYPH_COUNT] = {};
  f32 glyphW[GAMEOVER_GLYPH_COUNT] = {};
  f32 glyphY[GAMEOVER_GLYPH_COUNT] = {};
  f32 glyphVy[GAMEOVER_GLYPH_COUNT] = {};
  i32 glyphAlpha[GAMEOVER_GLYPH_COUNT] = {};
  u8 stepAdded = 0;

 private:
  void Burst(i32 letter);
  void DrawLetters();
  void DrawGauge();
  void DrawCaption();
};

// The counter that paces the gauge's count in state 4, one for all game-over
// windows of the program; back to its start for tests.
void ResetGameOverCounter();

// Puts the game over's maker into its slot of SubScreenMakers.
void RegisterGameOver();
