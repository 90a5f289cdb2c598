// The title screen's opening, its input and its per-update animation.

#include "screens/title/title_screen.h"

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_flags_init.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"

namespace {

// As the draw code reads them, picture0 also supplies the scroll bar, and picture1 the logo,
// prompt, menu and difficulty names and the glow line.
constexpr const char* kPicture0 = "WdwTitle0.bmp";
constexpr const char* kPicture1 = "WdwTitle1_t.bmp";

constexpr i32 kSeMove = 1;
constexpr i32 kSeDecide = 2;
constexpr i32 kSeCancel = 3;
constexpr i32 kSeRefused = 5;

// Button indices for GetButtonState; the press prompt also accepts buttons 2 and 3.
constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;

// With the gate in UpdateMenu, input is first read on the 16th update: the delay runs 15 down to 1
// (all skipped), then 0.
constexpr i32 kOpeningInputDelay = 16;
// Counted from the decision's own update, since CountDownToResult runs after UpdateMenu in the
// same Update.
constexpr i32 kDoneFrames = 60;
// A newly highlighted entry's glow restarts from this phase, half the 2048-step turn that glow
// phases wrap at.
constexpr i32 kGlowStart = 1024;
// Row spacing in the same units as scroll, so scroll / 64 is the first row shown.
constexpr i32 kSlotRowPitch = 64;
constexpr f32 kSlotWindow = 256.0f;  // four rows show at a time

// Alphas that count past 255 or below 0 stop here, far from any value that
// shows; the delay counters stop once run out (only their sign and 0 count),
// and phases keep within a turn (the sine repeats).
constexpr i32 kAlphaFloor = -(1 << 20);
// CountDown rests here, so a delay of 2 runs 1, 0, -1, -1 and so on: a test for 0 fires on one
// update only, and a test below 0 holds from the next on.
constexpr i32 kDelayFloor = -1;
// Reached about 48 updates after OpenMainMenu's 1024 at -192 per update, well inside the fade
// branch below -5120.
constexpr i32 kPromptPhaseFloor = -8192;

// The difficulty lists by the system bits: count, values, each entry's y.
struct DifficultyLayout {
  i32 count;
  i32 values[TITLE_DIFFICULTY_MAX];
  f32 y[TITLE_DIFFICULTY_MAX];
};
// Indexed as kitten 2 plus exelle 1. With only SYS_KITTEN set, entry 2 offers values 0, 1, 2 at y
// 320, 368, 416.
constexpr DifficultyLayout kLayouts[4] = {
    {2, {1, 2}, {338, 398}},                  // neither bit
    {3, {1, 2, 3}, {320, 368, 416}},          // SYS_EXELLE
    {3, {0, 1, 2}, {320, 368, 416}},          // SYS_KITTEN
    {4, {0, 1, 2, 3}, {314, 350, 386, 422}},  // both
};

// The band's targets by state: left, top, right, bottom.
constexpr f32 kBandTargets[TITLE_STATE_COUNT][4] = {
    {},
    {512, 352, 576, 416},  // press a button
    {512, 304, 576, 472},  // main menu
    {512, 304, 576, 472},  // difficulty
    {272, 352, 624, 416},  // save slot
    {640, 480, 704, 544},  // done: the band leaves
};

void CountDown(i32* counter) {
  if (*counter > kDelayFloor) --*counter;
}

// However long an entry stays out of its state, it never drops below kAlphaFloor.
void FadeDown(i32* alpha, i32 step) { *alpha = std::max(*alpha - step, kAlphaFloor); }

bool Pressed(u8 button) { return GetButtonState(button) == INPUT_PRESSED; }

}  // namespace

CTitleScreen::CTitleScreen(CEventManager* m, CSprite2D* skinSprite) : CSubScreen(m, skinSprite) {
  picture0 = CTexture::CreateFromFile(kPicture0, 14, 0, 0);
  picture1 = CTexture::CreateFromFile(kPicture1, 14, 0, 0);
  pictureSprite0 = CSprite2D::Create(256, 1, false);
  CSprite2D::SetTexture(pictureSprite0, 0, picture0);
  pictureSprite1 = CSprite2D::Create(256, 1, false);
  CSprite2D::SetTexture(pictureSprite1, 0, picture1);
  // DrawSlots draws row i from atlas i / SLOT_ROWS_PER_TEXTURE.
  for (i32 t = 0; t < SLOT_TEXTURE_COUNT; ++t) {
    textTexture[t] = CreateTextAtlas();
    textSprite[t] = CSprite2D::Create(128, 1, false);
    CSprite2D::SetTexture(textSprite[t], 0, textTexture[t]);
  }
  font24 = CFont::Create(WINDOW_FONT_FACE, 24, 0, 0);
  font18 = CFont::Create(WINDOW_FONT_FACE, 18, 0, 0);

  SaveSlotSummary(textTexture, font24, font18, TITLE_SLOT_COLORS, slotValid);
  // anyValid is nonzero if any slot came back valid; OpenMainMenu then starts the cursor on Load.
  anyValid = 0;
  for (u8 valid : slotValid) anyValid |= valid;

  // Paired with WINDOW_NONE in the destructor, so this window kind holds only while the title
  // exists.
  manager->SetWindowKind(WINDOW_TEXT);
  state = TITLE_PRESS;
  lastState = TITLE_PRESS;
  lastCursor = 0;
  inputDelay = kOpeningInputDelay;

  // The band starts at TITLE_DONE's target, off the 640x480 screen's lower right. It eases toward
  // TITLE_PRESS's target from the first update, since bandDelay starts at 0.
  band[0] = 640;
  band[1] = 480;
  band[2] = 704;
  band[3] = 544;
  // These start 32 units off and close in by an eighth per update while the press prompt shows.
  logoOffsetX = -32;
  logoOffsetY = -32;
  promptOffsetX = -32;
  promptOffsetY = 32;

  for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
    menu[i].x = 80;
    // Rows are 48 apart on screen; their names lie 32 apart in the picture, starting at row 320.
    menu[i].y = static_cast<f32>(320 + 48 * i);
    menu[i].slide = 8;
    menu[i].srcY = static_cast<f32>(320 + 32 * i);
  }

  const bool kitten = LoadSysData(SYSDATA_BIT, SYS_KITTEN) != 0;
  const bool exelle = LoadSysData(SYSDATA_BIT, SYS_EXELLE) != 0;
  const DifficultyLayout& layout = kLayouts[(kitten ? 2 : 0) + (exelle ? 1 : 0)];
  difficultyCount = layout.count;
  for (i32 i = 0; i < TITLE_DIFFICULTY_MAX; ++i) {
    difficulty[i].x = 80;
    difficulty[i].slide = 8;
    // Entries past the layout's count keep y 0 and value 0. Drawing and the cursor range stop at
    // difficultyCount.
    if (i >= layout.count) continue;
    difficultyValue[i] = layout.values[i];
    difficulty[i].y = layout.y[i];
    // The picture holds the four difficulty names one under another.
    difficulty[i].srcY = static_cast<f32>(192 + 32 * layout.values[i]);
  }

  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    rows[i].x = 336;
    // The draw code subtracts scroll from this.
    rows[i].y = static_cast<f32>(116 + kSlotRowPitch * i);
    rows[i].slide = 8;
  }
  scrollBar.x = 304;
  scrollBar.y = 120;
  scrollBar.slide = 8;
  doneCountdown = kDoneFrames;
  lastHelpState = state;
  // No cursor is -1, so PostHelp posts the first time its delay allows.
  lastHelpCursor = -1;
}

CTitleScreen::~CTitleScreen() {
  manager->SetWindowKind(WINDOW_NONE);
  ReleaseHandle(pictureSprite0);
  ReleaseHandle(pictureSprite1);
  ReleaseHandle(picture0);
  ReleaseHandle(picture1);
  for (i32 t = 0; t < SLOT_TEXTURE_COUNT; ++t) {
    ReleaseHandle(textTexture[t]);
    ReleaseHandle(textSprite[t]);
  }
  ReleaseHandle(font24);
  ReleaseHandle(font18);
}

// Input runs first, so a change made now shapes this same update's animation.
bool CTitleScreen::Update() {
  UpdateMenu();
  MoveBand();
  AnimateLogoAndPrompt();
  FadeLists();
  ScrollSlots();
  CountDownToResult();
  PostHelp();
  AnimateGlow();
  return false;
}

void CTitleScreen::SetDelays(i32 input, i32 glowFrames, i32 bandFrames, i32 help) {
  inputDelay = input;
  glowDelay = glowFrames;
  bandDelay = bandFrames;
  helpDelay = help;
}

void CTitleScreen::UpdateMenu() {
  // A cursor move of the previous update sounds now.
  if (state == lastState && cursor[state] != lastCursor) PlaySE(kSeMove);
  // Stored before input, so AnimateGlow and the next UpdateMenu can tell what this update's input
  // changed. A state change alone sounds no move.
  lastState = state;
  lastCursor = cursor[state];

  CountDown(&inputDelay);
  // TITLE_DONE falls to the default, so no input is read once a choice is made.
  if (inputDelay >= 1) return;
  const bool decide = Pressed(kButtonDecide);
  const bool cancel = Pressed(kButtonCancel);
  switch (state) {
    case TITLE_PRESS:
      if (decide || cancel || Pressed(2) || Pressed(3)) OpenMainMenu();
      break;
    case TITLE_MENU:
      MoveCursor(&cursor[TITLE_MENU], TITLE_MENU_COUNT, false, false);
      InputMainMenu(decide, cancel);
      break;
    case TITLE_DIFFICULTY:
      MoveCursor(&cursor[TITLE_DIFFICULTY], difficultyCount, false, false);
      InputDifficulty(decide, cancel);
      break;
    case TITLE_SLOTS:
      MoveCursor(&cursor[TITLE_SLOTS], SAVE_SLOT_COUNT, false, false);
      InputSlots(decide, cancel);
      break;
    default:
      break;
  }
}

void CTitleScreen::OpenMainMenu() {
  // Menu indices match the TitleResult values: 0 is New Game, 1 is Load, any other is Exit.
  cursor[TITLE_MENU] = anyValid ? TITLE_LOAD : TITLE_NEW_GAME;
  for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
    // A staggered entrance: at +32 per update, entry 0 shows after 33 updates and each later entry
    // 4 updates after the one above.
    menu[i].alpha = -1024 - 128 * i;
    menu[i].slide = 8;
  }
  state = TITLE_MENU;
  PlaySE(kSeDecide);
  // 1280 holds the logo fully lit for 32 updates of its -32 fade before it dims and drifts.
  logoAlpha = 1280;
  // From 1024 the prompt blinks for about 21 updates, holds lit for about 11, then fades.
  promptPhase = 1024;
  SetDelays(40, 40, 32, 32);
}

// Back to the main menu from a list, its cursor where it was.
void CTitleScreen::ReopenMainMenu() {
  for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
    // Only faded entries are restaged. Starting at -512, entry 0 is back after 17 updates and
    // comes from the left (slide -8); lit entries keep their alpha.
    if (menu[i].alpha < 1) {
      menu[i].alpha = 128 * i - 512;
      menu[i].slide = -8;
    }
  }
  state = TITLE_MENU;
  PlaySE(kSeCancel);
}

void CTitleScreen::InputMainMenu(bool decide, bool cancel) {
  if (cancel) {
    // A fully faded logo or prompt goes back to its start offset so the press screen replays its
    // entrance.
    if (logoAlpha < 1) {
      logoOffsetX = -32;
      logoOffsetY = -32;
      logoAlpha = 0;
    }
    if (promptAlpha < 1) {
      promptOffsetX = -32;
      promptOffsetY = 32;
      promptAlpha = 0;
      promptPhase = 0;
    }
    state = TITLE_PRESS;
    PlaySE(kSeCancel);
    for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
      // Lit entries hold about 8, 4 and 0 updates, so the bottom entry leaves first.
      if (menu[i].alpha >= 255) menu[i].alpha = 512 - 128 * i;
    }
    // Because CountDown takes a bandDelay of 0 to -1 first, the band moves on this very update.
    SetDelays(16, 16, 0, 0);
    return;
  }
  if (!decide) return;
  const i32 chosen = cursor[TITLE_MENU];
  switch (chosen) {
    case TITLE_NEW_GAME:
      // The highlight opens on difficulty 1 whichever list is offered.
      cursor[TITLE_DIFFICULTY] = LoadSysData(SYSDATA_BIT, SYS_KITTEN) != 0 ? 1 : 0;
      for (i32 i = 0; i < TITLE_DIFFICULTY_MAX; ++i) {
        difficulty[i].alpha = -1024 - 128 * i;
        difficulty[i].slide = 8;
      }
      state = TITLE_DIFFICULTY;
      // The band waits no frames here because the main menu and the difficulty list share one band
      // target.
      SetDelays(40, 40, 0, 32);
      break;
    case TITLE_LOAD:
      cursor[TITLE_SLOTS] = 0;
      for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
        // Rows still lit keep their alpha; the others stagger in 2 updates apart.
        if (rows[i].alpha < 1) {
          rows[i].alpha = -1024 - 64 * i;
          rows[i].slide = 8;
        }
      }
      scroll = 0;
      thumbLength = 120;
      // This is the farthest ScrollSlots can scroll with twelve rows: the last row's top, 64 * 11
      // = 704, less the 256 window.
      range = 448;
      // At the bar's 16 per update, -768 shows after 49 updates.
      scrollBar.alpha = -768;
      scrollBar.slide = 8;
      state = TITLE_SLOTS;
      SetDelays(40, 40, 32, 32);
      break;
    default:
      result = TITLE_EXIT;
      state = TITLE_DONE;
      SetDelays(40, 40, 32, 32);
      break;
  }
  PlaySE(kSeDecide);
  for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
    if (i == chosen) {
      // The chosen entry stays lit about 32 updates. Lit others leave top first, 4 updates apart.
      menu[i].alpha = 1280;
    } else if (menu[i].alpha >= 255) {
      menu[i].alpha = 256 + 128 * i;
    }
  }
}

void CTitleScreen::InputDifficulty(bool decide, bool cancel) {
  if (cancel) {
    ReopenMainMenu();
    for (i32 i = 0; i < difficultyCount; ++i) {
      if (difficulty[i].alpha >= 255)
        difficulty[i].alpha = 256 + 128 * (difficultyCount - 1) - 128 * i;
    }
    SetDelays(16, 16, 0, 12);
    return;
  }
  if (!decide) return;
  const i32 chosen = cursor[TITLE_DIFFICULTY];
  // The list's value, not its index, sets the difficulty.
  InitGameFlags(difficultyValue[chosen]);
  result = TITLE_NEW_GAME;
  state = TITLE_DONE;
  PlaySE(kSeDecide);
  for (i32 i = 0; i < difficultyCount; ++i) {
    if (i == chosen) {
      difficulty[i].alpha = 1280;
    } else if (difficulty[i].alpha >= 255) {
      difficulty[i].alpha = 256 + 128 * i;
    }
  }
  SetDelays(40, 40, 32, 32);
}

void CTitleScreen::InputSlots(bool decide, bool cancel) {
  if (cancel) {
    ReopenMainMenu();
    // Truncates to the first row at the window top. Rows fade from there down, 2 updates apart:
    // scroll 128 gives row 2 an alpha of 512 and row 5 one of 320.
    const i32 firstShown = static_cast<i32>(scroll) / kSlotRowPitch;
    for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
      if (rows[i].alpha >= 255) rows[i].alpha = 512 - 64 * (i - firstShown);
    }
    SetDelays(16, 16, 0, 12);
    return;
  }
  if (!decide) return;
  const i32 chosen = cursor[TITLE_SLOTS];
  // An invalid slot is refused and the state stays, so input keeps running.
  if (!slotValid[chosen]) {
    PlaySE(kSeRefused);
    return;
  }
  // Stored 1-based: slot 0 writes 1.
  GameFlags->SetNum(F_sys_nxtload, chosen + 1);
  result = TITLE_LOAD;
  state = TITLE_DONE;
  PlaySE(kSeDecide);
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    if (i == chosen) {
      rows[i].alpha = 1280;
    } else if (rows[i].alpha >= 256) {
      // The row's place in the window, truncated toward zero, sets its alpha, so shown rows leave
      // top first, 2 updates apart.
      rows[i].alpha = 256 + 64 * static_cast<i32>(static_cast<f32>(i) - scroll / 64.0f);
    }
  }
  SetDelays(40, 40, 32, 32);
}

void CTitleScreen::MoveBand() {
  CountDown(&bandDelay);
  // A delay of 32 lets the band move from the 33rd update on.
  if (bandDelay >= 0) return;
  const f32* target = kBandTargets[state];
  if (state != TITLE_DONE) {
    // Each edge covers an eighth of the remaining way: left 640 toward 512 becomes 624, then 610.
    for (i32 e = 0; e < 4; ++e) band[e] = (7 * band[e] + target[e]) / 8;
    return;
  }
  band[2] = (7 * band[2] + target[2]) / 8;
  band[3] = (7 * band[3] + target[3]) / 8;
  // Left and top move a sixth of the way but stay at least 64 short of right and bottom.
  band[0] = std::min((5 * band[0] + target[0]) / 6, band[2] - 64);
  band[1] = std::min((5 * band[1] + target[1]) / 6, band[3] - 64);
}

void CTitleScreen::AnimateLogoAndPrompt() {
  if (state == TITLE_PRESS) {
    logoAlpha = std::min(logoAlpha + 16, 255);
    if (logoAlpha > 0) {
      logoOffsetX *= 0.875f;
      logoOffsetY *= 0.875f;
    }
    promptPhase += 32;
    if (promptPhase >= 2048) promptPhase -= 2048;
    promptOffsetX *= 0.875f;
    promptOffsetY *= 0.875f;
    // For a sine in -1..1 this swings between 65 and 255; the % 256 keeps it within a byte.
    promptAlpha = static_cast<i32>(95.0f * GetSin(promptPhase) + 160.0f) % 256;
    return;
  }
  logoAlpha = std::max(logoAlpha - 32, 0);
  if (logoAlpha < 256) {
    logoOffsetX -= 1;
    logoOffsetY -= 1;
  }
  // After a press the prompt blinks fast, holds lit, then fades away.
  promptPhase = std::max(promptPhase - 192, kPromptPhaseFloor);
  if (promptPhase >= -3072) {
    promptAlpha = static_cast<i32>(95.0f * GetSin(promptPhase) + 160.0f) % 256;
  } else if (promptPhase >= -5120) {
    promptAlpha = 255;
  } else {
    promptAlpha = std::max(promptAlpha - 32, 0);
    promptOffsetX -= 1;
    promptOffsetY += 1;
  }
}

namespace {

// One entry of a list: in its own state it fades in and slides home,
// otherwise it fades out and, once no longer held lit, slides by away.
void FadeEntry(TitleEntry* e, bool own, i32 up, f32 away) {
  if (own) {
    e->alpha = std::min(e->alpha + up, 255);
    if (e->alpha > 0) ApproachZeroF(&e->slide, 1.0f);
    return;
  }
  FadeDown(&e->alpha, 32);
  // The entry slides only once it drops to 255 or below, so a chosen entry's 1280 keeps it in
  // place until it dims.
  if (e->alpha < 256) e->slide += away;
}

}  // namespace

void CTitleScreen::FadeLists() {
  // The menu drifts right when cancelled back to the prompt and left otherwise.
  const f32 menuAway = state == TITLE_PRESS ? 1.0f : -1.0f;
  for (TitleEntry& e : menu) FadeEntry(&e, state == TITLE_MENU, 32, menuAway);
  // Lists drift left after a choice and right when cancelled back to the menu.
  const f32 listAway = state == TITLE_DONE ? -1.0f : 1.0f;
  for (TitleEntry& e : difficulty) FadeEntry(&e, state == TITLE_DIFFICULTY, 32, listAway);
  for (TitleEntry& e : rows) FadeEntry(&e, state == TITLE_SLOTS, 32, listAway);
  // The bar fades in at half the entries' speed.
  FadeEntry(&scrollBar, state == TITLE_SLOTS, 16, listAway);
}

void CTitleScreen::ScrollSlots() {
  // The view scrolls only when the cursor row leaves it. Cursor 5 from scroll 0 needs top 64,
  // reached by quarters as 16, 28, 37 and so on, then snapped once within 1.
  const f32 target = static_cast<f32>(kSlotRowPitch * cursor[TITLE_SLOTS]);
  if (target < scroll) {
    scroll = (3 * scroll + target) / 4;
    if (scroll - target < 1) scroll = target;
  } else if (scroll + kSlotWindow < target) {
    const f32 top = target - kSlotWindow;
    scroll = (3 * scroll + top) / 4;
    if (top - scroll < 1) scroll = top;
  }
  // Rows leaving the window fade fast; rows well outside it are gone.
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    const f32 top = static_cast<f32>(kSlotRowPitch * i);
    // FadeEntry already added 32, so such a row loses 64 net per update even in the slot state.
    if (top < scroll - 32 || top > scroll + 288) rows[i].alpha = std::max(rows[i].alpha - 96, 0);
    if (top < scroll - 64 || top > scroll + 320) rows[i].alpha = 0;
  }
}

void CTitleScreen::CountDownToResult() {
  if (state != TITLE_DONE || doneCountdown <= 0) return;
  // The countdown is never reset, so the jump happens once; a load jumps to 0x70000001.
  if (--doneCountdown == 0) manager->CtrlGoto(TITLE_LABEL_RESULT + static_cast<u32>(result));
}

void CTitleScreen::PostHelp() {
  CountDown(&helpDelay);
  if (helpDelay >= 1) return;
  // Posts only for a state and cursor pair that differs from the last one posted.
  if (state == lastHelpState && cursor[state] == lastHelpCursor) return;
  lastHelpState = state;
  lastHelpCursor = cursor[state];
  if (state == TITLE_MENU) {
    const TitleEntry& e = menu[cursor[TITLE_MENU]];
    manager->ClearText();
    manager->SetWindowPos(e.x + 144, e.y);
    manager->CtrlGoto(TITLE_LABEL_MENU_HELP + static_cast<u32>(cursor[TITLE_MENU]));
  } else if (state == TITLE_DIFFICULTY) {
    const i32 c = cursor[TITLE_DIFFICULTY];
    const TitleEntry& e = difficulty[c];
    manager->ClearText();
    manager->SetWindowPos(e.x + 144, e.y);
    // Indexed by value, so a difficulty gets the same help whichever layout offers it.
    manager->CtrlGoto(TITLE_LABEL_DIFFICULTY_HELP + static_cast<u32>(difficultyValue[c]));
  } else {
    // The press prompt, slot list and done state share one label and skip ClearText.
    manager->CtrlGoto(TITLE_LABEL_OTHER_HELP);
  }
}

void CTitleScreen::AnimateGlow() {
  CountDown(&glowDelay);
  const i32 current = cursor[state];
  // lastState and lastCursor predate this update's input, so this flags a change made now.
  const bool changed = state != lastState || current != lastCursor;
  if (changed && glowDelay < 0) glowPhase[state][current] = kGlowStart;
  for (i32 s = 0; s < TITLE_STATE_COUNT; ++s) {
    for (i32 i = 0; i < TITLE_ENTRY_MAX; ++i) {
      // The & 2047 wraps every phase at 2048.
      glowPhase[s][i] = (glowPhase[s][i] + 16) & 2047;
      if (s == state && i == current && glowDelay < 0) {
        // Only the highlighted entry glows, and only once the delay is spent; for a sine in -1..1
        // it swings between 64 and 192.
        glow[s][i] = static_cast<i32>(64.0f * GetSin(glowPhase[s][i]) + 128.0f) & 0xFF;
      } else {
        glow[s][i] = std::max(glow[s][i] - 16, 0);
      }
    }
  }
  // glowDelay equals 0 on exactly one update, so the glow first shows from kGlowStart + 16 on the
  // next update.
  if (glowDelay == 0) glowPhase[state][current] = kGlowStart;
}

namespace {

// The maker's i32 argument is not used.
CSubScreen* MakeTitleScreen(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CTitleScreen(manager, skin);
}

}  // namespace

void RegisterTitleScreen() { SubScreenMakers[SLOT_TITLE] = MakeTitleScreen; }
