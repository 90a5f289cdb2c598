// The test data set: collects the files of every part and writes the pack.

#include "tools/lib/testdata.h"

#include <cstdio>
#include <filesystem>

#include "tools/lib/testdata_anc.h"
#include "tools/lib/testdata_destiny_rooms.h"
#include "tools/lib/testdata_dungeon.h"
#include "tools/lib/testdata_gameover.h"
#include "tools/lib/testdata_overlay_layers.h"
#include "tools/lib/testdata_overlay_particles.h"
#include "tools/lib/testdata_overlay_set_pieces.h"
#include "tools/lib/testdata_scroll_kinds.h"
#include "tools/lib/testdata_shop.h"

// Each call appends its files, so the order of calls is the order of entries in the pack. Names
// from different parts must have distinct CRCs, or BuildPack refuses the whole set.
std::vector<PackItem> MakeTestDataItems() {
  std::vector<PackItem> items;
  AddTableFiles(&items);
  AddSoundFiles(&items);
  AddFieldFiles(&items);
  AddStatusFiles(&items);
  AddItemFiles(&items);
  AddFaceFiles(&items);
  AddEventFiles(&items);
  AddDestinyFiles(&items);
  AddTitleFiles(&items);
  AddLevelUpFiles(&items);
  AddStartAreaFiles(&items);
  AddDestinyRoomFiles(&items);
  AddScrollKindFiles(&items);
  AddGameOverFiles(&items);
  AddOverlayLayerFiles(&items);
  AddShopFiles(&items);
  AddOverlayParticleFiles(&items);
  AddOverlaySetPieceFiles(&items);
  AddAncFiles(&items);
  AddDungeonFiles(&items);
  return items;
}

bool BuildTestData(const char* outDir, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An existing folder is not an error here.
  fs::create_directories(outDir, ec);
  if (ec) {
    if (error) *error = std::string("cannot make the folder ") + outDir + ": " + ec.message();
    return false;
  }
  const fs::path pack = fs::path(outDir) / "data1.bin";
  const fs::path temporary = fs::path(outDir) / "data1.bin.part";
  // A failed write removes the partial file, and data1.bin is not touched.
  if (!WritePack(temporary.c_str(), MakeTestDataItems(), error)) {
    fs::remove(temporary, ec);
    return false;
  }
  // Replaces an existing data1.bin, so the old pack stays in place until the new one is complete.
  fs::rename(temporary, pack, ec);
  if (ec) {
    if (error) *error = "cannot move the pack into place: " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}
