#pragma once
// Area files (area\<name>): the chara entries an area needs, its music
// choices, its own sounds, its overlay effect, its tileset and its block
// entries, in the 5,776-byte little-endian layout the game reads.

#include <string>
#include <vector>

#include "platform/kit_types.h"

// One chara entry record; record i is meant for entry slot i.
struct AreaCharaDesc {
  u8 code = 0;         // 0 = empty record
  std::string frame;   // frame\ file name, at most 31 bytes
  std::string motion;  // motion\ file name, at most 31 bytes
};

// A music pair: the music plays while the flag bit is set.
struct AreaMusicDesc {
  i32 condition = 0;  // flag bit; 0 = no pair, -1 = always
  u32 music = 0;      // row of the music table
};

struct AreaSoundDesc {
  std::string file;  // se\ file name, at most 31 bytes; empty = no sound
  u8 flags = 0;
};

// Where leaving a block in one direction leads.
struct AreaExitDesc {
  u8 area = 0;  // 0 = no exit
  u8 b1 = 0;
  u8 b2 = 0;
  u8 kind = 0;  // transition kind
};

struct AreaBlockDesc {
  static constexpr int UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3;

  std::string file;    // mpf\ file name, at most 19 bytes
  u8 b1 = 0;           // block column 0..7
  u8 b2 = 0;           // block row 0..7
  i32 condition = -1;  // flag bit that must be set; negative = always
  bool used = true;
  u32 flags = 0;       // the block's initial mapflug
  i32 timeIndex = -1;  // room timer index (an i8); negative = none
  u8 clearType = 0;
  AreaExitDesc exits[4];  // by direction UP, RIGHT, DOWN, LEFT
  u32 gameoverLabel = 0;
};

struct AreaDesc {
  static constexpr u32 FILE_SIZE = 5776;
  static constexpr int CHARAS = 24, MUSIC = 8, SOUNDS = 16, BLOCKS = 64;

  AreaCharaDesc charas[CHARAS];
  AreaMusicDesc music[MUSIC];
  AreaSoundDesc sounds[SOUNDS];
  u32 effectSlot = 0;   // chara entry slot the overlay effect draws with
  u8 effectType = 0;    // overlay effect, 0 none
  std::string tileset;  // map\ picture name, at most 31 bytes
  // Block entries in order; the first one's place is the start block. At
  // most 64; the rest of the table is left empty.
  std::vector<AreaBlockDesc> blocks;
};

// The file's bytes. False with a message when a name does not fit its field,
// a number does not fit its width or there are more than 64 blocks; out is
// then left alone.
bool MakeAreaFile(const AreaDesc& area, std::vector<u8>* out, std::string* error);
