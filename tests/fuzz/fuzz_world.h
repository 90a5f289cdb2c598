#pragma once
// The world a chara fuzz target runs in: a temporary game folder with frame/
// and motion/ as the executable's directory, the headless device and a
// CField, kept for the whole run and removed at exit. Each input writes its
// files into the folder through Write.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "field/chara/chara.h"
#include "field/field.h"
#include "platform/kit_testing.h"

struct FuzzWorld {
  // pattern: a mkdtemp pattern ("/tmp/..._XXXXXX").
  explicit FuzzWorld(const char* pattern) {
    std::string name = pattern;
    if (!mkdtemp(name.data())) std::abort();
    dir = name;
    mkdir((dir + "/frame").c_str(), 0700);
    mkdir((dir + "/motion").c_str(), 0700);
    mkdir((dir + "/event").c_str(), 0700);
    KitTesting::UseHeadlessDrivers();
    KitTesting::SetExeDirectory(dir.c_str());
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    world = std::make_unique<CField>();
  }
  ~FuzzWorld() {
    for (i8 s = 0; s < CHARA_ENTRY_COUNT; ++s) UnloadCharaEntry(s);
    world.reset();
    KitTesting::CloseHeadlessDevice();
    unlink((dir + "/frame/f.dat").c_str());
    unlink((dir + "/motion/m.dat").c_str());
    unlink((dir + "/event/e.dat").c_str());
    rmdir((dir + "/event").c_str());
    rmdir((dir + "/frame").c_str());
    rmdir((dir + "/motion").c_str());
    rmdir(dir.c_str());
  }
  // Writes a file under the folder (rel: "frame/f.dat", "motion/m.dat" or
  // "event/e.dat").
  void Write(const std::string& rel, const uint8_t* data, size_t size) const {
    FILE* f = std::fopen((dir + "/" + rel).c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::string dir;
  std::unique_ptr<CField> world;
};
