// play_trace: runs a play file on the real game loop, headless, on the test
// data set, as the whole-play test runs it (the field's hooks, a fresh game
// folder with an empty SaveData, a calendar standing still), and prints what
// the game is doing frame by frame: the mode, the block, the heroine, the
// running event and its windows. It is how a play's next lines are found:
// run the play so far with some frames more, read where the game waits.
//
//   play_trace PLAY [--more N] [--from F] [--png F PATH]... [--save-data DIR]
//              [--keep-save-data DIR]
//
// --more N runs N frames past the play's length with nothing held; --from F
// prints nothing before frame F; --png writes frame F's picture to PATH;
// --save-data copies the files of DIR into the SaveData folder first;
// --keep-save-data copies the SaveData folder's files to DIR at the end.
// A line is printed whenever the summary changes, and every 30 frames.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "event/sub_screen.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "platform/kit_testing.h"
#include "screens/menu/status_menu.h"
#include "screens/title/title_screen.h"
#include "tests/support/fixed_wall_clock.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_file.h"
#include "tests/support/state_hash.h"

namespace {

// What the game is doing; the heroine's place only when withPlace, so a
// walk alone prints no line a frame.
std::string Summary(bool withPlace) {
  char line[512];
  std::string s;
  std::snprintf(line, sizeof line, "mode %d", static_cast<int>(CurrentRequest.mode));
  s += line;
  if (!World) return s;
  std::snprintf(line, sizeof line, " map %02x:%d,%d", World->map.area, World->map.b1,
                World->map.b2);
  s += line;
  const CChara& hero = World->charas[0];
  if (hero.IsLive()) {
    if (withPlace) {
      std::snprintf(line, sizeof line, " hero %d,%d", static_cast<int>(hero.pos_x),
                    static_cast<int>(hero.pos_y));
      s += line;
    }
    std::snprintf(line, sizeof line, " hp %d", hero.hp);
    s += line;
    if (withPlace) {
      std::snprintf(line, sizeof line, " invi %d hit %x def %d", static_cast<int>(hero.flug_invi),
                    static_cast<unsigned>(hero.flug_hit), hero.defence);
    } else {
      line[0] = '\0';
    }
    s += line;
  }
  if (withPlace) {
    // The others standing in the block: code, place and hp.
    for (int i = 1; i < CHARA_POOL_SIZE; ++i) {
      const CChara& c = World->charas[i];
      if (!c.IsLive()) continue;
      std::snprintf(line, sizeof line, " [%x %d,%d %d hit %x t%d]", c.stay,
                    static_cast<int>(c.pos_x), static_cast<int>(c.pos_y), c.hp,
                    static_cast<unsigned>(c.flug_hit), static_cast<int>(c.trans));
      s += line;
    }
  }
  std::snprintf(line, sizeof line, " money %d exp %d", GameFlags->GetNum(NUM_money),
                GameFlags->GetNum(NUM_exp));
  s += line;
  if (const CEventManager* e = World->hud.event.Get()) {
    std::snprintf(line, sizeof line, " ev %s%s%s", e->name,
                  e->cursorActive && e->progress.keyWaitDelay == 0 ? " KEYWAIT" : "",
                  e->choiceCount > 0 ? " CHOICE" : "");
    s += line;
    if (e->choiceCount > 0) {
      std::snprintf(line, sizeof line, "(%d)", e->choiceCursor);
      s += line;
    }
    if (const auto* title = static_cast<const CTitleScreen*>(e->subScreens[SLOT_TITLE])) {
      std::snprintf(line, sizeof line, " title %d row %d", title->state,
                    title->state >= 0 && title->state < TITLE_STATE_COUNT
                        ? title->cursor[title->state]
                        : -1);
      s += line;
    }
    for (int slot = 0; slot < SUB_SCREEN_COUNT; ++slot) {
      if (e->subScreens[slot]) {
        std::snprintf(line, sizeof line, " sub%d", slot);
        s += line;
      }
    }
  }
  if (const CStatusMenu* m = World->hud.menu.Get()) {
    std::snprintf(line, sizeof line, " menu %d row %d", m->state,
                  m->state >= 0 && m->state < MENU_STATE_COUNT ? m->cursor[m->state] : -1);
    s += line;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: play_trace PLAY [--more N] [--from F] [--png F PATH]...\n");
    return 2;
  }
  int more = 0, from = 0;
  std::string saveData, keepSaveData;
  std::map<int, std::string> pngs;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--more") && i + 1 < argc) {
      more = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--from") && i + 1 < argc) {
      from = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--keep-save-data") && i + 1 < argc) {
      keepSaveData = argv[++i];
    } else if (!std::strcmp(argv[i], "--save-data") && i + 1 < argc) {
      saveData = argv[++i];
    } else if (!std::strcmp(argv[i], "--png") && i + 2 < argc) {
      const int frame = std::atoi(argv[++i]);
      pngs[frame] = argv[++i];
    } else {
      std::fprintf(stderr, "play_trace: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  Play play;
  std::string error;
  if (!LoadPlay(argv[1], &play, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  FixedWallClock calendar(1750000000);
  Hooks = GameHooks{};
  InstallFieldHooks();
  GameHarness::Options options;
  options.saveData = true;
  options.recordPixels = !pngs.empty();
  if (!saveData.empty()) {
    // A folder of its own, made before the program starts.
    char folder[] = "/tmp/play_trace-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    options.gameDirectory = folder;
    std::filesystem::create_directories(std::filesystem::path(folder) / "SaveData");
    for (const auto& f : std::filesystem::directory_iterator(saveData)) {
      std::filesystem::copy(f.path(), std::filesystem::path(folder) / "SaveData" / f.path().filename());
    }
  }
  GameHarness h(options);
  if (!h.Start()) return 1;
  std::printf("game folder %s\n", h.GameDirectory().c_str());

  // The play's frames, then the extra ones, one at a time.
  Play longer = play;
  longer.length = play.length + more;
  longer.checkEvery = 1;
  std::string last;
  RunPlay(h, longer, [&](int frame) {
    const std::string now = Summary(false);
    if (frame >= from && (now != last || frame % 30 == 0)) {
      std::string held;
      for (const PlayInput& in : HeldOnFrame(play, frame)) {
        held += in.button >= 0 ? " b" + std::to_string(in.button) : " k" + std::to_string(in.key);
      }
      std::printf("%5d %s%s%s\n", frame, Summary(true).c_str(), held.empty() ? "" : "  held",
                  held.c_str());
      last = now;
    }
    const auto png = pngs.find(frame);
    if (png != pngs.end()) {
      KitTesting::SavePng(png->second.c_str(), h.Pixels(), 640, 480);
    }
    return !h.Finished();
  });
  if (!keepSaveData.empty()) {
    std::filesystem::create_directories(keepSaveData);
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(h.GameDirectory()) / "SaveData")) {
      std::filesystem::copy(f.path(), std::filesystem::path(keepSaveData) / f.path().filename(),
                            std::filesystem::copy_options::overwrite_existing);
    }
  }
  for (const auto& box : h.TakeMessageBoxes()) {
    std::printf("message box: %s / %s\n", box.title.c_str(), box.text.c_str());
  }
  return 0;
}
