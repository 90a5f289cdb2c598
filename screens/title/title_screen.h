#pragma once
// The title screen: the sub-screen that TITLE opens in the first slot. It
// shows the title picture, the logo and a prompt, then the main menu (new
// game, load, exit), the difficulties that system.dat unlocks and the twelve
// save files. It never reads or writes a play itself: a new game runs
// InitGameFlags, a load writes the chosen slot into F_sys_nxtload, and every
// way out jumps the script to a result label 60 updates after the decision.
// While open it jumps the script to help labels whenever the highlight
// settles on another entry; the manager shows the help in window kind 4.

#include "app/system_data.h"
#include "event/sub_screen.h"
#include "platform/kit_types.h"
#include "screens/menu/save_slot_summary.h"

class CFont;
class CTexture;

// The title's states.
enum TitleState : i32 {
  TITLE_PRESS = 1,
  TITLE_MENU = 2,
  TITLE_DIFFICULTY = 3,
  TITLE_SLOTS = 4,
  TITLE_DONE = 5,
};

// The title's results (valid once done).
enum TitleResult : i32 { TITLE_NEW_GAME = 0, TITLE_LOAD = 1, TITLE_EXIT = 2 };

constexpr i32 TITLE_STATE_COUNT = 8;
constexpr i32 TITLE_ENTRY_MAX = 12;
constexpr i32 TITLE_MENU_COUNT = 3;
constexpr i32 TITLE_DIFFICULTY_MAX = 4;

// The labels the title jumps its script to.
constexpr u32 TITLE_LABEL_MENU_HELP = 0x10000000;        // + main-menu entry
constexpr u32 TITLE_LABEL_DIFFICULTY_HELP = 0x20000000;  // + difficulty
constexpr u32 TITLE_LABEL_OTHER_HELP = 0x30000000;
constexpr u32 TITLE_LABEL_RESULT = 0x70000000;  // + result

// One fading element: its place, the slide it comes in with, where its
// picture lies, and its alpha (may run below 0 or above 255).
struct TitleEntry {
  f32 x = 0.0f;
  f32 y = 0.0f;
  f32 slide = 0.0f;
  f32 srcX = 0.0f;
  f32 srcY = 0.0f;
  i32 alpha = 0;
};

class CTitleScreen : public CSubScreen {
 public:
  CTitleScreen(CEventManager* manager, CSprite2D* skin);
  ~CTitleScreen() override;

  // Always false: the title lives until its event ends.
  bool Update() override;
  void Draw() override;

  // The input state machine, once per update.
  void UpdateMenu();

  CTexture* picture0 = nullptr;
  CTexture* picture1 = nullptr;
  CSprite2D* pictureSprite0 = nullptr;
  CSprite2D* pictureSprite1 = nullptr;
  CTexture* textTexture[SLOT_TEXTURE_COUNT] = {};
  CSprite2D* textSprite[SLOT_TEXTURE_COUNT] = {};
  CFont* font24 = nullptr;
  CFont* font18 = nullptr;

  i32 state = TITLE_PRESS;
  i32 result = TITLE_NEW_GAME;
  i32 cursor[TITLE_STATE_COUNT] = {};
  i32 glowPhase[TITLE_STATE_COUNT][TITLE_ENTRY_MAX] = {};
  i32 glow[TITLE_STATE_COUNT][TITLE_ENTRY_MAX] = {};
  i32 lastState = TITLE_PRESS;
  i32 lastCursor = 0;
  i32 inputDelay = 0;
  i32 glowDelay = 0;
  i32 bandDelay = 0;
  i32 helpDelay = 0;

  // left, top, right, bottom of the picture bands
  f32 band[4] = {};

  f32 logoOffsetX = 0.0f;
  f32 logoOffsetY = 0.0f;
  i32 logoAlpha = 0;
  f32 promptOffsetX = 0.0f;
  f32 promptOffsetY = 0.0f;
  i32 promptPhase = 0;
  i32 promptAlpha = 0;

  TitleEntry menu[TITLE_MENU_COUNT];
  i32 difficultyValue[TITLE_DIFFICULTY_MAX] = {};
  i32 difficultyCount = 0;
  TitleEntry difficulty[TITLE_DIFFICULTY_MAX];

  u8 anyValid = 0;
  u8 slotValid[SAVE_SLOT_COUNT] = {};
  TitleEntry rows[SAVE_SLOT_COUNT];
  f32 scroll = 0.0f;
  TitleEntry scrollBar;
  f32 thumbLength = 0.0f;
  f32 range = 0.0f;

  i32 doneCountdown = 0;
  i32 lastHelpState = TITLE_PRESS;
  i32 lastHelpCursor = -1;

 private:
  void OpenMainMenu();
  void ReopenMainMenu();
  void InputMainMenu(bool decide, bool cancel);
  void InputDifficulty(bool decide, bool cancel);
  void InputSlots(bool decide, bool cancel);
  void SetDelays(i32 input, i32 glowFrames, i32 bandFrames, i32 help);
  void MoveBand();
  void AnimateLogoAndPrompt();
  void FadeLists();
  void ScrollSlots();
  void CountDownToResult();
  void PostHelp();
  void AnimateGlow();

  void DrawBands();
  void DrawLogoAndPrompt();
  void DrawMainMenu();
  void DrawDifficulties();
  void DrawSlots();
  void DrawGlow();
};

// Puts the title's maker into SubScreenMakers[SLOT_TITLE].
void RegisterTitleScreen();
