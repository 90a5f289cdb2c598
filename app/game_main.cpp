// The game's callbacks for the kit: set-up, the per-frame loop with the
// game-mode dispatch, and the fatal-error scopes.

#include "app/game_main.h"

#include <cstdio>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/game_hooks.h"
#include "app/mode_request.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"

u8 RedrawRequest = 0;
u8 QuitRequest = 0;
GameHooks Hooks;

namespace {

constexpr const char* kTitleText = "ユルメラアン ～Marigold Vigil～ Ver.";
constexpr const char* kVersionText = "0.04";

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
  if (QuitRequest) EndApplication();
}

}  // namespace

bool GameInit() {
  std::snprintf(g_applicationTitle, sizeof g_applicationTitle, "%s%s", kTitleText, kVersionText);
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

void OnDeviceReset() { RedrawRequest = 1; }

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
      if (Hooks.loadData) Hooks.loadData();
      Kit3D::SetAlphaTest(true);
      SetFrameRate(60);
    });
    while (MessageLoop(false)) RunFrame();
  }
  FinalizeDevice();
}
