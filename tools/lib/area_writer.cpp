// The area file's layout: 24 chara entry records of 65 bytes, the music
// pairs, the area's sounds, the overlay effect, the tileset and 64 block
// entries of 56 bytes.

#include "tools/lib/area_writer.h"

#include "tools/lib/struct_packer.h"

namespace {

// A record is the code byte plus two 32-byte names (1 + 32 + 32 = 65), so 24 records fill bytes
// 0..1559 and the music table starts at 1560.
constexpr u32 kCharaRecord = 65;
constexpr u32 kMusicCondition = 1560;
// Eight i32 conditions take 1560..1591. The music numbers take 32 bytes to 1624, the 16 sound
// names of 32 bytes reach 2136, and the 16 flag bytes reach 2152.
constexpr u32 kMusicNumber = 1592;
constexpr u32 kSoundFiles = 1624;
constexpr u32 kSoundFlags = 2136;
constexpr u32 kEffectSlot = 2152;
constexpr u32 kEffectType = 2156;
constexpr u32 kTileset = 2160;
// 64 records of 56 bytes from 2192 end at 5776, exactly FILE_SIZE.
constexpr u32 kBlocks = 2192;
constexpr u32 kBlockRecord = 56;
constexpr u32 kName = 32;
constexpr u32 kBlockName = 20;

// The exits are stored as four parallel 4-byte arrays (areas, b1s, b2s, kinds), each indexed by
// direction, and bytes 25..27 of the record are not written.
void PackBlock(StructPacker& p, u32 at, const AreaBlockDesc& b) {
  p.I32At(at, b.condition);
  p.CharsAt(at + 4, b.file, kBlockName);
  p.U8At(at + 24, b.used ? 1 : 0);
  p.U32At(at + 28, b.flags);
  p.I8At(at + 32, b.timeIndex);
  p.U8At(at + 33, b.clearType);
  p.U8At(at + 34, b.b1);
  p.U8At(at + 35, b.b2);
  for (u32 d = 0; d < 4; ++d) {
    p.U8At(at + 36 + d, b.exits[d].area);
    p.U8At(at + 40 + d, b.exits[d].b1);
    p.U8At(at + 44 + d, b.exits[d].b2);
    p.U8At(at + 48 + d, b.exits[d].kind);
  }
  p.U32At(at + 52, b.gameoverLabel);
}

}  // namespace

bool MakeAreaFile(const AreaDesc& area, std::vector<u8>* out, std::string* error) {
  // Checked before packing because a 65th block record would start at 2192 + 64 * 56 = 5776, past
  // the end of the file.
  if (area.blocks.size() > static_cast<std::size_t>(AreaDesc::BLOCKS)) {
    if (error) *error = "an area has at most 64 block entries";
    return false;
  }
  StructPacker p(AreaDesc::FILE_SIZE);
  for (u32 i = 0; i < AreaDesc::CHARAS; ++i) {
    const AreaCharaDesc& c = area.charas[i];
    // Seek sets the record start, then the code and both names are written one after another from
    // there.
    p.Seek(i * kCharaRecord).U8(c.code).Chars(c.frame, kName).Chars(c.motion, kName);
  }
  for (u32 i = 0; i < AreaDesc::MUSIC; ++i) {
    p.I32At(kMusicCondition + 4 * i, area.music[i].condition);
    p.U32At(kMusicNumber + 4 * i, area.music[i].music);
  }
  for (u32 i = 0; i < AreaDesc::SOUNDS; ++i) {
    p.CharsAt(kSoundFiles + kName * i, area.sounds[i].file, kName);
    p.U8At(kSoundFlags + i, area.sounds[i].flags);
  }
  p.U32At(kEffectSlot, area.effectSlot);
  p.U8At(kEffectType, area.effectType);
  p.CharsAt(kTileset, area.tileset, kName);
  // Only the given blocks are written; the remaining table slots keep whatever the packer was
  // created with.
  for (std::size_t i = 0; i < area.blocks.size(); ++i) {
    PackBlock(p, kBlocks + kBlockRecord * static_cast<u32>(i), area.blocks[i]);
  }
  // The fields are written without per-call checks; the packer's state is consulted once after all
  // writes, and out is assigned only when it reports no problem.
  if (!p.Ok()) {
    if (error) *error = "area file: " + p.Error();
    return false;
  }
  *out = p.Take();
  return true;
}
