/*
 * Gives a test its own game folder. The constructor makes a unique folder with mkdtemp, sets it as
 * the kit's exe directory and resets the file system, registering the three packs unless told not
 * to. The destructor resets the file system, clears the exe directory and removes the folder tree.
 * The other methods turn names written with '\' or '/' into paths inside the folder and read,
 * write or check files there.
 */
#include "tests/support/temp_game_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/file_system.h"
#include "platform/kit_testing.h"

namespace fs = std::filesystem;

TempGameFolder::TempGameFolder(bool registerPacks, const char* pattern) {
  std::string name =
      pattern ? std::string(pattern) : (fs::temp_directory_path() / "gamefolder-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why the name is a mutable string. On failure
  // path_ stays empty, so the exe directory is set to an empty string and nothing is removed at
  // the end.
  if (mkdtemp(name.data())) path_ = name;
  KitTesting::SetExeDirectory(path_.c_str());
  CFileSystem::Reset();
  if (registerPacks) {
    CFileSystem::RegisterPack(0, "data1", "data1.bin");
    CFileSystem::RegisterPack(1, "data2", "data2.bin");
    CFileSystem::RegisterPack(2, "data3", "data3.bin");
  }
}

TempGameFolder::~TempGameFolder() {
  CFileSystem::Reset();
  KitTesting::SetExeDirectory(nullptr);
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::string TempGameFolder::PathOf(const std::string& name) const {
  // Backslashes become '/', so "event\\talk.dat" maps to <folder>/event/talk.dat.
  std::string relative = name;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return path_ + "/" + relative;
}

bool TempGameFolder::Write(const std::string& name, const std::vector<u8>& bytes) const {
  const fs::path file = PathOf(name);
  std::error_code ignored;
  // Errors are ignored here, because a failure still shows up through the stream state returned
  // below.
  fs::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool TempGameFolder::Write(const std::string& name, const std::string& bytes) const {
  return Write(name, std::vector<u8>(bytes.begin(), bytes.end()));
}

std::vector<u8> TempGameFolder::Read(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  // A file that cannot be opened yields an empty vector rather than an error.
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempGameFolder::Exists(const std::string& name) const { return fs::exists(PathOf(name)); }

void TempGameFolder::MakeSaveData() const {
  std::error_code ignored;
  fs::create_directories(path_ + "/SaveData", ignored);
}

void TempGameFolder::CopyTestData() const {
#ifdef GAME_DATA_DIR
  std::error_code ignored;
  fs::copy_file(fs::path(GAME_DATA_DIR) / "data1.bin", path_ + "/data1.bin",
                fs::copy_options::overwrite_existing, ignored);
#endif
}
