// Fuzzes loading a chara entry from its two files through the file system:
// the input is split into a frame file and a motion file (the first two
// bytes give the frame file's length), both written into a game folder,
// loaded into a slot and run by one character for a few frames. Short or
// malformed files end in the game's fatal error, never a read outside what
// was loaded.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_store.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "fuzz_world.h"

namespace {

constexpr u8 kCode = 0x40;
constexpr i8 kSlot = 5;

FuzzWorld& Folder() {
  static FuzzWorld folder("/tmp/fuzz_motion_XXXXXX");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  FuzzWorld& g = Folder();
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
