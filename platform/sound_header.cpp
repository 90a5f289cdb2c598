// Sound headers: the chunks of a RIFF WAVE, its sample format and what
// decoding it into the output format asks for.

#include "platform/sound_header.h"

#include <algorithm>
#include <cstring>

namespace KitInternal {

namespace {

u32 Le16(const u8* p) { return p[0] | p[1] << 8; }
u32 Le32(const u8* p) { return Le16(p) | Le16(p + 2) << 16; }

constexpr u16 kPcm = 1;
constexpr u16 kMsAdpcm = 2;
constexpr u16 kFloat = 3;
constexpr u16 kALaw = 6;
constexpr u16 kMuLaw = 7;
constexpr u16 kImaAdpcm = 0x11;
constexpr u16 kExtensible = 0xFFFE;

// The sample formats the decoder reads: the bits a sample takes in the file
// and the bytes the decoder turns it into before any conversion (24 bits
// become 32; the companded and ADPCM codes become 16).
struct SampleFormat {
  u16 encoding;
  u16 bits;
  u32 decodedBytes;
};
constexpr SampleFormat kSampleFormats[] = {
    {kPcm, 8, 1},  {kPcm, 16, 2},  {kPcm, 24, 4},    {kPcm, 32, 4},     {kFloat, 32, 4},
    {kALaw, 8, 2}, {kMuLaw, 8, 2}, {kMsAdpcm, 4, 2}, {kImaAdpcm, 4, 2},
};

const SampleFormat* FindSampleFormat(u16 encoding, u16 bits) {
  for (const SampleFormat& f : kSampleFormats) {
    if (f.encoding == encoding && f.bits == bits) return &f;
  }
  return nullptr;
}

// A product that stops growing past any bound, so no header can wrap it.
u64 Times(u64 a, u64 b) {
  constexpr u64 kPastAnyBound = u64{1} << 62;
  return b != 0 && a > kPastAnyBound / b ? kPastAnyBound : a * b;
}

struct Chunk {
  bool found = false;
  u64 at = 0;  // the first byte after its id and length
  u64 length = 0;
};

// The sample frames the decoder makes of the data bytes. A part frame at the
// end counts whole: the mixer converts every byte. ADPCM blocks begin with a
// header that holds fewer samples than its bytes would as codes, so two
// frames a byte per channel is the most they hold. The decoder counts the
// frames of plain samples by the declared block size, which a file may set
// shorter than a frame: the larger count stands.
u64 DecodedFrames(const SoundHeader& h, u32 blockAlign) {
  const u64 frameBits = u64{h.bits} * h.channels;
  return std::max<u64>((u64{h.dataBytes} * 8 + frameBits - 1) / frameBits,
                       (u64{h.dataBytes} + blockAlign - 1) / blockAlign);
}

// The converter works in 32-bit floats in the larger of the two channel
// counts; a change of rate grows its buffer by the ratio rounded up and
// doubles it for the resampler's scratch space, and the resampler keeps an
// edge of 512 frames of its own, more as the rate falls. Samples that are
// already 16-bit at the output rate and channel count are kept as decoded.
// The decoder also holds the data chunk as read.
u64 DecodeBytes(const SoundHeader& h, const SampleFormat& format, u64 frames) {
  constexpr u32 outRate = kSoundOutputRate;
  constexpr u32 outChannels = kSoundOutputChannels;
  u64 bytes = 0;
  if (format.decodedBytes == 2 && h.rate == outRate && h.channels == outChannels) {
    bytes = Times(frames, u64{h.channels} * 2);
  } else {
    const u64 floatFrame = u64{std::max<u32>(h.channels, outChannels)} * 4;
    u64 frameBytes = floatFrame;
    if (h.rate != outRate) {
      frameBytes = Times(frameBytes, 2 * ((u64{outRate} + h.rate - 1) / h.rate));
      const u64 edge = h.rate > outRate ? (512 * u64{h.rate} + outRate - 1) / outRate : 512;
      bytes = Times(edge, floatFrame);
    }
    bytes = std::max(bytes, Times(frames, frameBytes));
  }
  return std::max<u64>(bytes, h.dataHeld);
}

// What the mixer keeps: the frames resampled to the output rate (the
// resampler rounds down; this rounds up), as 16-bit output frames.
u64 KeptBytes(const SoundHeader& h, u64 frames) {
  const u64 outFrames = (Times(frames, kSoundOutputRate) + h.rate - 1) / h.rate;
  return Times(outFrames, u64{kSoundOutputChannels} * 2);
}

}  // namespace

bool DecodableSound(const u8* data, size_t size, SoundHeader* header, const char** why) {
  constexpr size_t kRiffHead = 12;
  if (size < kRiffHead || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    *why = "not a RIFF WAVE sound";
    return false;
  }
  // Each chunk is an id, a length and its bytes, padded to an even length.
  // The decoder takes the first "fmt " and the first "data", and refuses a
  // "data" before the "fmt ".
  Chunk fmt, wave;
  u64 at = kRiffHead;
  while (size - at >= 8) {
    const u8* head = data + at;
    const Chunk chunk{true, at + 8, Le32(head + 4)};
    if (!fmt.found && std::memcmp(head, "fmt ", 4) == 0) {
      fmt = chunk;
    } else if (std::memcmp(head, "data", 4) == 0) {
      wave = chunk;
      break;
    }
    at = chunk.at + chunk.length + (chunk.length & 1);
    if (at > size) break;  // the chunk runs past the end: nothing follows it
  }
  if (!fmt.found) {
    *why = wave.found ? "its data chunk comes before its format chunk" : "it has no format chunk";
    return false;
  }
  constexpr u64 kFormatBytes = 16;
  if (fmt.length < kFormatBytes || fmt.length > size - fmt.at) {
    *why = "its format chunk is short or runs past the end of the file";
    return false;
  }
  if (!wave.found) {
    *why = "it has no data chunk";
    return false;
  }

  const u8* f = data + fmt.at;
  SoundHeader h;
  h.encoding = static_cast<u16>(Le16(f));
  h.channels = static_cast<u16>(Le16(f + 2));
  h.rate = Le32(f + 4);
  const u32 blockAlign = Le16(f + 12);
  h.bits = static_cast<u16>(Le16(f + 14));
  // A file cut short plays the bytes it holds of its data chunk.
  h.dataLengthAt = static_cast<size_t>(wave.at - 4);
  h.dataHeld = static_cast<u32>(std::min<u64>(wave.length, size - wave.at));
  if (h.encoding == kExtensible) {
    // The sub-format's identifier begins with the format tag it stands for.
    constexpr u64 kExtensibleBytes = 40;
    if (fmt.length < kExtensibleBytes) {
      *why = "its extensible format chunk is short";
      return false;
    }
    h.encoding = static_cast<u16>(Le16(f + 24));
  }
  if (h.channels == 0 || h.channels > kSoundChannelsMax) {
    *why = "its channel count is 0 or more than 8";
    return false;
  }
  if (h.rate == 0) {
    *why = "its sample rate is 0";
    return false;
  }
  if (blockAlign == 0) {
    *why = "its block size is 0";
    return false;
  }
  const SampleFormat* format = FindSampleFormat(h.encoding, h.bits);
  if (!format) {
    *why = "its sample format is not one the decoder reads";
    return false;
  }
  // The decoder decodes whole blocks and drops the part of one at the end.
  h.dataBytes = h.dataHeld - h.dataHeld % blockAlign;
  const u64 frames = DecodedFrames(h, blockAlign);
  const u64 bytes = DecodeBytes(h, *format, frames);
  if (bytes > static_cast<u64>(kSoundDecodeBytesMax)) {
    *why = "decoding it would take more than 256 MiB";
    return false;
  }
  const u64 kept = KeptBytes(h, frames);
  if (kept > Times(h.dataBytes, static_cast<u64>(kSoundGrowthMax))) {
    *why = "at the output format it would grow to more than 1,000 times its data bytes";
    return false;
  }
  h.decodeBytes = static_cast<i64>(bytes);
  h.keptBytes = static_cast<i64>(kept);
  *header = h;
  return true;
}

void CutDataChunkToWholeBlocks(u8* data, const SoundHeader& header) {
  u8* length = data + header.dataLengthAt;
  if (Le32(length) <= header.dataBytes) return;
  for (int i = 0; i < 4; ++i) length[i] = static_cast<u8>(header.dataBytes >> (8 * i));
}

}  // namespace KitInternal
