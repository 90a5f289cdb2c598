// The level-up window's opening, its input, the highlight and the per-update
// animation of opening and closing.

#include "screens/windows/levelup_window.h"

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "field/menu_world.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"
#include "screens/window_pulse.h"

const i32 LevelCostTable[LEVEL_MAX] = {200, 400, 800, 1500, 3000, 4000, 5000, 6000, 8000, 10000};

i32 LevelCost(i32 level) {
  // Level 10 and any out-of-range value cost 0; stopping a raise at the top is left to the cap
  // check in UpdateCursor.
  if (level < 0 || level >= LEVEL_MAX) return 0;
  return LevelCostTable[level];
}

namespace {

constexpr const char* kPicture = "WdwLv.bmp";
constexpr u32 kColorKeyBlack = 0xFF000000;
constexpr u32 kDigitColor = 0xFF482808;
constexpr const char* kDigits = "０１２３４５６７８９";

constexpr i32 kSeMove = 1;
constexpr i32 kSeDecide = 2;
constexpr i32 kSeRefused = 5;
constexpr i32 kSeConfirmRaised = 9;
constexpr i32 kSeRaise = 0x84;
constexpr i32 kSeLower = 0x85;
constexpr u8 kButtonDecide = 0;

constexpr i32 kOpeningDelay = 10;
constexpr i32 kCloseWaitConfirmed = 10;
constexpr i32 kCloseWaitRaised = 60;
constexpr i32 kFadeFrames = 20;
constexpr f32 kShakeFrames = 8.0f;
// The counters that only count down stop here: only their sign and 0 count.
constexpr i32 kDelayFloor = -1;

// The abilities' numbers and the value of one level of each.
constexpr i32 kAbilityNumber[LEVEL_ABILITIES] = {STAT_MAXHP, STAT_MAXMP, STAT_ATC, STAT_COL};
// One level is 24 maximum HP, 384 maximum MP, or 1 point of attack or defence; StoredAbilityLevel
// divides by these and Confirm multiplies back.
constexpr i32 kAbilityStep[LEVEL_ABILITIES] = {24, 384, 1, 1};

// Stops at -1, so a counter reads 0 on exactly one update and stays negative afterwards;
// UpdateGlow uses that single 0.
void CountDown(i32* counter) {
  if (*counter > kDelayFloor) --*counter;
}

// The cap on levels: number 36, never above the highest level.
i32 LevelCap() { return std::clamp(GameFlags->GetNum(NUM_LEVEL_CAP), 0, LEVEL_MAX); }

}  // namespace

i32 StoredAbilityLevel(i32 ability) {
  // Integer division drops the remainder, e.g. a maximum MP of 1000 reads as level 2.
  return std::clamp(GameFlags->GetNum(kAbilityNumber[ability]) / kAbilityStep[ability], 0,
                    LEVEL_MAX);
}

CLevelUpWindow::CLevelUpWindow(CEventManager* m, CSprite2D* skinSprite)
    : CSubScreen(m, skinSprite) {
  picture = CTexture::CreateFromFile(kPicture, 14, kColorKeyBlack, 0);
  pictureSprite = CSprite2D::Create(2048, 1, false);
  CSprite2D::SetTexture(pictureSprite, 0, picture);
  textTexture = CreateTextAtlas();
  font24 = CFont::Create(WINDOW_FONT_FACE, 24, 0, 0);
  textSprite = CSprite2D::Create(128, 1, false);
  CSprite2D::SetTexture(textSprite, 0, textTexture);
  WriteAtlasText(textTexture, font24, 0, 0, kDigitColor, kDigits);

  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    openingLevel[s] = StoredAbilityLevel(s);
    // openingLevel is the floor for lowering, so only levels bought in this window can be
    // refunded.
    level[s] = openingLevel[s];
  }
  points = GameFlags->GetNum(NUM_exp);
  // Both delays make input and the cursor glow wait 10 updates while the window opens.
  inputDelay = kOpeningDelay;
  glowDelay = kOpeningDelay;

  for (i32 i = 0; i < LEVEL_ROWS; ++i) {
    // Row 4 is the OK button, with its own size and picture position; rows 0 to 3 sit 48 pixels
    // apart from y 86.
    const bool ok = i == LEVEL_ROW_OK;
    rowX[i] = ok ? 48.0f : 56.0f;
    rowY[i] = ok ? 272.0f : static_cast<f32>(86 + 48 * i);
    rowSrcX[i] = ok ? 408.0f : 464.0f;
    rowSrcY[i] = ok ? 280.0f : static_cast<f32>(304 + 16 * i);
    rowWidth[i] = ok ? 64.0f : 48.0f;
    rowHeight[i] = ok ? 24.0f : 16.0f;
    rowSlide[i] = -8.0f;
    // Rows fade in 64 apart; at 24 a step row 4 turns visible after 11 updates.
    rowAlpha[i] = -64 * i;
  }
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    for (i32 l = 0; l < LEVEL_MAX; ++l) {
      cellX[s][l] = static_cast<f32>(120 + 32 * l);
      cellY[s][l] = static_cast<f32>(80 + 48 * s);
      cellOffset[s][l] = static_cast<f32>(s + l + 8);
      cellSrcX[s][l] = static_cast<f32>(24 * s);
      cellSrcY[s][l] = 88.0f;
      // Cells fade in by ability and then by level: cell (s, l) waits 64s + 24l before its alpha
      // turns positive.
      cellAlpha[s][l] = -64 * s - 24 * l;
      cellBlink[s][l] = l + 2 * s;
      cellScale[s][l] = 1.0f;
    }
    costX[s] = 552.0f;
    costY[s] = static_cast<f32>(84 + 48 * s);
    costSlide[s] = 12.0f;
    costAlpha[s] = -96 - 64 * s;
  }
  // The cap marker sits 20 pixels left of cell index cap: a cap of 5 gives 260 against the cell's
  // 280.
  capX = static_cast<f32>(100 + 32 * LevelCap());
}

CLevelUpWindow::~CLevelUpWindow() {
  ReleaseHandle(pictureSprite);
  ReleaseHandle(picture);
  ReleaseHandle(textTexture);
  ReleaseHandle(font24);
  ReleaseHandle(textSprite);
}

void CLevelUpWindow::SetState(i32 arg) {
  // Values 0 to 2 set the mode, 3 only shakes and sounds, and anything else is ignored.
  if (arg >= 0 && arg <= 2) {
    mode = static_cast<i8>(arg);
  } else if (arg == 3) {
    refusalShake = kShakeFrames;
    PlaySE(kSeRefused);
  }
}

bool CLevelUpWindow::Update() {
  UpdateCursor();
  UpdateGlow();
  return Animate();
}

void CLevelUpWindow::UpdateCursor() {
  CountDown(&inputDelay);
  // Input waits for the opening delay to run out, and is taken only in mode 0.
  if (inputDelay >= 1 || mode != 0) return;
  // A cursor move of the previous update sounds now.
  if (lastCursor != cursor) PlaySE(kSeMove);
  // UpdateGlow runs after this, so a move made below still shows there as cursor != lastCursor and
  // restarts the glow on the new row.
  lastCursor = cursor;
  MoveCursor(&cursor, LEVEL_ROWS, false, false);

  const bool decide = GetButtonState(kButtonDecide) == INPUT_PRESSED;
  // On the OK row sideways input does nothing; a fresh decide confirms.
  if (cursor == LEVEL_ROW_OK) {
    if (decide) Confirm();
    return;
  }
  const u8 dir = GetDirState();
  const bool trigger = dir == INPUT_PRESSED || dir == INPUT_REPEAT;
  const i8 x = GetInputX();
  const i32 s = cursor;
  // A press or auto-repeat to the right buys the next level if it is under the cap and affordable,
  // e.g. raising level 2 to 3 costs 800 points.
  if (trigger && x > 0) {
    const i32 cost = LevelCost(level[s]);
    if (level[s] < LevelCap() && points >= cost) {
      points -= cost;
      ++level[s];
      cellScaleSpeed[s][level[s] - 1] = 0.5f;  // the new level's cell pops
      PlaySE(kSeRaise);
    } else {
      PlaySE(kSeRefused);
      // At the cap with the points for one more: the cap marker shakes.
      if (level[s] >= LevelCap() && points >= cost) refusalShake = kShakeFrames;
    }
  } else if (trigger && x < 0) {
    // Lowering stops at the opening level; the refund is the cost of the level returned to, so
    // going from 3 back to 2 gives 800, exactly what the raise took.
    if (level[s] > openingLevel[s]) {
      --level[s];
      points += LevelCost(level[s]);
      PlaySE(kSeLower);
    } else {
      PlaySE(kSeRefused);
    }
  } else if (decide) {
    // Decide on an ability row only moves the cursor to OK; confirming needs a later press there.
    cursor = LEVEL_ROW_OK;
  }
}

void CLevelUpWindow::Confirm() {
  // closeWait becomes 60 if any ability was raised and stays 10 otherwise; the same difference
  // picks the sound below.
  closeWait = kCloseWaitConfirmed;
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    for (i32 l = openingLevel[s]; l < level[s]; ++l) {
      closeWait = kCloseWaitRaised;
      // Each gained cell gets an upward speed from 3 to just under 5 for its bounce while closing.
      cellJumpSpeed[s][l] = static_cast<f32>(GameRand() % 32) / 16.0f + 3.0f;
    }
  }
  GameFlags->SetNum(STAT_MAXHP, level[0] * kAbilityStep[0]);
  GameFlags->SetNum(NUM_HP, level[0] * kAbilityStep[0]);
  GameFlags->SetNum(STAT_MAXMP, level[1] * kAbilityStep[1]);
  GameFlags->SetNum(NUM_MP, level[1] * kAbilityStep[1]);
  GameFlags->SetNum(STAT_ATC, level[2]);
  GameFlags->SetNum(STAT_COL, level[3]);
  MenuWorld::ApplyPlayerSetup();
  GameFlags->SetNum(NUM_exp, points);
  manager->CtrlGoto(LEVELUP_LABEL_CONFIRMED);
  PlaySE(closeWait > 30 ? kSeConfirmRaised : kSeDecide);
}

void CLevelUpWindow::UpdateGlow() {
  CountDown(&glowDelay);
  // A row the cursor moved to this update restarts its pulse, but only after the opening delay has
  // passed.
  if (cursor != lastCursor && glowDelay < 0) glowPhase[cursor] = CURSOR_PULSE_START;
  for (i32 i = 0; i < LEVEL_ROWS; ++i) {
    glowPhase[i] = (glowPhase[i] + CURSOR_PULSE_STEP) & 2047;
    if (i == cursor && mode == 0 && glowDelay < 0) {
      // The chosen row pulses around 96 with a swing of 64 while choosing; every other row, and
      // all rows during the delay or outside mode 0, fades 16 a step to 0.
      glow[i] = static_cast<i32>(64.0f * GetSin(glowPhase[i]) + 96.0f);
    } else {
      glow[i] = std::max(glow[i] - 16, 0);
    }
  }
  // On the one update the delay reads 0, the cursor row's pulse starts from its beginning.
  if (glowDelay == 0) glowPhase[cursor] = CURSOR_PULSE_START;
}

bool CLevelUpWindow::Animate() {
  // Mode 2 closes the window and reports when it is done; modes 0 and 1 keep the open animation
  // running and never finish.
  if (mode == 2) return AnimateClosing();
  AnimateOpen();
  return false;
}

void CLevelUpWindow::AnimateOpen() {
  backAlpha = std::min(backAlpha + 12, 192);
  backOffsetY = std::max(backOffsetY - 1.0f, 0.0f);
  for (i32 i = 0; i < LEVEL_ROWS; ++i) {
    // Caps above 255 set the closing order: closing takes 24 a step and slides only below 255, so
    // row 4 (cap 351) starts sliding on the 5th closing update and row 0 (cap 607) on the 15th.
    rowAlpha[i] = std::min(rowAlpha[i] + 24, 351 + 64 * (4 - i));
    if (rowAlpha[i] > 0) rowSlide[i] = std::min(rowSlide[i] + 1.0f, 0.0f);
  }
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    for (i32 l = 0; l < LEVEL_MAX; ++l) {
      // Cells work the same way: level 9's cap of 363 lets it move off before level 0's cap of
      // 471.
      cellAlpha[s][l] = std::min(cellAlpha[s][l] + 24, 351 + 12 * (10 - l));
      if (cellAlpha[s][l] > 0) cellOffset[s][l] = std::max(cellOffset[s][l] - 1.0f, 0.0f);
      // Only the blink's eighths modulo 4 show: it runs within 32.
      cellBlink[s][l] = (cellBlink[s][l] + 1) & 31;
      // A pop that starts at speed 0.5 scales 1.5, 1.75, 1.75, 1.5 and back to 1 over five
      // updates.
      cellScale[s][l] = std::clamp(cellScale[s][l] + cellScaleSpeed[s][l], 1.0f, 4.0f);
      cellScaleSpeed[s][l] = std::max(cellScaleSpeed[s][l] - 0.25f, -1.0f);
    }
  }
  capAlpha = std::min(capAlpha + 24, 255);
  // capOffset closes in on 0 from -256 by an eighth a step.
  capOffset = capOffset * 7.0f / 8.0f;
  refusalShake = std::max(refusalShake - 1.0f, 0.0f);
  headerAlpha = std::min(headerAlpha + 16, 255);
  if (headerAlpha > 0) headerSlide = std::min(headerSlide + 1.0f, 0.0f);
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    costAlpha[s] = std::min(costAlpha[s] + 24, 255 + 64 * s);
    if (costAlpha[s] > 0) costSlide[s] = std::max(costSlide[s] - 1.0f, 0.0f);
  }
  pointsDelay = std::min(pointsDelay + 1, 1);
}

bool CLevelUpWindow::AnimateClosing() {
  // closeWait counts down from Confirm's 10 or 60 and on past zero; the window reports done at
  // -20, so a confirm with raises takes 80 updates to close and one without takes 30.
  --closeWait;
  pointsDelay = std::max(pointsDelay - 1, -kFadeFrames);
  refusalShake = std::max(refusalShake - 1.0f, 0.0f);
  // The cells gained in the window bounce.
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    for (i32 l = 0; l < LEVEL_MAX; ++l) {
      cellJumpSpeed[s][l] -= 0.5f;
      cellJump[s][l] += cellJumpSpeed[s][l];
      // A jump is upward in positive values, and landing bounces it back with three quarters of
      // its speed.
      if (cellJump[s][l] < 0.0f) {
        cellJump[s][l] = 0.0f;
        cellJumpSpeed[s][l] *= -0.75f;
      }
    }
  }
  // The fade and slide out wait until closeWait drops below 1, which leaves time for the bounce
  // when levels were raised.
  if (closeWait < 1) {
    backAlpha = std::max(backAlpha - 12, 0);
    if (backAlpha < 128) backOffsetY -= 1.0f;
    for (i32 i = 0; i < LEVEL_ROWS; ++i) {
      rowAlpha[i] = std::max(rowAlpha[i] - 24, 0);
      if (rowAlpha[i] < 255) rowSlide[i] -= 1.0f;
    }
    for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
      for (i32 l = 0; l < LEVEL_MAX; ++l) {
        cellAlpha[s][l] = std::max(cellAlpha[s][l] - 24, 0);
        if (cellAlpha[s][l] < 255) cellOffset[s][l] += 1.0f;
      }
    }
    capAlpha = std::max(capAlpha - 8, 0);
    // capAlpha never exceeds 255, so from the first fading update capOffset grows by an eighth and
    // moves 1 more each step.
    if (capAlpha < 255) capOffset = capOffset * 1.125f - 1.0f;
    headerAlpha = std::max(headerAlpha - 24, 0);
    if (headerAlpha < 255) headerSlide -= 1.0f;
    for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
      costAlpha[s] = std::max(costAlpha[s] - 24, 0);
      if (costAlpha[s] < 255) costY[s] = std::max(costY[s] - 1.0f, 0.0f);
    }
  }
  return closeWait <= -kFadeFrames;
}

namespace {

// The slot's argument is not used.
CSubScreen* MakeLevelUpWindow(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CLevelUpWindow(manager, skin);
}

}  // namespace

void RegisterLevelUpWindow() { SubScreenMakers[SLOT_LEVELUP] = MakeLevelUpWindow; }
