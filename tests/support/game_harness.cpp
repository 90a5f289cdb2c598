/*
 * Sets up a game folder, runs the program headless on its own thread, and passes control back and
 * forth so only one side runs at a time. The constructor prepares the folder: a temporary one or
 * the given one, the data link, SaveData and system.dat. Start installs the kit's testing hooks
 * and launches KitMain. PumpHook and Step then share mutex_, cv_, gameMayRun_ and passesToRun_ to
 * hand over control one pump pass at a time. The destructor ends a running program, clears the
 * hooks and removes a folder it made; VirtualKeyOfDik supplies the window messages for KeyDown and
 * KeyUp.
 */
#include "tests/support/game_harness.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_main.h"
#include "field/game_globals.h"
#include "platform/dik.h"

namespace {

// The game's own init, message and main callbacks, used when Options.game has neither main nor
// init set.
KitGameCallbacks GameCallbacks() {
  KitGameCallbacks game;
  game.init = GameInit;
  game.msgProc = GameMsgProc;
  game.main = GameMain;
  return game;
}

// A system.dat as the key configuration leaves it with the initial keys.
void WriteSystemData(const std::filesystem::path& file) {
  CFlagStore store(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                   GAME_VERSION_TEXT);
  // Pad entries get pad buttons 0-3 in order, and key entries get V, C, X, Z, so game button 0 is
  // V and game button 3 is Z.
  const i32 keys[4] = {DIK_V, DIK_C, DIK_X, DIK_Z};
  for (i32 i = 0; i < 4; ++i) {
    store.SetNum(NUM_PAD_BUTTON_0 + i, i);
    store.SetNum(NUM_KEY_BUTTON_0 + i, keys[i]);
  }
  const std::vector<u8> image = store.BuildImage();
  // The stream is a temporary, closed at the end of the statement; a failed write is not reported.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
}

std::string MakeTempDirectory() {
  // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer of pattern; on
  // failure it returns null and the result is empty.
  std::string pattern = (std::filesystem::temp_directory_path() / "gamedir-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

}  // namespace

u32 VirtualKeyOfDik(int dik) {
  // Indexed by dik - DIK_Q; a dot marks a code in DIK_Q..DIK_M with no letter, which then falls
  // through to the switch below.
  static const char kLetters[] = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
  // Digits map to their ASCII characters, e.g. DIK_1 + 4 gives '5'.
  if (dik >= DIK_1 && dik <= DIK_9) return '1' + static_cast<u32>(dik - DIK_1);
  if (dik == DIK_0) return '0';
  if (dik >= DIK_Q && dik <= DIK_M && kLetters[dik - DIK_Q] != '.') {
    return static_cast<u32>(kLetters[dik - DIK_Q]);
  }
  // Function keys by offset: DIK_F1 + 2 gives VK_F1 + 2.
  if (dik >= DIK_F1 && dik <= DIK_F10) return VK_F1 + static_cast<u32>(dik - DIK_F1);
  switch (dik) {
    case DIK_ESCAPE: return VK_ESCAPE;
    case DIK_RETURN:
    case DIK_NUMPADENTER: return VK_RETURN;
    case DIK_SPACE: return VK_SPACE;
    case DIK_BACK: return VK_BACK;
    case DIK_TAB: return VK_TAB;
    case DIK_LEFT: return VK_LEFT;
    case DIK_RIGHT: return VK_RIGHT;
    case DIK_UP: return VK_UP;
    case DIK_DOWN: return VK_DOWN;
    case DIK_LCONTROL:
    case DIK_RCONTROL: return VK_CONTROL;
    case DIK_LSHIFT:
    case DIK_RSHIFT: return VK_SHIFT;
    case DIK_LMENU:
    case DIK_RMENU: return VK_MENU;
    // 0 makes KeyDown and KeyUp skip the window message; the held-key state is still set.
    default: return 0;
  }
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(const Options& options) : options_(options) {
  // Every run starts from the globals of a fresh process.
  ResetGameGlobals();
  // The set counts as empty only when both main and init are null, so one with only msgProc set is
  // replaced by the game's callbacks too.
  if (!options_.game.main && !options_.game.init) options_.game = GameCallbacks();
  gameDirectory_ = options_.gameDirectory;
  if (gameDirectory_.empty()) {
    gameDirectory_ = MakeTempDirectory();
    // Only a folder made here is owned, so the destructor never deletes a folder the test passed
    // in.
    ownsDirectory_ = true;
  }
#ifdef GAME_DATA_DIR
  if (options_.testData) {
    std::error_code ec;
    // With an error code, a missing source or a failed link does not throw; the folder is then
    // left without data1.bin.
    std::filesystem::create_symlink(std::filesystem::path(GAME_DATA_DIR) / "data1.bin",
                                    std::filesystem::path(gameDirectory_) / "data1.bin", ec);
  }
#endif
  // system.dat lives in SaveData, so systemData creates the folder as well.
  if (options_.saveData || options_.systemData) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(gameDirectory_) / "SaveData", ec);
  }
  if (options_.systemData) {
    WriteSystemData(std::filesystem::path(gameDirectory_) / "SaveData" / "system.dat");
  }
}

GameHarness::~GameHarness() {
  // A program still running is told to close and given up to 100000 passes to end, so that the
  // join below can return.
  if (started_ && !finished_) {
    Close();
    RunToEnd(100000);
  }
  if (thread_.joinable()) thread_.join();
  // The kit's hooks point at this harness and its clock, so they are cleared before these members
  // are destroyed.
  KitTesting::SetPumpHook(nullptr, nullptr);
  KitTesting::SetClock(nullptr);
  KitTesting::SetInjectedInput(false);
  KitTesting::SetRecording(false, false);
  KitTesting::SetExeDirectory(nullptr);
  KitTesting::SetLockDirectory(nullptr);
  if (ownsDirectory_ && !gameDirectory_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(gameDirectory_, ec);
  }
}

bool GameHarness::Start() {
  // Every hook is in place before the thread exists, so the program's first call already sees the
  // headless drivers, the folder, the virtual clock and injected input.
  KitTesting::UseHeadlessDrivers();
  KitTesting::SetExeDirectory(gameDirectory_.c_str());
  // Each run locks inside its own folder, so test programs running side by
  // side never see each other as a second copy.
  KitTesting::SetLockDirectory(gameDirectory_.c_str());
  KitTesting::SetClock(&clock_);
  KitTesting::SetInjectedInput(true);
  KitTesting::ClearKeys();
  KitTesting::SetJoystick(nullptr);
  KitTesting::SetRecording(true, options_.recordPixels);
  KitTesting::SetPumpHook(&GameHarness::PumpHook, this);
  KitTesting::TakeMessageBoxes();

  started_ = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With gameMayRun_ true and no passes to spare, the game runs up to its first pump pass, where
    // PumpHook hands control back.
    gameMayRun_ = true;
    passesToRun_ = 0;
  }
  thread_ = std::thread([this] {
    // Static, so argv stays valid for as long as KitMain runs.
    static char name[] = "marigold";
    char* argv[] = {name, nullptr};
    int rc = KitMain(1, argv, options_.game);
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting finished_ and clearing gameMayRun_ under the lock wakes WaitForPause, even though no
    // further pump pass will come.
    exitCode_ = rc;
    finished_ = true;
    gameMayRun_ = false;
    cv_.notify_all();
  });
  WaitForPause();
  return !finished_;
}

// Runs on the game thread at each pump pass. While passesToRun_ is positive, it counts one down
// and lets the pass run. Otherwise it gives control to the test thread and blocks until Step sets
// gameMayRun_ again.
void GameHarness::PumpHook(void* self) {
  auto* h = static_cast<GameHarness*>(self);
  std::unique_lock<std::mutex> lock(h->mutex_);
  if (h->passesToRun_ > 0) {
    --h->passesToRun_;
    return;
  }
  h->gameMayRun_ = false;
  h->cv_.notify_all();
  h->cv_.wait(lock, [h] { return h->gameMayRun_; });
}

void GameHarness::WaitForPause() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate guards against spurious wakeups and against a pause that has already happened.
  cv_.wait(lock, [this] { return !gameMayRun_; });
}

bool GameHarness::Step(int n) {
  // Nothing runs before Start, after the end, or for n of 0 or less; the result is still whether
  // the program is running.
  if (!started_ || finished_ || n <= 0) return !finished_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Trace of Step(3): passesToRun_ becomes 2. The game leaves its wait and runs a pass, the next
    // two hooks count 2 and then 1 down, and the fourth hook pauses, so three passes run.
    passesToRun_ = n - 1;
    gameMayRun_ = true;
  }
  cv_.notify_all();
  WaitForPause();
  return !finished_;
}

bool GameHarness::RunToEnd(int maxPasses) {
  // One pass per Step, so the loop stops on the pass where the program ends; the result is
  // finished_, not the number of passes.
  for (int i = 0; i < maxPasses && !finished_; ++i) Step(1);
  return finished_;
}

void GameHarness::KeyDown(int dikCode) {
  // The held state changes before the message is posted.
  KitTesting::SetKey(dikCode, true);
  u32 vk = VirtualKeyOfDik(dikCode);
  if (vk) PostMessage(WM_KEYDOWN, vk);
}

void GameHarness::KeyUp(int dikCode) {
  KitTesting::SetKey(dikCode, false);
  u32 vk = VirtualKeyOfDik(dikCode);
  if (vk) PostMessage(WM_KEYUP, vk);
}
