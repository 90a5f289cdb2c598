#pragma once
// Frame files (frame\Frm*.dat): a chara entry's 120-byte header with the
// defaults of its characters, ten texture names (chara\) and 44-byte frame
// records numbered from 0, little-endian as the game reads them.
//
// The motion file that goes with a frame file (motion\Mtn*.dat) is nothing
// but the entry's chara code: ChAsm (chara_asm.h) writes it.

#include <string>
#include <vector>

#include "platform/kit_types.h"

// The entry header: defaults a new character of the entry takes over.
struct EntryHeaderDesc {
  u8 code = 0;        // replaced by the loader with the code it loads for
  u8 headerByte = 0;  // kept by the game, never read
  u16 flugHit = 0;
  f32 hitrectSx = 0, hitrectSy = 0, hitrectEx = 0, hitrectEy = 0;  // box extents
  f32 hitareaCent = 0, hitareaSize = 0;                            // hit circle
  i32 hp = 0, mp = 0, attack = 0, defence = 0;
  f32 weight = 0;  // knock-back friction, pixels a frame
  i32 money = 0;
  u16 motionFrame[12] = {};  // first frame of motions 0..11 (frame_stopA .. frame_die)
};

// One frame record.
struct FrameDesc {
  static constexpr u16 NEXT_DELETE = 0xFFFF;  // deletes the record at the frame's end
  static constexpr u16 MASK_MOVES = 0x4000;   // moves by its velocity
  static constexpr u16 MASK_DIRECTIONAL = 0x8000;

  u8 direcIndex = 0;   // direction index within the motion
  u8 direcMax = 1;     // directions of the motion
  u8 phase = 0;        // index within its direction's run
  u8 direcFrames = 1;  // frames per direction
  u8 blend = 1;        // 1 alpha, 2 additive, 4 multiply
  u8 motion = 0;       // motion 0..11
  u16 motionMask = 0;  // bit n allows motion n; MASK_* above
  u16 actionFlags = 0;
  u16 next = 0;     // next frame number, or NEXT_DELETE
  u8 duration = 1;  // ticks
  u8 texture = 0;   // entry texture 0..9
  // Source rectangle in picture pixels; the file keeps its edges in units of
  // 2 pixels, so each must be even and the edges at most 510.
  i32 srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  i16 hotX = 0, hotY = 0;     // hot spot
  u16 width = 0, height = 0;  // drawn size at scale 1.0
  u16 shotFrame = 0;          // shot spawned on the first tick, 0 none
  u32 shotCodeStart = 0;
  u32 se = 0;               // sound on the first tick, 0 none
  u8 effectType = 0;        // effect spawned on the first tick, 0 none
  u32 effectCodeStart = 0;  // code start of an effect whose first frame this is

  // The source cell, drawn at its own size.
  FrameDesc& Cell(i32 x, i32 y, i32 w, i32 h) {
    srcX = x, srcY = y, srcW = w, srcH = h;
    width = static_cast<u16>(w), height = static_cast<u16>(h);
    return *this;
  }
};

struct FrameFileDesc {
  static constexpr u32 HEADER_SIZE = 120;
  static constexpr u32 NAMES = 120;  // ten char[32]
  static constexpr u32 FRAMES = 440;
  static constexpr u32 FRAME_SIZE = 44;
  static constexpr int TEXTURES = 10;
  static constexpr int MAX_FRAMES = 1024;

  EntryHeaderDesc header;
  std::string textures[TEXTURES];  // chara\ picture names, at most 31 bytes; empty = none
  std::vector<FrameDesc> frames;   // numbered from 0
};

// The file's bytes. False with a message when a name does not fit, a source
// edge is odd or beyond 510, or there are more than 1024 frames; out is then
// left alone.
bool MakeFrameFile(const FrameFileDesc& file, std::vector<u8>* out, std::string* error);

// A motion laid out as the game expects: `directions` runs of `phases`
// frames, frame = first + direction x phases + phase. Pictures come from a
// sheet: the cell of direction d and phase p is at
// (x + d x dirStepX + p x phaseStepX, y + d x dirStepY + p x phaseStepY).
struct MotionRunDesc {
  u8 motion = 0;
  u8 directions = 1;  // more than 1 makes the frames directional
  u8 phases = 1;
  u8 duration = 8;
  u16 motionMask = 0;  // MASK_DIRECTIONAL is added for directional runs
  u16 actionFlags = 0;
  // After the last phase: -1 loops to the direction's first phase; else the
  // frame `next` + direction x nextStep (nextStep 0 for one frame for all).
  i32 next = -1;
  i32 nextStep = 0;
  u8 texture = 0;
  i32 x = 0, y = 0, w = 32, h = 32;
  i32 dirStepX = 0, dirStepY = 0, phaseStepX = 0, phaseStepY = 0;
  i16 hotX = 16, hotY = 16;
  u8 blend = 1;
  u32 se = 0;  // sound on the first phase of each direction
};

// Appends the run's frames, makes it the entry's motion (header.motionFrame)
// and returns its first frame number.
u16 AddMotion(FrameFileDesc* file, const MotionRunDesc& run);
