// The RIFF WAVE container: a 16-byte "fmt " chunk for PCM and one "data" chunk.

#include "tools/lib/wav_writer.h"

#include <cstdio>
#include <utility>

namespace {

// Little-endian, low byte first, as RIFF stores its numbers.
void Put16(std::vector<u8>& out, u32 v) {
  out.push_back(static_cast<u8>(v));
  out.push_back(static_cast<u8>(v >> 8));
}
void Put32(std::vector<u8>& out, u32 v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<u8>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool MakeWav(const std::vector<i16>& samples, u32 rate, u16 channels, std::vector<u8>* out) {
  if (channels < 1 || channels > 2 || rate == 0 || samples.size() % channels != 0) return false;
  // The RIFF size field, 36 plus two bytes a sample, must fit in 32 bits, and rate times up to
  // four bytes a frame must fit too.
  if (samples.size() > (0xFFFFFFFFull - 36) / 2 || rate > 0xFFFFFFFFu / 4) return false;
  const u32 dataBytes = static_cast<u32>(samples.size() * 2);
  std::vector<u8> wav;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  // The RIFF size counts every byte after its own eight: "WAVE" (4), the fmt chunk (24) and the
  // data chunk's header (8), plus the samples.
  Put32(wav, 36 + dataBytes);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, channels);
  Put32(wav, rate);
  Put32(wav, rate * channels * 2);  // bytes a second
  Put16(wav, channels * 2);         // bytes a frame
  Put16(wav, 16);                   // bits a sample
  PutTag(wav, "data");
  Put32(wav, dataBytes);
  // Each sample keeps its two's complement bits, so -1 is written as the bytes FF FF.
  for (i16 s : samples) Put16(wav, static_cast<u16>(s));
  *out = std::move(wav);
  return true;
}

bool WriteWav(const char* path, const std::vector<i16>& samples, u32 rate, u16 channels,
              std::string* error) {
  std::vector<u8> image;
  if (!MakeWav(samples, rate, channels, &image)) {
    if (error) *error = std::string("cannot make a WAVE of these samples: ") + path;
    return false;
  }
  std::FILE* f = std::fopen(path, "wb");
  // Fails if the file cannot be opened or any byte is not written; a failing fclose also counts,
  // since buffered data is flushed there.
  bool ok = f && std::fwrite(image.data(), 1, image.size(), f) == image.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok && error) *error = std::string("cannot write ") + path;
  return ok;
}
