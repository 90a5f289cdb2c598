// Fuzzes the flag store's file operations: the input becomes a save file
// (as it is, or padded to a whole image so loading gets past the size check)
// for a store of the game's shape or a small one, which is then checked,
// loaded, saved again and edited at indices taken from the input.
//
// Loaded strings must end inside their slot on a whole character, a saved
// image must load back to the same bytes, and an edit must either change its
// value or leave the file exactly as it was.


#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/flag_store.h"
#include "platform/kit_testing.h"
#include "tests/fuzz/fuzz_save_folder.h"
#include "platform/sjis.h"

namespace {

const FuzzSaveFolder& GameDir() {
  static const FuzzSaveFolder dir("fuzz_flags");
  return dir;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

std::vector<u8> ReadAll(const std::string& path) {
  std::vector<u8> v;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return v;
  u8 buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) v.insert(v.end(), buffer, buffer + n);
  std::fclose(f);
  return v;
}

void WriteAll(const std::string& path, const std::vector<u8>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}


// A slot's text ends before its last byte and never after a lone lead byte
// that had a trail byte cut away.
void CheckStrings(const CFlagStore& s, const char* array) {
  for (i32 i = 0; i < s.strCount; ++i) {
    const u8* slot = reinterpret_cast<const u8*>(array + static_cast<std::size_t>(i) * s.strStride);
    i32 n = 0;
    while (n < s.strStride && slot[n]) ++n;
    Check(n < s.strStride);
    for (i32 k = 0; k < n;) k += (IsSjisLead(slot[k]) && k + 1 < n) ? 2 : 1;
  }
}

i32 Index(const u8* p) { return static_cast<i16>(p[0] | p[1] << 8) % 1100; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 6) return 0;
  const std::string& dir = GameDir().dir;
  const bool gameShape = input[0] & 1;
  const bool padToImage = input[0] & 2;
  CFlagStore store(gameShape ? FLAG_BIT_COUNT : input[1] % 40,
                   gameShape ? FLAG_NUM_COUNT : input[2] % 6,
                   gameShape ? FLAG_STR_COUNT : input[3] % 4,
                   gameShape ? FLAG_STR_LENGTH : input[4] % 6, FLAG_STORE_ID, GAME_VERSION_TEXT);
  const u8* ops = input + 5;
  const std::size_t opsSize = std::min<std::size_t>(size - 5, 24);
  std::vector<u8> file(input + 5, input + size);
  if (padToImage) file.resize(store.ImageSize(), 0);
  const std::string inPath = dir + "/SaveData/in.dat";
  WriteAll(inPath, file);

  store.IsValidFile("SaveData\\in.dat");
  if (store.LoadFile("SaveData\\IN.DAT")) {
    Check(file.size() >= store.ImageSize());
    CheckStrings(store, store.strings);
    CheckStrings(store, store.snapStrings);
    Check(store.SaveFile("SaveData\\out.dat"));
    const std::vector<u8> image = store.BuildImage();
    Check(ReadAll(dir + "/SaveData/out.dat") == image);
    CFlagStore again(store.bitCount, store.numCount, store.strCount, store.strStride - 1,
                     FLAG_STORE_ID, GAME_VERSION_TEXT);
    Check(again.LoadFile("SaveData\\out.dat"));
    Check(again.BuildImage() == image);
    Check(again.IsValidFile("SaveData\\out.dat"));
  }

  for (std::size_t i = 0; i + 3 <= opsSize; i += 3) {
    const i32 index = Index(ops + i);
    const u8 what = ops[i + 2];
    const std::vector<u8> before = ReadAll(inPath);
    bool changed = false;
    switch (what % 5) {
      case 0:
        changed = store.SetBitInFile("SaveData\\in.dat", index, what & 8);
        if (changed) Check(store.GetBitFromFile("SaveData\\in.dat", index) == bool(what & 8));
        break;
      case 1:
        changed = store.SetNumInFile("SaveData\\in.dat", index, what * 1000003);
        if (changed) Check(store.GetNumFromFile("SaveData\\in.dat", index) == what * 1000003);
        break;
      case 2:
        changed = store.AddNumInFile("SaveData\\in.dat", index,
                                     static_cast<i32>(static_cast<u32>(what) << 24));
        break;
      case 3:
        store.GetBitFromFile("SaveData\\in.dat", index);
        store.GetNumFromFile("SaveData\\in.dat", index);
        break;
      default: {
        std::string text(reinterpret_cast<const char*>(input + 5), size - 5);
        store.SetStr(index % 40, text.c_str() + std::min<std::size_t>(i, text.size()));
        CheckStrings(store, store.strings);
        store.AddNum(index, index * 1000000);
        store.SetBit(index, true);
        Check(store.GetBit(index) == (index < 0 || index < store.bitCount));
        break;
      }
    }
    const std::vector<u8> after = ReadAll(inPath);
    if (changed) {
      // Only the image is edited; any bytes after it stay as they were.
      Check(after.size() == before.size() && after.size() >= store.ImageSize());
      Check(std::equal(after.begin() + store.ImageSize(), after.end(),
                       before.begin() + store.ImageSize()));
    } else {
      Check(after == before);
    }
  }
  return 0;
}
