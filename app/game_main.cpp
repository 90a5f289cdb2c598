// The game's callbacks for the kit: set-up, the per-frame loop with the
// game-mode dispatch, and the fatal-error scopes.

#include "app/game_main.h"

#include <cstdio>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "app/system_data.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"

u8 RedrawRequest = 0;
u8 QuitRequest = 0;
GameHooks Hooks;

namespace {

constexpr const char* kTitleText = "ユルメラアン ～Marigold Vigil～ Ver.";
constexpr const char* kHeroineFrameFile = "Frm01Yul.dat";
constexpr const char* kHeroineMotionFile = "Mtn01Yul.dat";
// The area transitions that open a play: the key-configuration area on the
// very first start, the title area otherwise.
constexpr u32 kKeyConfigArea = 0x190034;
constexpr u32 kTitleArea = 0x1a0124;

char g_applicationTitle[64];

// Runs one phase of the game; a fatal error is shown under the phase's title
// and ends the program.
template <typename F>
void ErrorScope(const char* title, F&& body) {
  try {
    body();
  } catch (const FatalError& e) {
    ShowMessage(0, title, "%s", e.text.c_str());
    EndApplication();
  } catch (const char* text) {
    ShowMessage(0, title, "%s", text);
    EndApplication();
  }
}

struct WorldLifetime {
  WorldLifetime() {
    if (Hooks.createWorld) Hooks.createWorld();
  }
  ~WorldLifetime() {
    if (Hooks.destroyWorld) Hooks.destroyWorld();
  }
};

void ClosingStepDone() {
  if (Hooks.closingStepDone) Hooks.closingStepDone();
}

void RunFrame() {
  // Once the program is ending (a fatal error, Escape answered Yes) no more
  // field frames or runners run; the closing steps still do.
  if (!IsEndRequested()) {
    if (CurrentRequest.mode == NONE || CurrentRequest.delay > 0) {
      ErrorScope("通常実行時エラー", [] {
        if (Hooks.fieldFrame) Hooks.fieldFrame();
      });
    } else {
      ErrorScope("イベント実行時エラー", [] {
        const i32 mode = CurrentRequest.mode;
        ModeRunner run = (mode >= 0 && mode < kGameModeCount) ? Hooks.runners[mode] : nullptr;
        // A mode without a runner has nothing to do and finishes at once.
        if (!run || run(CurrentRequest.param)) AdvanceModeRequest();
      });
    }
  }
  if (Hooks.updateSpeed) Hooks.updateSpeed();
  if (RedrawRequest && Hooks.redraw) {
    RedrawRequest = 0;
    Hooks.redraw();
  } else {
    RedrawRequest = 0;
    Kit3D::Present(nullptr);
  }
  ClosingStepDone();
  UpdateBGM();
  ClosingStepDone();
  UpdateSE();
  ClosingStepDone();
  if (QuitRequest) EndApplication();
}

// The very first start (no valid system.dat): no keys or pad buttons are
// assigned yet, and the key-configuration event runs after its area loads.
// Nothing is written to system.dat here.
void FirstStart() {
  for (i32 i = 0; i < 4; ++i) {
    GameFlags->SetNum(NUM_PAD_BUTTON_0 + i, KEY_UNSET);
    GameFlags->SetNum(NUM_KEY_BUTTON_0 + i, KEY_UNSET);
  }
  GameFlags->SetStr(STR_ALLY_FRAME + 1, kHeroineFrameFile);
  GameFlags->SetStr(STR_ALLY_MOTION + 1, kHeroineMotionFile);
  RequestMode(SCROLL, kKeyConfigArea, 0, nullptr);
  QueueMode(EV, static_cast<u32>(-1), 0, "etc_keysys.dat");
}

// An ordinary start: the assignments and the screen mode come from system.dat.
void OrdinaryStart() {
  for (u8 i = 0; i < 4; ++i) {
    SetKeyAssign(i, static_cast<u8>(LoadSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0 + i) & 0xFF));
  }
  for (u8 i = 0; i < 4; ++i) {
    SetPadAssign(i, static_cast<u8>(LoadSysData(SYSDATA_NUMBER, NUM_PAD_BUTTON_0 + i) & 0xFF));
  }
  if (LoadSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN)) ToggleScreenMode();
  GameFlags->SetStr(STR_ALLY_FRAME + 1, kHeroineFrameFile);
  GameFlags->SetStr(STR_ALLY_MOTION + 1, kHeroineMotionFile);
  GameFlags->SetNum(NUM_RESTORE_MAPFLUG, -1);
  RequestMode(SCROLL, kTitleArea, 0, nullptr);
}

}  // namespace

bool GameInit() {
  std::snprintf(g_applicationTitle, sizeof g_applicationTitle, "%s%s", kTitleText,
                GAME_VERSION_TEXT);
  SetApplicationName(g_applicationTitle);
  SetScreenInfo(640, 480, 1);
  SetUseFlags(USE_DIRECTINPUT | USE_DIRECTSOUND);
  KitSound::SetMaxSounds(256);
  CFileSystem::RegisterPack(0, "data1", "data1.bin");
  CFileSystem::RegisterPack(1, "data2", "data2.bin");
  CFileSystem::RegisterPack(2, "data3", "data3.bin");
  SetFileLoader(&CFileSystem::LoadFile);
  SetDeviceLostCallback(&OnDeviceLost);
  SetDeviceResetCallback(&OnDeviceReset);
  return true;
}

bool GameMsgProc(u32 message, u32 wParam, i32 /*lParam*/) {
  if (message != WM_KEYDOWN) return true;
  if (wParam == VK_ESCAPE) {
    if (AskYesNo("プログラムの終了", "ゲームを終了してよろしいですか？\n\n←→キー：選択\nenterキー：決定")) {
      EndApplication();
    }
  } else if (wParam == VK_F1) {
    ToggleScreenMode();
  }
  return true;
}

void OnDeviceLost() {}

// Every screen-mode switch records the mode in an existing system.dat.
void OnDeviceReset() {
  RedrawRequest = 1;
  if (GameFlags->IsValidFile(SYSTEM_DATA_FILE)) {
    const u8 fullScreen = IsFullScreen() ? 1 : 0;
    SaveSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN, &fullScreen);
  }
}

void GameMain(int /*argc*/, char** /*argv*/) {
  if (!InitializeDevice()) {
    FinalizeDevice();
    return;
  }
  RedrawRequest = 0;
  QuitRequest = 0;
  ClearModeRequests();
  {
    WorldLifetime world;
    ErrorScope("初期化エラー", [] {
      LoadMathTables();
      if (Hooks.loadData) Hooks.loadData();
      InitSound();
      Kit3D::SetAlphaTest(true);
      SetFrameRate(60);
      if (!GameFlags->IsValidFile(SYSTEM_DATA_FILE)) {
        FirstStart();
      } else {
        OrdinaryStart();
      }
    });
    while (MessageLoop(false)) {
      UpdateInput();
      RunFrame();
    }
  }
  FinalizeDevice();
}
