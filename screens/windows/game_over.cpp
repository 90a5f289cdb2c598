// The game over's opening, its button and its per-update animation.

#include "screens/windows/game_over.h"

#include <algorithm>
#include <cmath>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/input.h"
#include "app/sound.h"
#include "app/system_data.h"
#include "platform/kit3d.h"
#include "screens/window_fade.h"

// Runs the game-over window for the event system. The constructor loads the letter and gauge
// pictures and expands each letter's bit rows into a cell mask. It also picks the gauge's step and
// picture row from two system-data unlock bits, the difficulty and a flag bit, and reads the
// stored gauge. The script moves the window through GameOverState with SetState and polls
// IsFinished, while each Update lets a button end the settled letters and then steps the
// darkening, letters, sparks and gauge for the current state. Entering state 4 adds the step once,
// and IsFinished stores the counted gauge and turns the state to 3.
const u16 GameOverLetterRows[GAMEOVER_LETTER_COUNT][GAMEOVER_MASK_ROWS] = {
    {0x1FC0, 0x39E0, 0x7060, 0x7060, 0xE000, 0xE000, 0xE1F0, 0xE1F0, 0x7070, 0x70F0, 0x3FE0, 0x1F80},
    {0x0300, 0x0380, 0x0380, 0x0780, 0x07C0, 0x0DC0, 0x0FE0, 0x1FE0, 0x18E0, 0x3070, 0x78F8, 0x78F8},
    {0xF03C, 0xF03C, 0x7878, 0x3870, 0x7CF8, 0x7CF8, 0x6FB8, 0x6FB8, 0x2730, 0x6730, 0xF67C, 0xF27C},
    {0x3FC0, 0x3FE0, 0x1C60, 0x1D80, 0x1D80, 0x1F80, 0x1F80, 0x1D80, 0x1C20, 0x1C30, 0x3FF0, 0x7FE0},
    {0x0FC0, 0x1CE0, 0x3870, 0x7038, 0x7038, 0x703C, 0x703C, 0x7038, 0x7038, 0x3870, 0x1CE0, 0x0FC0},
    {0x3E3C, 0x3E3C, 0x1C10, 0x0E30, 0x0E30, 0x0760, 0x0760, 0x07C0, 0x03C0, 0x03C0, 0x0180, 0x0180},
    {0x7FC0, 0x3FC0, 0x18C0, 0x3900, 0x3B00, 0x3F00, 0x3F00, 0x3900, 0x1800, 0x3860, 0x7FE0, 0x7FE0},
    {0xFF00, 0x7F80, 0x39C0, 0x39C0, 0x39C0, 0x3F80, 0x3F00, 0x3F00, 0x3B80, 0x39C0, 0x7DF0, 0x7CF0},
};

namespace {

constexpr const char* kLetterPicture = "WdwGo0.bmp";
constexpr const char* kGaugePicture = "WdwGo1.bmp";
constexpr u32 kColorKeyBlack = 0xFF000000;

constexpr i32 kBitArmor6Bra = 70;
constexpr i32 kGaugeMax = 100;

constexpr i32 kSeGaugeTick = 26;
constexpr i32 kSeGaugeFull = 9;

constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;
constexpr u8 kButtonMenu = 3;

constexpr f32 kLetterX[GAMEOVER_LETTER_COUNT] = {74, 130, 195, 258, 346, 402, 466, 520};
constexpr f32 kLetterW[GAMEOVER_LETTER_COUNT] = {56, 56, 56, 48, 56, 56, 48, 48};
// The shine each letter holds while waiting, which is its head start in the burst state: climbing
// 8 a step, the middle letters 3 and 4 reach 255 from 0 in 32 updates, the outer pair from -240 in
// about 62, so the burst runs from the middle outward.
constexpr i32 kBurstDelay[GAMEOVER_LETTER_COUNT] = {-240, -160, -80, 0, 0, -80, -160, -240};
constexpr f32 kLetterTop = 216.0f;
constexpr f32 kLetterLift = 18.0f;
constexpr i32 kTurnFull = 2048;
constexpr i32 kTurnRise = 608;  // letter 7's turn at which all letters rise
constexpr i32 kShineBurst = 255;
constexpr i32 kShineDone = 512;

constexpr f32 kGlyphX[GAMEOVER_GLYPH_COUNT] = {128, 168, 192, 232, 256, 296, 320,
                                               344, 368, 400, 424, 456, 480};
constexpr f32 kGlyphW[GAMEOVER_GLYPH_COUNT] = {40, 32, 48, 32, 48, 32, 32, 24, 40, 32, 32, 32, 32};
constexpr f32 kGlyphSrcX[GAMEOVER_GLYPH_COUNT] = {0, 40, 72, 120, 0, 48, 80, 112, 0, 40, 72, 104, 136};
constexpr f32 kGlyphSrcY[GAMEOVER_GLYPH_COUNT] = {56,  56,  56,  56,  104, 104, 104,
                                                  104, 152, 152, 152, 152, 152};

// The gauge clock rises 16 a step: the bar opens from 255 (the 16th update), the count starts from
// 320 (the 20th) and the gauge can be stored from 1024 (the 64th).
constexpr i32 kClockMax = 2048;
constexpr i32 kClockOpen = 255;
constexpr i32 kClockCount = 320;
constexpr i32 kClockStored = 1024;
constexpr f32 kGaugeFullWidth = 464.0f;
constexpr f32 kGaugeGone = 704.0f;
constexpr i32 kCountEvery = 6;
// gaugeTurn is kept modulo this, so adding 2048 a step brings it back to its start every 32
// updates.
constexpr i32 kSpinTurn = 65536;

// Calls of the state-4 count since the last rise, shared by every window.
i32 CountCalls = 0;

bool Down(u8 s) { return IsPressedOrHeld(s); }

}  // namespace

void ResetGameOverCounter() { CountCalls = 0; }

CGameOver::CGameOver(CEventManager* m, CSprite2D* skinSprite) : CSubScreen(m, skinSprite) {
  letterPicture = CTexture::CreateFromFile(kLetterPicture, 14, kColorKeyBlack, 0);
  gaugePicture = CTexture::CreateFromFile(kGaugePicture, 14, kColorKeyBlack, 0);
  letterSprite = CSprite2D::Create(4096, 1, false);
  CSprite2D::SetTexture(letterSprite, 0, letterPicture);
  gaugeSprite = CSprite2D::Create(256, 1, false);
  CSprite2D::SetTexture(gaugeSprite, 0, gaugePicture);
  manager->SetFieldFrozen(1, 1);

  for (i32 i = 0; i < GAMEOVER_LETTER_COUNT; ++i) {
    letterX[i] = kLetterX[i];
    letterY[i] = kLetterTop;
    letterW[i] = kLetterW[i];
    // Turns start below zero so the letters come in one after another within each group of four:
    // -512, -896, -1280, -1664, then again for letters 4 to 7; at 16 a step letter 7 reaches
    // kTurnRise after 142 updates.
    letterTurn[i] = -512 - 384 * (i % 4);
    letterLift[i] = kLetterLift;
    letterShine[i] = 255;
    for (i32 r = 0; r < GAMEOVER_MASK_COLUMNS; ++r) {
      for (i32 c = 0; c < GAMEOVER_MASK_ROWS; ++c) {
        // The mask is indexed [letter][column][row], with bit 15 - r of row c as column r; Burst
        // turns column and row into 4-pixel offsets from the letter's corner.
        letterMask[i][r][c] = (GameOverLetterRows[i][c] >> (15 - r)) & 1;
      }
    }
  }
  for (i32 j = 0; j < GAMEOVER_GLYPH_COUNT; ++j) {
    glyphX[j] = kGlyphX[j];
    glyphBaseY[j] = 219.0f;
    glyphSrcX[j] = kGlyphSrcX[j];
    glyphSrcY[j] = kGlyphSrcY[j];
    glyphW[j] = kGlyphW[j];
    glyphY[j] = 0.0f;
    glyphVy[j] = -4.0f;
    // Glyph fade-ins are 64 apart: at 24 a step glyph 0 turns visible after 32 updates of the
    // gauge states and glyph 12 after 64.
    glyphAlpha[j] = -768 - 64 * j;
  }

  // The step rule: without the first unlock every death adds, by the
  // difficulty; with it only the armour adds, and with both nothing does.
  const bool kitten = LoadSysData(SYSDATA_BIT, SYS_KITTEN) != 0;
  const bool ggend = LoadSysData(SYSDATA_BIT, SYS_GGEND) != 0;
  if (!kitten) {
    gaugeRow = 64.0f;
    gaugeStep = GameFlags->GetNum(NUM_difficult) <= 1 ? 10 : 2;
  } else if (!ggend) {
    gaugeRow = 128.0f;
    gaugeStep = GameFlags->GetBit(kBitArmor6Bra) ? 2 : 0;
  } else {
    gaugeRow = 0.0f;
    gaugeStep = 0;
  }
  // A missing file reads -1 and a foreign one any value; the count must
  // reach it, so the gauge stays a percentage.
  gauge = std::clamp(LoadSysData(SYSDATA_NUMBER, SYS_GOGAGE), 0, kGaugeMax);
}

CGameOver::~CGameOver() {
  ReleaseHandle(letterSprite);
  ReleaseHandle(gaugeSprite);
  ReleaseHandle(letterPicture);
  ReleaseHandle(gaugePicture);
}

void CGameOver::SetState(i32 value) {
  state = static_cast<i8>(value);
  // stepAdded keeps repeated SetState(4) calls from adding again; only the slide state clears it,
  // and the drawing shows the digits while it is set.
  if (state == GAMEOVER_STEP && !stepAdded) {
    stepAdded = 1;
    // Capped at 100: a stored 95 with a step of 10 gives 100, not 105.
    gauge = std::min(gauge + gaugeStep, kGaugeMax);
  }
}

bool CGameOver::IsFinished() {
  switch (state) {
    case GAMEOVER_BURST:
      // Letter 7 holds the lowest start (-240), so it is among the last to burst; the burst state
      // ends once its shine has gone on to 512.
      return letterShine[GAMEOVER_LETTER_COUNT - 1] >= kShineDone;
    case GAMEOVER_GAUGE:
    case GAMEOVER_STEP:
      // Ends only when the clock has reached 1024 and the shown count has caught up; the flag
      // write and save happen once because the state then leaves 2 or 4 for 3.
      if (gaugeClock < kClockStored || shownGauge != gauge) return false;
      GameFlags->SetNum(SYS_GOGAGE, gauge);
      SaveSysData(SYSDATA_NUMBER, SYS_GOGAGE, &gauge);
      state = GAMEOVER_STORED;
      return true;
    case GAMEOVER_SLIDE:
      return gaugeX >= kGaugeGone;
    default:
      return false;
  }
}

bool CGameOver::Update() {
  WaitButton();
  UpdateFade();
  UpdateLetters();
  UpdateGauge();
  // Holding the menu button runs the gauge step a second time in the update, so the count, the
  // opening and the slide go twice as fast.
  if (Down(GetButtonState(kButtonMenu))) UpdateGauge();
  return false;
}

void CGameOver::WaitButton() {
  // All lifts start at 18 and fall together, so letter 7's lift at zero means every letter has
  // settled, 72 updates after the rise begins.
  if (state != GAMEOVER_LETTERS || letterLift[GAMEOVER_LETTER_COUNT - 1] != 0.0f) return;
  // The decide button needs a fresh press; cancel, menu and the skip key also count while held.
  if (GetButtonState(kButtonDecide) == INPUT_PRESSED || Down(GetButtonState(kButtonCancel)) ||
      Down(GetButtonState(kButtonMenu)) || Down(GetSkipKeyState())) {
    state = GAMEOVER_BURST;
  }
}

void CGameOver::UpdateFade() {
  if (state == GAMEOVER_FADE) {
    // The darkening falls 16 a step only in state 6; in every other state it rises 4 a step to
    // 128, 32 updates from 0.
    overlayAlpha = std::max(overlayAlpha - 16, 0);
  } else {
    overlayAlpha = std::min(overlayAlpha + 4, 128);
  }
}

void CGameOver::Burst(i32 letter) {
  for (i32 r = 0; r < GAMEOVER_MASK_COLUMNS; ++r) {
    for (i32 c = 0; c < GAMEOVER_MASK_ROWS; ++c) {
      // Each ink cell adds one spark until 640 are in use; sparkCount never falls, so cells past
      // the cap get no spark even when earlier sparks have died.
      if (!letterMask[letter][r][c] || sparkCount >= GAMEOVER_SPARK_MAX) continue;
      const i32 n = sparkCount++;
      sparkAlive[n] = 1;
      sparkX[n] = letterX[letter] + static_cast<f32>(4 * r + GameRand() % 5 - 2);
      sparkY[n] = letterY[letter] + static_cast<f32>(4 * c + GameRand() % 5 - 2);
      // The rising speed runs from 1/16 to about 1.35 pixels a step as GameRand() % 32 runs from 0
      // to 31.
      sparkVy[n] = -static_cast<f32>(GameRand() % 32) / 24.0f - 0.0625f;
      sparkPhase[n] = GameRand() % 2048;
      // With GameRand() % 65 from 0 to 64 the size is 8 to 16; it shrinks 1/8 a step, so a spark
      // lives 64 to 128 updates.
      sparkSize[n] = static_cast<f32>(GameRand() % 65 - 64) / 8.0f + 16.0f;
    }
  }
}

void CGameOver::UpdateLetters() {
  if (state == GAMEOVER_LETTERS) {
    for (i32 i = 0; i < GAMEOVER_LETTER_COUNT; ++i) {
      letterTurn[i] = std::min(letterTurn[i] + 16, kTurnFull);
      if (letterTurn[i] >= 0) {
        // Once a letter's turn is non-negative, its shine drops 8 a step from 255 and then sits at
        // or just under its burst delay.
        letterShine[i] -= 8;
        if (letterShine[i] <= 0) letterShine[i] = kBurstDelay[i];
      }
    }
    if (letterTurn[GAMEOVER_LETTER_COUNT - 1] >= kTurnRise) {
      for (f32& lift : letterLift) lift = std::max(lift - 0.25f, 0.0f);
    }
    return;
  }
  // From the burst state on, each shine climbs again; a letter bursts on the update its shine
  // reaches 255, and setting its turn to 0 hides it and keeps it from bursting twice.
  for (i32 i = 0; i < GAMEOVER_LETTER_COUNT; ++i) {
    // The shine only needs to pass 512; it stops short of overflowing.
    letterShine[i] = StepFade(letterShine[i], 8);
    if (letterShine[i] >= kShineBurst && letterTurn[i] > 0) {
      letterTurn[i] = 0;
      Burst(i);
    }
  }
  for (i32 n = 0; n < sparkCount; ++n) {
    if (!sparkAlive[n]) continue;
    sparkSize[n] = std::max(sparkSize[n] - 0.125f, 0.0f);
    // A spark dies once its size is under 1/8; dead entries stay in the array and are only
    // skipped.
    if (sparkSize[n] < 0.125f) sparkAlive[n] = 0;
    // The pulse repeats every turn.
    sparkPhase[n] = (sparkPhase[n] + 1) & (kTurnFull - 1);
    sparkY[n] += sparkVy[n];
  }
}

void CGameOver::UpdateGauge() {
  // States 2, 3 and 4 build and count the gauge, state 5 collapses it, and every other state
  // leaves it untouched.
  if (state == GAMEOVER_GAUGE || state == GAMEOVER_STORED || state == GAMEOVER_STEP) {
    gaugeClock = std::min(gaugeClock + 16, kClockMax);
    if (gaugeClock >= kClockOpen) gaugeWidth = std::min(gaugeWidth + 16.0f, kGaugeFullWidth);
    if (gaugeClock >= kClockCount && shownGauge < gauge) {
      if (state == GAMEOVER_STEP) {
        // CountCalls is not reset per window, so a new window's first tick can come after fewer
        // than six calls.
        CountCalls = (CountCalls + 1) % kCountEvery;
        if (CountCalls == 0) {
          ++shownGauge;
          PlaySE(kSeGaugeTick);
          // The full sound plays once, on the tick that reaches the gauge.
          if (shownGauge == gauge) PlaySE(kSeGaugeFull);
        }
      } else {
        // States 2 and 3 count 2 a step with a tick each step; min keeps an odd gauge from being
        // passed, e.g. 7 goes 2, 4, 6, 7.
        shownGauge = std::min(shownGauge + 2, gauge);
        PlaySE(kSeGaugeTick);
      }
    }
    labelAlpha = std::min(labelAlpha + 8, 192);
    // The caption starts at -256 and rises 8 a step, so it starts sliding after 32 updates and
    // stops at 192.
    if (labelAlpha >= 0) labelSlide = SlideTowardZero(labelSlide);
    for (i32 j = 0; j < GAMEOVER_GLYPH_COUNT; ++j) {
      glyphAlpha[j] = std::min(glyphAlpha[j] + 24, 255 + 24 * j);
      if (glyphAlpha[j] < 0) continue;
      glyphVy[j] += 0.5f;
      glyphY[j] += glyphVy[j];
      // Up is negative: gravity of 0.5 pulls the glyph back to its base, where it bounces with
      // three quarters of its speed until that speed is 1/16 or less.
      if (glyphY[j] > 0.0f) {
        glyphY[j] = 0.0f;
        glyphVy[j] *= -0.75f;
        if (std::fabs(glyphVy[j]) <= 0.0625f) glyphVy[j] = 0.0f;
      }
    }
    return;
  }
  if (state != GAMEOVER_SLIDE) return;
  // The bar narrows 32 a step, 15 updates from its full 464, before the square starts to spin and
  // move.
  gaugeWidth = std::max(gaugeWidth - 32.0f, 0.0f);
  if (gaugeWidth <= 0.0f) {
    gaugeTurn = (gaugeTurn + 2048) % kSpinTurn;
    // From x 320 at speed -20, the square swings left to 110 by the 20th moving update, then back
    // right, passing 704 (at 705) on the 55th, where it stops and IsFinished reports the slide
    // done.
    gaugeX += gaugeV;
    if (gaugeX <= kGaugeGone) {
      gaugeV += 1.0f;
    } else {
      gaugeV = 0.0f;
    }
  }
  // Clearing stepAdded hides the digits and lets a later state 4 add the step again.
  stepAdded = 0;
  labelAlpha = StepFade(labelAlpha, -16);
  if (labelAlpha <= 255) labelSlide += 0.75f;
  for (i32 j = 0; j < GAMEOVER_GLYPH_COUNT; ++j) {
    glyphAlpha[j] = StepFade(glyphAlpha[j], -16);
    glyphY[j] += glyphVy[j];
    glyphVy[j] += 0.125f;
  }
}

namespace {

CSubScreen* MakeGameOver(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CGameOver(manager, skin);
}

}  // namespace

void RegisterGameOver() { SubScreenMakers[SLOT_GAMEOVER] = MakeGameOver; }
