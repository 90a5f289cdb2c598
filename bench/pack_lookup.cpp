// Finding a name near the end of a 2,000-entry pack: the directory is read
// anew for every lookup, after the loose candidates of every slot.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "platform/kit_testing.h"
#include "tools/lib/pack_writer.h"

namespace {

constexpr int kEntries = 2000;

// A game directory with data1\ (empty) and data1.bin, made once.
class PackFixture {
 public:
  PackFixture() {
    char pattern[] = "/tmp/pack_bench_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/data1");
    std::vector<PackItem> items;
    for (int i = 0; i < kEntries; ++i) {
      items.push_back(
          {"chara\\c" + std::to_string(i) + ".dat", std::vector<u8>(256, u8(i)), false});
    }
    std::string error;
    if (!WritePack((dir_ + "/data1.bin").c_str(), items, &error)) std::abort();
    // Relative names start in the game directory, whichever way it is known.
    KitTesting::SetExeDirectory(dir_.c_str());
    if (chdir(dir_.c_str()) != 0) std::abort();
    CFileSystem::Reset();
    CFileSystem::RegisterPack(0, "data1", "data1.bin");
  }
  ~PackFixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

PackFixture& Fixture() {
  static PackFixture fixture;
  return fixture;
}

const char* kName = "CHARA\\C1990.DAT";

void BM_LoadFileNearEnd(benchmark::State& state) {
  Fixture();
  for (auto _ : state) {
    void* buffer = nullptr;
    u32 size = 0;
    if (!CFileSystem::LoadFile(kName, &buffer, &size)) state.SkipWithError("not found");
    std::free(buffer);
  }
}
BENCHMARK(BM_LoadFileNearEnd);

void BM_OpenFileNearEnd(benchmark::State& state) {
  Fixture();
  for (auto _ : state) {
    FileRecord* r = CFileSystem::OpenFile(kName, true);
    if (!r) state.SkipWithError("not found");
    CFileSystem::CloseFile(r);
  }
}
BENCHMARK(BM_OpenFileNearEnd);

void BM_MissingName(benchmark::State& state) {
  Fixture();
  for (auto _ : state) {
    bool found = CFileSystem::FindFile(nullptr, "NO\\SUCH.DAT");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_MissingName);

}  // namespace
