#pragma once
// The level-up window: the sub-screen that LEVELUP opens in the fourth slot.
// The heroine spends her points (number 44) on four abilities, each from level
// 0 up to the cap in number 36 (never above 10): maximum HP, maximum MP,
// attack and the defence level. Levels raised here can be lowered again, with
// refund, down to the level they had when the window opened. Deciding on OK
// writes the numbers, heals HP and MP to the new maxima, sets the heroine up
// again and jumps the script to 0x70000000; the script closes the window.

#include "event/sub_screen.h"
#include "platform/kit_types.h"

class CFont;
class CTexture;

constexpr i32 LEVEL_MAX = 10;
constexpr i32 LEVEL_ABILITIES = 4;
constexpr i32 LEVEL_ROWS = 5;  // the four abilities and the OK button
constexpr i32 LEVEL_ROW_OK = 4;
constexpr u32 LEVELUP_LABEL_CONFIRMED = 0x70000000;

// The points that raise an ability from level L to L + 1, indexed by L.
extern const i32 LevelCostTable[LEVEL_MAX];
// The cost of the next level from level; 0 outside the table (level 10 and
// anything a bad number could make).
i32 LevelCost(i32 level);
// The level that ability's number (0 HP, 1 MP, 2 attack, 3 defence) stands
// for now, within 0..10.
i32 StoredAbilityLevel(i32 ability);

class CLevelUpWindow : public CSubScreen {
 public:
  CLevelUpWindow(CEventManager* manager, CSprite2D* skin);
  ~CLevelUpWindow() override;

  // 0 choosing, 1 shown without input, 2 closing; 3 shakes the cap marker
  // with a refusal sound and leaves the mode.
  void SetState(i32 arg) override;
  // True once closed and faded.
  bool Update() override;
  void Draw() override;

  void UpdateCursor();
  void UpdateGlow();
  bool Animate();

  CTexture* picture = nullptr;
  CSprite2D* pictureSprite = nullptr;
  CTexture* textTexture = nullptr;
  CFont* font24 = nullptr;
  CSprite2D* textSprite = nullptr;

  i8 mode = 0;
  i32 closeWait = 0;
  i32 cursor = 0;
  i32 lastCursor = 0;
  i32 glowPhase[LEVEL_ROWS] = {};
  i32 glow[LEVEL_ROWS] = {};
  i32 inputDelay = 10;
  i32 glowDelay = 10;
  i32 openingLevel[LEVEL_ABILITIES] = {};
  i32 level[LEVEL_ABILITIES] = {};
  i32 points = 0;
  i32 pointsDelay = -40;
  f32 backOffsetY = 12.0f;
  i32 backAlpha = 0;

  f32 rowX[LEVEL_ROWS] = {};
  f32 rowY[LEVEL_ROWS] = {};
  f32 rowSlide[LEVEL_ROWS] = {};
  f32 rowSrcX[LEVEL_ROWS] = {};
  f32 rowSrcY[LEVEL_ROWS] = {};
  f32 rowWidth[LEVEL_ROWS] = {};
  f32 rowHeight[LEVEL_ROWS] = {};
  i32 rowAlpha[LEVEL_ROWS] = {};

  f32 cellX[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellY[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellOffset[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellSrcX[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellSrcY[LEVEL_ABILITIES][LEVEL_MAX] = {};
  i32 cellAlpha[LEVEL_ABILITIES][LEVEL_MAX] = {};
  i32 cellBlink[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellScale[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellScaleSpeed[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellJump[LEVEL_ABILITIES][LEVEL_MAX] = {};
  f32 cellJumpSpeed[LEVEL_ABILITIES][LEVEL_MAX] = {};

  f32 capX = 0.0f;
  f32 capY = 48.0f;
  f32 capOffset = -256.0f;
  f32 refusalShake = 0.0f;
  i32 capAlpha = 0;

  f32 headerX = 464.0f;
  f32 headerY = 24.0f;
  f32 headerSlide = -8.0f;
  i32 headerAlpha = 0;

  f32 costX[LEVEL_ABILITIES] = {};
  f32 costY[LEVEL_ABILITIES] = {};
  f32 costSlide[LEVEL_ABILITIES] = {};
  i32 costAlpha[LEVEL_ABILITIES] = {};

 private:
  void Confirm();
  void AnimateOpen();
  bool AnimateClosing();
  void DrawBackground();
  void DrawCells();
  void DrawCap();
};

// Puts the level-up window's maker into SubScreenMakers[SLOT_LEVELUP].
void RegisterLevelUpWindow();
