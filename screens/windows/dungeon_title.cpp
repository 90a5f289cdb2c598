// The dungeon title card's opening, its button, the intro with the music's
// dip, and the sparks.

#include "screens/windows/dungeon_title.h"

#include <algorithm>
#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "platform/kit3d.h"
#include "screens/window_fade.h"

namespace {

// The folder of the title pictures, and the black colour key passed to CreateFromFile.
constexpr const char* kFolder = "EvDungeon";
constexpr u32 kColorKeyBlack = 0xFF000000;
// HUD mode passed with the field freeze.
constexpr i8 kHudNormal = 2;

constexpr i32 kSeOpen = 13;
constexpr i32 kSeIntroEnd = 14;
constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;
constexpr u8 kButtonMenu = 3;

// The darkening's alpha when fully shown.
constexpr i32 kDimShown = 96;
constexpr i32 kGlowEnd = 320;     // the glow's count that ends the intro
constexpr i32 kGlowHeld = 255;    // where it stands then
constexpr i32 kGlowButton = 128;  // a button works from here down
// Clock step passed to StepFade on each update after the intro.
constexpr i32 kClockStep = 14;
constexpr i32 kSpawnUntil = 288;  // the clock of the last spawning update
constexpr i32 kSpawnPerUpdate = 20;
// BGM volumes: lowered as the intro ends, restored on the next update.
constexpr f32 kIntroVolume = 87.5f;
constexpr f32 kFullVolume = 100.0f;
// While open, each band's offset eases toward 0 at kBandSpeed; once closing, the offsets drift up
// or down by kBandDrift each update.
constexpr f32 kBandSpeed[DUNGEON_BANDS] = {0.75f, 0.5f, 0.5f};
constexpr f32 kBandDrift[DUNGEON_BANDS] = {0.75f, -0.5f, 0.5f};

}  // namespace

CDungeonTitle::CDungeonTitle(CEventManager* m, CSprite2D* skinSprite, i32 number)
    : CSubScreen(m, skinSprite) {
  // Any number makes a name of digits (and a sign) only.
  char name[48];
  // Number 5 loads EvDungeon\05.bmp and its glow picture EvDungeon\05f.bmp.
  std::snprintf(name, sizeof name, "%s\\%02d.bmp", kFolder, number);
  picture = CTexture::CreateFromFile(name, 14, kColorKeyBlack, 0);
  std::snprintf(name, sizeof name, "%s\\%02df.bmp", kFolder, number);
  glowPicture = CTexture::CreateFromFile(name, 14, kColorKeyBlack, 0);
  sprite = CSprite2D::Create(4096, 1, false);
  CSprite2D::SetTexture(sprite, 0, picture);
  glowSprite = CSprite2D::Create(256, 1, false);
  CSprite2D::SetTexture(glowSprite, 0, glowPicture);
  manager->SetFieldFrozen(1, kHudNormal);
  manager->SetWindowKind(WINDOW_FULLSCREEN);  // no message window, no status display
  PlaySE(kSeOpen);
  // Set on opening; the destructor does not clear it.
  GameFlags->SetBit(BIT_REWARD_DOUBLE, true);
}

CDungeonTitle::~CDungeonTitle() {
  // Undoes the constructor's freeze and window kind.
  manager->SetFieldFrozen(0, 0);
  manager->SetWindowKind(WINDOW_NONE);
  ReleaseHandle(sprite);
  ReleaseHandle(glowSprite);
  ReleaseHandle(picture);
  ReleaseHandle(glowPicture);
}

bool CDungeonTitle::IsFinished() {
  return state == 1 && dim == 0 &&
         std::none_of(alive, alive + DUNGEON_SPARK_MAX, [](u8 a) { return a != 0; });
}

bool CDungeonTitle::Update() {
  WaitButton();
  AnimateDim();
  AnimateBars();
  AnimateIntro();
  AnimateParticles();
  return false;
}

void CDungeonTitle::WaitButton() {
  // The button waits for the intro to end and for the glow to fall to 128, which from 255 at 8 a
  // step takes 16 updates.
  if (state != 0 || intro || glowAlpha > kGlowButton) return;
  // Decide needs a fresh press; cancel, menu and the skip key also count when held.
  if (GetButtonState(kButtonDecide) == INPUT_PRESSED ||
      IsPressedOrHeld(GetButtonState(kButtonCancel)) ||
      IsPressedOrHeld(GetButtonState(kButtonMenu)) || IsPressedOrHeld(GetSkipKeyState())) {
    state = 1;
  }
}

void CDungeonTitle::AnimateDim() {
  if (state == 0) {
    // The darkening rises 8 an update to 96 while open; on closing it falls 6 an update, reaching
    // 0 after 16 updates.
    dim = std::min(dim + 8, kDimShown);
  } else {
    dim = std::max(dim - 6, 0);
  }
}

void CDungeonTitle::AnimateBars() {
  for (i32 b = 0; b < DUNGEON_BANDS; ++b) {
    if (state == 0) {
      ApproachZeroF(&bandOffset[b], kBandSpeed[b]);
    } else {
      bandOffset[b] += kBandDrift[b];
    }
  }
  // Once closing, the bands fade 16 an update and are gone 16 updates after 255.
  if (state != 0) bandAlpha = std::max(bandAlpha - 16, 0);
}

void CDungeonTitle::AnimateIntro() {
  if (intro) {
    // The glow climbs 6 an update from 0 and reaches 320 on the 54th update; it is then set to 255
    // and the music dips with the sound.
    glowAlpha += 6;
    if (glowAlpha >= kGlowEnd) {
      intro = 0;
      glowAlpha = kGlowHeld;
      SetBGMVolume(kIntroVolume, 0, 0);
      PlaySE(kSeIntroEnd);
      musicRestore = 1;
    }
    return;
  }
  // The volume restore waits for the update after the intro ends.
  if (musicRestore) {
    SetBGMVolume(kFullVolume, 60, 75);
    musicRestore = 0;
  }
  // After the intro the glow fades 8 an update and the clock advances to open the bands; the clock
  // stays 0 during the intro, so the bands stay shut.
  glowAlpha = std::max(glowAlpha - 8, 0);
  // The clock only needs to pass the bands' widths: it stops short of
  // overflowing.
  clock = StepFade(clock, kClockStep);
}

void CDungeonTitle::AnimateParticles() {
  // Sparks spawn while the clock is between 1 and 288, up to 20 an update into free slots; when
  // all 360 slots are alive, none spawns.
  if (clock > 0 && clock <= kSpawnUntil) {
    i32 k = 0;
    for (i32 n = 0; n < DUNGEON_SPARK_MAX && k < kSpawnPerUpdate; ++n) {
      if (alive[n]) continue;
      // Sides alternate left and right of x 320, each spark 1 to 14 pixels inside the clock's
      // distance, near the edge the bands have opened to.
      const i32 side = k % 2 == 0 ? -1 : 1;
      alive[n] = 1;
      sparkX[n] = static_cast<f32>(side * (GameRand() % 14 + clock - 14) + 320);
      sparkY[n] = static_cast<f32>(GameRand() % 152 + 184);
      // Start angle in -768..767, spin in -32..32 a step, size phase anywhere in a turn, base size
      // 20..31.
      sparkAngle[n] = GameRand() % 1536 - 768;
      sparkSpin[n] = GameRand() % 65 - 32;
      sparkPhase[n] = GameRand() % 2048;
      sparkBaseSize[n] = static_cast<f32>(GameRand() % 12 + 20);
      ++k;
    }
  }
  for (i32 n = 0; n < DUNGEON_SPARK_MAX; ++n) {
    if (!alive[n]) continue;
    // Angles repeat every turn: both are kept within one.
    sparkAngle[n] = (sparkAngle[n] + sparkSpin[n]) & 2047;
    sparkX[n] += 2.0f * GetCos(sparkAngle[n]);
    sparkY[n] += 2.0f * GetSin(sparkAngle[n]);
    sparkPhase[n] = (sparkPhase[n] + 128) & 2047;
    // The base size shrinks 0.75 an update while the phase wobbles the size by 8 over 16 updates;
    // a spark dies once its size is below 0, at the latest when the base passes -8, which takes 53
    // updates from a base of 31.
    sparkBaseSize[n] -= 0.75f;
    sparkSize[n] = GetSin(sparkPhase[n]) * 8.0f + sparkBaseSize[n];
    if (sparkSize[n] < 0.0f) alive[n] = 0;
  }
}

namespace {

// arg is the picture number.
CSubScreen* MakeDungeonTitle(CEventManager* manager, CSprite2D* skin, i32 arg) {
  return new CDungeonTitle(manager, skin, arg);
}

}  // namespace

void RegisterDungeonTitle() { SubScreenMakers[SLOT_DUNGEON_TITLE] = MakeDungeonTitle; }
