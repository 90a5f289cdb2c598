// Fuzzes loading a chara entry from its two files through the file system:
// the input is split into a frame file and a motion file (the first two
// bytes give the frame file's length), both written into a game folder,
// loaded into a slot and run by one character for a few frames. Short or
// malformed files end in the game's fatal error, never a read outside what
// was loaded.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_store.h"
#include "field/chara.h"
#include "field/field.h"
#include "platform/kit_testing.h"

namespace {

constexpr u8 kCode = 0x40;
constexpr i8 kSlot = 5;

struct GameFolder {
  GameFolder() {
    char pattern[] = "/tmp/fuzz_motion_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir = pattern;
    mkdir((dir + "/frame").c_str(), 0700);
    mkdir((dir + "/motion").c_str(), 0700);
    KitTesting::UseHeadlessDrivers();
    KitTesting::SetExeDirectory(dir.c_str());
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    world = std::make_unique<CField>();
  }
  ~GameFolder() {
    for (i8 s = 0; s < CHARA_ENTRY_COUNT; ++s) UnloadCharaEntry(s);
    world.reset();
    KitTesting::CloseHeadlessDevice();
    unlink((dir + "/frame/f.dat").c_str());
    unlink((dir + "/motion/m.dat").c_str());
    rmdir((dir + "/frame").c_str());
    rmdir((dir + "/motion").c_str());
    rmdir(dir.c_str());
  }
  void Write(const std::string& rel, const uint8_t* data, size_t size) const {
    FILE* f = std::fopen((dir + "/" + rel).c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::string dir;
  std::unique_ptr<CField> world;
};

GameFolder& Folder() {
  static GameFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  GameFolder& g = Folder();
  const size_t frameSize = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  g.Write("frame/f.dat", data + 2, frameSize);
  g.Write("motion/m.dat", data + 2 + frameSize, size - 2 - frameSize);
  GameFlags->ClearLive();
  try {
    LoadCharaEntry(kCode, "f.dat", "m.dat", kSlot);
    const CharaEntry& e = CharaEntries[kSlot];
    if (e.code != kCode || !e.code_buf || e.code_size != size - 2 - frameSize) std::abort();
    CChara* c = g.world->CreateChara(kCode, 0, 320.0f, 240.0f, 0.0f, nullptr, 0);
    for (int frame = 0; c && c->IsLive() && frame < 8; ++frame) {
      c->RunCode();
      if (c->IsLive()) c->Animate(1);
    }
  } catch (const FatalError&) {
  }
  for (CChara& c : g.world->charas) c.Delete();
  for (CChara& c : g.world->shots) c.Delete();
  for (CChara& c : g.world->effects) c.Delete();
  UnloadCharaEntry(kSlot);
  return 0;
}
