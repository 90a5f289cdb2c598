// Looking up loose names in a folder of 20,000 files: a name not found as
// written (in another letter case, or not there at all) is looked up in the
// folder's kept listing, not by listing the folder again.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/file_system.h"
#include "platform/kit_testing.h"

namespace {

constexpr int kFiles = 20000;

// A game directory whose data1\ holds kFiles empty files, made once.
class CrowdFixture {
 public:
  CrowdFixture() {
    char pattern[] = "/tmp/loose_bench_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/data1");
    for (int i = 0; i < kFiles; ++i) {
      char name[48];
      std::snprintf(name, sizeof name, "/data1/file%05d.dat", i);
      int fd = ::open((dir_ + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) std::abort();
      ::close(fd);
    }
    KitTesting::SetExeDirectory(dir_.c_str());
    if (chdir(dir_.c_str()) != 0) std::abort();
    CFileSystem::Reset();
    CFileSystem::RegisterPack(0, "data1", "");
  }
  ~CrowdFixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

CrowdFixture& Fixture() {
  static CrowdFixture fixture;
  return fixture;
}

void BM_OtherLetterCase(benchmark::State& state) {
  Fixture();
  for (auto _ : state) {
    bool found = CFileSystem::FindFile(nullptr, "FILE12345.DAT");
    if (!found) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_OtherLetterCase);

void BM_MissingName(benchmark::State& state) {
  Fixture();
  for (auto _ : state) {
    bool found = CFileSystem::FindFile(nullptr, "no_such.dat");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_MissingName);

}  // namespace
