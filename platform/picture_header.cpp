// Picture headers: the format, the declared size and, for the uncompressed
// formats, the bytes the pixels need.

#include "platform/picture_header.h"

namespace KitDraw {

namespace {

u32 Le16(const u8* p) { return p[0] | p[1] << 8; }
u32 Le32(const u8* p) { return Le16(p) | Le16(p + 2) << 16; }
u32 Be16(const u8* p) { return p[0] << 8 | p[1]; }
u32 Be32(const u8* p) { return Be16(p) << 16 | Be16(p + 2); }

struct Header {
  const char* type = nullptr;
  i64 width = 0;
  i64 height = 0;
  // Where the pixels start and how many bytes they take, for the formats
  // that store them as they are; 0 bytes: compressed, nothing to check.
  i64 pixelsAt = 0;
  i64 pixelBytes = 0;
};

i64 Abs(i64 v) { return v < 0 ? -v : v; }

bool ReadBmp(const u8* d, size_t size, Header* h) {
  constexpr size_t kFileHeader = 14;
  if (size < kFileHeader + 4 || d[0] != 'B' || d[1] != 'M') return false;
  const u32 info = Le32(d + 14);
  i64 bits = 0;
  u32 compression = 0;
  if (info == 12) {  // the old core header: 16-bit sides
    if (size < kFileHeader + 12) return false;
    h->width = Le16(d + 18);
    h->height = Le16(d + 20);
    bits = Le16(d + 24);
  } else {
    if (info < 16 || size < kFileHeader + 16) return false;
    h->width = static_cast<i32>(Le32(d + 18));
    h->height = Abs(static_cast<i32>(Le32(d + 22)));  // negative: stored top row first
    bits = Le16(d + 28);
    if (info >= 20) {
      if (size < kFileHeader + 20) return false;
      compression = Le32(d + 30);
    }
  }
  h->type = "BMP";
  // Plain rows and rows with bit masks store every pixel; run lengths and
  // embedded formats are compressed.
  constexpr u32 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  if (bits > 0 && h->width > 0 && h->height > 0 && h->width <= kPictureSideMax &&
      h->height <= kPictureSideMax &&
      (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields)) {
    const u32 offset = Le32(d + 10);
    h->pixelsAt = offset ? offset : static_cast<i64>(kFileHeader) + info;
    // Rows are padded to four bytes.
    h->pixelBytes = (h->width * bits + 31) / 32 * 4 * h->height;
  }
  return true;
}

bool ReadPng(const u8* d, size_t size, Header* h) {
  static const u8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (size_t i = 0; i < sizeof kSignature; ++i) {
    if (size <= i || d[i] != kSignature[i]) return false;
  }
  h->type = "PNG";
  // The first chunk is the image header with the two sides.
  if (size < 24 || d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') {
    h->width = h->height = -1;
    return true;
  }
  h->width = Be32(d + 16);
  h->height = Be32(d + 20);
  return true;
}

// A start-of-frame marker: every kind except the Huffman table (C4), the
// reserved C8 and the arithmetic conditioning (CC).
bool IsStartOfFrame(u8 m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

bool ReadJpeg(const u8* d, size_t size, Header* h) {
  if (size < 3 || d[0] != 0xFF || d[1] != 0xD8 || d[2] != 0xFF) return false;
  h->type = "JPG";
  h->width = h->height = -1;  // until a frame header is found
  // The segments up to the first frame header; a scan or the end before it
  // leaves the size unknown.
  size_t p = 2;
  while (p + 1 < size) {
    if (d[p] != 0xFF) return true;
    const u8 m = d[p + 1];
    if (m == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
      p += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA || p + 4 > size) return true;
    const size_t length = Be16(d + p + 2);
    if (length < 2) return true;
    if (IsStartOfFrame(m)) {
      if (p + 9 > size) return true;
      h->height = Be16(d + p + 5);
      h->width = Be16(d + p + 7);
      return true;
    }
    p += 2 + length;
  }
  return true;
}

bool ReadTga(const u8* d, size_t size, Header* h) {
  constexpr size_t kHeader = 18;
  if (size < kHeader) return false;
  h->type = "TGA";
  h->width = Le16(d + 12);
  h->height = Le16(d + 14);
  const u8 imageType = d[2];
  // Types 1-3 store colour-mapped, true-colour and grey pixels as they are;
  // 9-11 are the same run-length coded.
  if (imageType >= 1 && imageType <= 3) {
    const i64 colorMap = d[1] != 0 ? static_cast<i64>(Le16(d + 5)) * ((d[7] + 7) / 8) : 0;
    h->pixelsAt = static_cast<i64>(kHeader) + d[0] + colorMap;
    h->pixelBytes = h->width * h->height * ((d[16] + 7) / 8);
  }
  return true;
}

}  // namespace

const char* DecodablePicture(const u8* data, size_t size, bool namedTga, const char** why) {
  Header h;
  const bool known = namedTga ? ReadTga(data, size, &h)
                              : ReadBmp(data, size, &h) || ReadPng(data, size, &h) ||
                                    ReadJpeg(data, size, &h);
  if (!known) {
    *why = "not a BMP, PNG, JPEG or TGA picture";
    return nullptr;
  }
  if (h.width < 0 || h.height < 0) {
    *why = "its header declares no usable size";
    return nullptr;
  }
  if (h.width > kPictureSideMax || h.height > kPictureSideMax) {
    *why = "its declared size is larger than 4096 on a side";
    return nullptr;
  }
  if (h.pixelBytes > 0 && (h.pixelsAt > static_cast<i64>(size) ||
                           h.pixelBytes > static_cast<i64>(size) - h.pixelsAt)) {
    *why = "the file is too short for its declared pixels";
    return nullptr;
  }
  return h.type;
}

}  // namespace KitDraw
