#pragma once
// What a sound file declares about itself, read from its header before the
// mixer sees it: the mixer decodes a sound whole and converts it to the output
// format in one buffer sized from the header, so a few header bytes (a sample
// rate near 0, a data length past the file) could otherwise ask for gigabytes.

#include <cstddef>

#include "platform/kit_types.h"

namespace KitInternal {

// The one format the mixer runs at, 16-bit samples, whatever the device
// offers: SDL converts the mix for the device. What a sound costs, and so
// whether it plays, is measured against it, never against the machine.
constexpr u32 kSoundOutputRate = 44100;
constexpr u32 kSoundOutputChannels = 2;

// The most one sound may ask of the decoder. Every sound is decoded whole,
// the music tracks too. A track already in the output format (44.1 kHz
// stereo, 16 bits) takes 10.6 MB a minute, so this passes 25 minutes of it,
// far longer than any track; one the mixer converts to another rate or
// channel count takes several times its size while it converts, and still
// passes six minutes at 22.05 kHz. A sound effect takes a few MB at most.
constexpr i64 kSoundDecodeBytesMax = i64{256} << 20;

// The most a sound may grow from the data bytes its file stores to what the
// mixer keeps of it at the output format. A sound in the output format keeps
// its size, 8-bit mono at 11.025 kHz grows 16 times and 4-bit ADPCM mono at
// 4 kHz, as small as real sounds come, about 90 times; this passes every rate
// from a few hundred hertz up (177 Hz for 8-bit mono, 353 Hz for ADPCM mono).
// A file of a few hundred bytes at 1 Hz would grow some 160,000 times, to
// 67 MB: below the bound above, but a hundred such sound effects would take
// gigabytes.
constexpr i64 kSoundGrowthMax = 1000;

// The decoder mixes no more channels than this.
constexpr u32 kSoundChannelsMax = 8;

struct SoundHeader {
  u16 encoding = 0;  // the format tag (an extensible header's sub-format)
  u16 channels = 0;
  u32 rate = 0;  // sample frames a second
  u16 bits = 0;  // per sample, as stored
  // The data chunk's length field and the bytes of the chunk the file holds:
  // all it declares, or fewer when the file is cut short.
  size_t dataLengthAt = 0;
  u32 dataHeld = 0;
  // What the decoder decodes: the bytes held, in whole blocks.
  u32 dataBytes = 0;
  // The largest block the decoder asks for to make the sound at the output
  // format: the data chunk as held, the samples decoded, and when they are
  // converted, the converter's buffer and the resampler's edge.
  i64 decodeBytes = 0;
  // What the mixer keeps of the sound at the output format (at most).
  i64 keptBytes = 0;
};

// True when the sound may be given to the decoder: it is a RIFF WAVE (the
// game's sounds are; the mixer would also guess at other formats), its first
// "fmt " chunk declares channels, a rate and a sample format the decoder
// reads, its first "data" chunk follows it, decoding it for the output format
// asks for no more than kSoundDecodeBytesMax, and what the mixer keeps of it
// is no more than kSoundGrowthMax times its data bytes. A data chunk that
// runs past the end of the file counts as the bytes the file holds, as the
// decoder plays it. Then *header holds what it declares; otherwise false,
// with what is wrong in *why.
bool DecodableSound(const u8* data, size_t size, SoundHeader* header, const char** why);

// Sets the data chunk's length of a sound the check passed to the whole
// blocks the file holds of it (dataBytes). The decoder allocates the declared
// length before it reads the chunk; after this it allocates, and decodes,
// only what there is, and finds no part block at the end, which the user's
// SDL_WAVE_TRUNCATION setting would otherwise have it refuse or decode part
// of.
void CutDataChunkToWholeBlocks(u8* data, const SoundHeader& header);

}  // namespace KitInternal
