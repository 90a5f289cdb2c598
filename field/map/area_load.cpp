// Loading an area: its file, the world emptied, the chara entries, the
// allies' entries, the music, the area's sounds, the blocks, the start block
// and the overlay effect.

#include <cstdio>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/sound.h"
#include "field/map/area_file.h"
#include "field/field.h"

namespace {

struct FixedEntry {
  u8 code;
  const char* frameFile;  // null: the flag store's string of the code
  const char* motionFile;
  i8 slot;
};

// Loaded by every area load while their slots are free, so they stay from the
// first area on.
constexpr FixedEntry kFixedEntries[] = {
    {CODE_SHOT, "0bFrm10blet.dat", "0bMtn10blet.dat", SHOT_ENTRY_SLOT},
    {CODE_EFFECT, "0aFrm11efct.dat", "0aMtn11efct.dat", EFFECT_ENTRY_SLOT},
    {CODE_ART0, "Frm12ArtA.dat", "Mtn12ArtA.dat", ART_A_ENTRY_SLOT},
    {CODE_ART1, "Frm13ArtB.dat", "Mtn13ArtB.dat", ART_B_ENTRY_SLOT},
    {CODE_PLAYER, nullptr, nullptr, PLAYER_ENTRY_SLOT},
};

void ReadAreaFileOf(u8 area) {
  const char* name = AreaFileTable[area].data();
  char path[64];
  std::snprintf(path, sizeof path, "area\\%s", name);
  FileRecord* file = name[0] != '\0' ? CFileSystem::OpenFile(path, true) : nullptr;
  if (!file) ThrowAreaReadFailed(area);
  std::vector<u8> bytes(AreaFile::SIZE);
  const u32 got = CFileSystem::ReadFile(file, AreaFile::SIZE, bytes.data());
  CFileSystem::CloseFile(file);
  ReadAreaFile(area, bytes.data(), got, &LoadedAreaData);
}

// 0 is no pair; any other names a flag bit, read as the store reads it: a
// negative condition always holds, one past the store's end never does.
bool MusicConditionHolds(i32 condition) {
  return condition != 0 && GameFlags->GetBit(condition);
}

}  // namespace

void CField::LoadArea(u8 area, u8 b1, u8 b2, u32 bgmFade) {
  ReadAreaFileOf(area);
  const AreaData& data = LoadedAreaData;
  ClearArea();

  for (const FixedEntry& e : kFixedEntries) {
    const char* frameFile = e.frameFile ? e.frameFile : GameFlags->GetStr(STR_ALLY_FRAME + e.code);
    const char* motionFile =
        e.motionFile ? e.motionFile : GameFlags->GetStr(STR_ALLY_MOTION + e.code);
    LoadCharaEntry(e.code, frameFile, motionFile, e.slot);
  }
  // Each record goes into the slot of its index, when that slot is free.
  for (i32 i = 0; i < AREA_ENTRY_COUNT; ++i) {
    const AreaCharaEntry& e = data.entries[i];
    if (e.code != 0) LoadCharaEntry(e.code, e.frame_file, e.motion_file, static_cast<i8>(i));
  }

  // The ally that walks with the heroine arrives where she does.
  const i32 follower = GameFlags->GetNum(NUM_PARTY);
  if (follower > CODE_PLAYER && follower < CODE_ALLY_END) {
    GameFlags->SetNum(NUM_ALLY_MAP + follower, GameFlags->GetNum(NUM_HERO_DEST_MAP));
  }
  // Allies staying somewhere in this area need their entries.
  for (i32 code = CODE_PLAYER + 1; code < CODE_ALLY_END; ++code) {
    const u32 place = static_cast<u32>(GameFlags->GetNum(NUM_ALLY_MAP + code));
    if (((place >> 8) & 0xFF) == area) {
      LoadCharaEntry(static_cast<u8>(code), GameFlags->GetStr(STR_ALLY_FRAME + code),
                     GameFlags->GetStr(STR_ALLY_MOTION + code), -1);
    }
  }

  // The last pair whose condition holds chooses the music; none keeps the
  // previous area's. A change fades the playing music out; the transition
  // starts the new one.
  for (i32 i = 0; i < AREA_MUSIC_PAIRS; ++i) {
    if (MusicConditionHolds(data.music_condition[i])) map.bgm = data.music_number[i];
  }
  if (GetBGM() != static_cast<i32>(map.bgm)) RequestBGM(0, static_cast<i32>(bgmFade));

  for (i32 i = 0; i < AREA_SOUND_COUNT; ++i) {
    if (data.sound_file[i][0] != '\0') LoadExtraSE(i, data.sound_file[i], data.sound_flags[i]);
  }

  if (b1 == AREA_DEFAULT_BLOCK || b2 == AREA_DEFAULT_BLOCK) {
    b1 = data.blocks[0].b1;
    b2 = data.blocks[0].b2;
    if (b1 >= MAP_GRID || b2 >= MAP_GRID) ThrowBadAreaFile(area, "開始ブロック");
  }
  map.LoadBlocks(area, &data);
  map.EnterBlock(b1, b2);

  area_effect.Start(data.effect_type, static_cast<u8>(data.effect_entry));
}
