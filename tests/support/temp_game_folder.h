#pragma once
// A fresh game folder for one test: made in the system's temporary folder,
// set as the game directory, and removed with everything in it at the end.
// Files written into it are the loose files the file system finds first.
//
//   TempGameFolder game;                       // empty; no SaveData folder
//   game.Write("event\\talk.dat", bytes);      // '\' as the data names it
//   game.MakeSaveData();                       // SaveData/ for saves

#include <string>
#include <vector>

#include "platform/kit_types.h"

class TempGameFolder {
 public:
  // registerPacks: the game's three pack slots (data1..data3) are registered
  // with the file system, as the game's start-up does. pattern: a mkdtemp
  // pattern ("/tmp/..._XXXXXX") naming the folder after its suite.
  explicit TempGameFolder(bool registerPacks = true, const char* pattern = nullptr);
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The full path of a file named as the game names it ('\' or '/').
  std::string PathOf(const std::string& name) const;
  // Writes a file, making its folders; false when it could not be written.
  bool Write(const std::string& name, const std::vector<u8>& bytes) const;
  bool Write(const std::string& name, const std::string& bytes) const;
  std::vector<u8> Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void MakeSaveData() const;
  // Copies the generated test data set (data1.bin) into the folder.
  void CopyTestData() const;

 private:
  std::string path_;
};
