// The writers of the field's files: the struct packer underneath them, then
// area, block and frame files checked byte by byte against their layouts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/frame_writer.h"
#include "tools/lib/struct_packer.h"

namespace {

// Reads a little-endian u32. vector::at throws on an offset past the file's end, so a short file
// fails the test instead of reading outside the buffer.
u32 U32At(const std::vector<u8>& b, std::size_t at) {
  return static_cast<u32>(b.at(at)) | static_cast<u32>(b.at(at + 1)) << 8 |
         static_cast<u32>(b.at(at + 2)) << 16 | static_cast<u32>(b.at(at + 3)) << 24;
}
// Reads the same bits as signed, so the bytes FF FF FF FF read as -1.
i32 I32At(const std::vector<u8>& b, std::size_t at) { return static_cast<i32>(U32At(b, at)); }
u16 U16At(const std::vector<u8>& b, std::size_t at) {
  // Each byte is promoted to int before the shift, so the high byte survives; 0xEF, 0xBE reads as
  // 0xBEEF.
  return static_cast<u16>(b.at(at) | b.at(at + 1) << 8);
}
i16 I16At(const std::vector<u8>& b, std::size_t at) { return static_cast<i16>(U16At(b, at)); }
// Copies the bits with memcpy rather than casting pointers; the bytes 00 00 C0 3F read as 1.5f.
f32 F32At(const std::vector<u8>& b, std::size_t at) {
  const u32 bits = U32At(b, at);
  f32 v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
// The char field at `at` of `size` bytes: its text up to the first zero, and
// whether everything after the text is zero.
std::string TextAt(const std::vector<u8>& b, std::size_t at, std::size_t size, bool* zeroTail) {
  std::string s;
  std::size_t i = 0;
  // Stops at the first zero or after `size` bytes, so a field filled to its full size comes back
  // with all `size` characters.
  for (; i < size && b.at(at + i) != 0; ++i) s += static_cast<char>(b.at(at + i));
  *zeroTail = true;
  // Continues from where the text stopped; a field with no zero at all has nothing left to scan
  // and reports true.
  for (; i < size; ++i) *zeroTail = *zeroTail && b.at(at + i) == 0;
  return s;
}
// Checks the half-open range [from, to).
bool AllZero(const std::vector<u8>& b, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (b.at(i) != 0) return false;
  }
  return true;
}

TEST(StructPacker, WritesLittleEndianAtTheRunningOrAnExplicitOffset) {
  StructPacker p;
  // Running offsets: U8 at 0, I16 at 1..2 (DASH_VALUE is written as 00 80), U32 at 3..6, two pad
  // bytes at 7..8, and F32 1.5 at 9..12.
  p.U8(0x12).I16(DASH_VALUE).U32(0xA1B2C3D4).Pad(2).F32(1.5f);
  p.U16At(20, 0xBEEF);  // beyond the end: grows, running offset unchanged
  // 1 + 2 + 4 + 2 + 4 = 13. The write at 20 grew the buffer to 22 bytes without moving this
  // offset.
  EXPECT_EQ(p.Offset(), 13u);
  // -1 lands at 13 as 0xFF. Seek(30) jumps past the 22-byte end on a packer with no fixed size,
  // and the I32 grows it to 34 bytes, with zeros filling 14..19 and 22..29.
  p.I8(-1).Seek(30).I32(-2);
  ASSERT_TRUE(p.Ok()) << p.Error();
  const std::vector<u8> expect = {
      0x12, 0x00, 0x80, 0xD4, 0xC3, 0xB2, 0xA1, 0, 0, 0x00, 0x00, 0xC0, 0x3F, 0xFF, 0,    0,   0, 0,
      0,    0,    0xEF, 0xBE, 0,    0,    0,    0, 0, 0,    0,    0,    0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(p.Bytes(), expect);
}

TEST(StructPacker, CharFieldsAreZeroFilledAndMustFit) {
  // The packer is fixed at 12 bytes, which is exactly what the three char fields below fill.
  StructPacker p(12);
  p.U32At(0, 0xFFFFFFFFu);                         // the text's zeros overwrite this
  p.CharsAt(8, "wxyz", 4, /*unterminated=*/true);  // exactly fills when allowed
  // Chars writes at the running offset, so "ab" fills 0..3 and "abc" fills 4..7, each zero-padded
  // to 4. The earlier 0xFF bytes at 0..3 are gone.
  p.Chars("ab", 4).Chars("abc", 4);
  ASSERT_TRUE(p.Ok()) << p.Error();
  const std::vector<u8> expect = {'a', 'b', 0, 0, 'a', 'b', 'c', 0, 'w', 'x', 'y', 'z'};
  EXPECT_EQ(p.Bytes(), expect);

  StructPacker q(8);
  // Four characters in four bytes leaves no room for the zero when unterminated is not allowed.
  q.Chars("abcd", 4);  // needs a terminating zero
  EXPECT_FALSE(q.Ok());
  StructPacker r(8);
  // The first write fills 0..4. The second needs 5..8 but only 5..7 exist, so it is refused whole:
  // bytes 5..7 stay zero and the first write is kept.
  r.Chars("abcde", 5, true).Chars("abcd", 4, true);  // 9 bytes into 8
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Bytes(), (std::vector<u8>{'a', 'b', 'c', 'd', 'e', 0, 0, 0}));
}

// Each case runs on a fresh fixed 8-byte packer and must set an error and leave all 8 bytes zero,
// so a refused write changes nothing. "u32 past the end" needs bytes 6..9, U8At(8) is one past the
// last index 7, and Seek(9) goes beyond the end.
TEST(StructPacker, RefusesValuesThatDoNotFitAndWritesPastAFixedEnd) {
  const struct {
    const char* what;
    void (*write)(StructPacker&);
  } cases[] = {
      {"u8 256", [](StructPacker& p) { p.U8(256); }},
      {"u8 -1", [](StructPacker& p) { p.U8(-1); }},
      {"i8 128", [](StructPacker& p) { p.I8(128); }},
      {"u16 65536", [](StructPacker& p) { p.U16(65536); }},
      {"i16 -32769", [](StructPacker& p) { p.I16(-32769); }},
      {"u32 2^32", [](StructPacker& p) { p.U32(i64{1} << 32); }},
      {"i32 2^31", [](StructPacker& p) { p.I32(i64{1} << 31); }},
      {"u32 past the end", [](StructPacker& p) { p.Seek(6).U32(1); }},
      {"explicit offset past the end", [](StructPacker& p) { p.U8At(8, 1); }},
      {"seek past the end", [](StructPacker& p) { p.Seek(9); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StructPacker p(8);
    c.write(p);
    EXPECT_FALSE(p.Ok());
    EXPECT_FALSE(p.Error().empty());
    EXPECT_EQ(p.Bytes(), std::vector<u8>(8, 0));
  }
  StructPacker edges(8);
  // Boundary values that do fit: 255 at 0, -128 at 1, 65535 at 2..3 and -32768 at 4..5. Seek(4)
  // moves back, and the U32 at 4..7 ends exactly at 8.
  edges.U8(255).I8(-128).U16(65535).I16(-32768).Seek(4).U32(0xFFFFFFFFu);
  EXPECT_TRUE(edges.Ok()) << edges.Error();
}

// A sample with scattered slots and values at the edge of their fields: a 31-character frame name
// in a 32-byte field, a 19-character block name in a 20-byte field, a signed music value, a sound
// byte with its top bit set, and a second block marked unused.
AreaDesc SampleArea() {
  AreaDesc a;
  a.charas[5] = {0x20, "Frm20Slime.dat", "Mtn20Slime.dat"};
  a.charas[23] = {0x7F, std::string(31, 'f'), "m"};
  a.music[0] = {-1, 4};
  a.music[7] = {300, 5};
  a.sounds[0] = {"x_bird.wav", 3};
  a.sounds[15] = {"y.wav", 0x81};
  a.effectSlot = 6;
  a.effectType = 12;
  a.tileset = "Grass.bmp";
  AreaBlockDesc b0;
  b0.file = "Grs00.mpf";
  b0.b1 = 3;
  b0.b2 = 2;
  b0.flags = 0x12345678;
  b0.clearType = 35;
  b0.exits[AreaBlockDesc::RIGHT] = {0x40, 4, 2, 1};
  b0.exits[AreaBlockDesc::LEFT] = {0x41, 7, 6, 9};
  b0.gameoverLabel = 0xCAFE;
  AreaBlockDesc b1;
  b1.file = std::string(19, 'b');
  b1.condition = 700;
  b1.used = false;
  b1.timeIndex = 4;
  a.blocks = {b0, b1};
  return a;
}

TEST(AreaWriter, LaysOutEntriesMusicSoundsTilesetAndBlocks) {
  std::vector<u8> f;
  std::string error;
  ASSERT_TRUE(MakeAreaFile(SampleArea(), &f, &error)) << error;
  // Derived size: 24 chara records × 65 = 1560, then 8 i32 music values to 1592 and 8 more to
  // 1624, then 16 sound names × 32 to 2136, 16 sound bytes to 2152, a u32 and a byte with 3 pad
  // bytes to 2160, a 32-byte tileset name to 2192, and 64 block entries × 56 = 3584, ending at
  // 5776.
  ASSERT_EQ(f.size(), 5776u);
  bool zeros = false;

  // Chara entry records of 65 bytes: code, frame name, motion name.
  EXPECT_EQ(f[5 * 65], 0x20);
  // Each record is a code byte followed by two 32-byte names, so slot 5's frame name begins at 5 ×
  // 65 + 1 = 326.
  EXPECT_EQ(TextAt(f, 5 * 65 + 1, 32, &zeros), "Frm20Slime.dat");
  EXPECT_TRUE(zeros);
  EXPECT_EQ(TextAt(f, 5 * 65 + 33, 32, &zeros), "Mtn20Slime.dat");
  EXPECT_EQ(f[23 * 65], 0x7F);
  EXPECT_EQ(TextAt(f, 23 * 65 + 1, 32, &zeros), std::string(31, 'f'));
  EXPECT_EQ(TextAt(f, 23 * 65 + 33, 32, &zeros), "m");
  EXPECT_TRUE(AllZero(f, 0, 5 * 65)) << "records 0..4 left empty";
  EXPECT_TRUE(AllZero(f, 6 * 65, 23 * 65));

  // The first music array starts at 1560 and the second at 1592; music[7] sits 7 × 4 = 28 bytes
  // into each.
  EXPECT_EQ(I32At(f, 1560), -1);
  EXPECT_EQ(U32At(f, 1592), 4u);
  EXPECT_EQ(I32At(f, 1560 + 28), 300);
  EXPECT_EQ(U32At(f, 1592 + 28), 5u);
  EXPECT_TRUE(AllZero(f, 1564, 1588));

  EXPECT_EQ(TextAt(f, 1624, 32, &zeros), "x_bird.wav");
  EXPECT_EQ(TextAt(f, 1624 + 15 * 32, 32, &zeros), "y.wav");
  // The sound bytes are one per slot from 2136, so sounds[15]'s 0x81 is at 2136 + 15 = 2151.
  EXPECT_EQ(f[2136], 3);
  EXPECT_EQ(f[2151], 0x81);
  EXPECT_EQ(U32At(f, 2152), 6u);
  EXPECT_EQ(f[2156], 12);
  EXPECT_TRUE(AllZero(f, 2157, 2160));
  EXPECT_EQ(TextAt(f, 2160, 32, &zeros), "Grass.bmp");

  // Block entries of 56 bytes from 2192; entry 0's place is the start block.
  const std::size_t b = 2192;
  EXPECT_EQ(I32At(f, b), -1);
  EXPECT_EQ(TextAt(f, b + 4, 20, &zeros), "Grs00.mpf");
  // Entry 0's fields: used flag at +24, flags at +28, time index at +32, clear type at +33, then
  // b1 and b2 at +34 and +35 (2226 and 2227).
  EXPECT_EQ(f[b + 24], 1);
  EXPECT_EQ(U32At(f, b + 28), 0x12345678u);
  EXPECT_EQ(f[b + 32], 0xFF) << "no room timer";
  EXPECT_EQ(f[b + 33], 35);
  EXPECT_EQ(f[2226], 3);
  EXPECT_EQ(f[2227], 2);
  // The exits are stored field by field, each field taking 4 bytes with one per direction. RIGHT's
  // {0x40, 4, 2, 1} lands in slot 1 of each group and LEFT's {0x41, 7, 6, 9} in slot 3, so byte 1
  // is 0x40, byte 3 is 0x41, and byte 5 is 4.
  const u8 exits[16] = {0, 0x40, 0, 0x41, 0, 4, 0, 7, 0, 2, 0, 6, 0, 1, 0, 9};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f[b + 36 + i], exits[i]) << "exit byte " << i;
  EXPECT_EQ(U32At(f, b + 52), 0xCAFEu);
  // Entry 1 starts at b + 56. Its condition 700 replaces the -1 seen in entry 0.
  EXPECT_EQ(I32At(f, b + 56), 700);
  EXPECT_EQ(TextAt(f, b + 56 + 4, 20, &zeros), std::string(19, 'b'));
  EXPECT_EQ(f[b + 56 + 24], 0) << "an unused entry";
  EXPECT_EQ(f[b + 56 + 32], 4);
  EXPECT_TRUE(AllZero(f, b + 2 * 56, 5776)) << "entries 2..63 empty";
}

// Each case pushes the sample one step past what a field holds: 65 blocks for 64 entries, a
// 20-character name that leaves no zero in 20 bytes, 32-character names in 32-byte fields, and
// time index 128. The output is seeded with {1, 2, 3} and must come back unchanged.
TEST(AreaWriter, RefusesWhatTheFileCannotHold) {
  const struct {
    const char* what;
    void (*spoil)(AreaDesc&);
  } cases[] = {
      {"65 blocks", [](AreaDesc& a) { a.blocks.resize(65); }},
      {"block name of 20", [](AreaDesc& a) { a.blocks[0].file = std::string(20, 'b'); }},
      {"frame name of 32", [](AreaDesc& a) { a.charas[1].frame = std::string(32, 'f'); }},
      {"tileset name of 32", [](AreaDesc& a) { a.tileset = std::string(32, 't'); }},
      {"time index 128", [](AreaDesc& a) { a.blocks[1].timeIndex = 128; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AreaDesc a = SampleArea();
    c.spoil(a);
    std::vector<u8> out = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(MakeAreaFile(a, &out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out, (std::vector<u8>{1, 2, 3}));
  }
}

TEST(BlockWriter, LaysOutLayersAttributesAndObjects) {
  BlockDesc d;
  d.FillTiles(2, 0, 0, 20, 15, TileCell(1, 0));
  // TileCell(3, 2) reads back below as 0x0203 and TileCell(1, 0) as 0x0001.
  d.FillTiles(1, 18, 13, 5, 5, TileCell(3, 2));  // clipped to (18..19, 13..14)
  d.FillTiles(3, 0, 0, 20, 15, 0x7777);          // no layer 3: nothing
  // Tiles are indexed [layer][row][col]. This write comes after the fills and replaces the zero
  // left in layer 0.
  d.tiles[0][14][19] = 0xABCD;
  d.FillAttr(-2, -2, 3, 3, 0x0103);  // clipped to (0, 0)
  d.attr[7][10] = 0x80;
  // The second object's -5 and 70000 need full i32 fields; they are read back at 2948 and 3204.
  d.objects = {{0x20, 4, 480, 160, 0x0F}, {18, 0, -5, 70000, 20}};
  std::vector<u8> f;
  std::string error;
  ASSERT_TRUE(MakeBlockFile(d, &f, &error)) << error;
  // Layout: a 32-byte header, three layers of 20 × 15 u16 tiles (600 bytes each) to 1832, a 20 ×
  // 15 u16 attribute grid to 2432, then one array per object field of 64 entries each: bytes at
  // 2432 and 2496, bytes at 2688, i32s at 2944 and 3200, ending at 3456.
  ASSERT_EQ(f.size(), 3456u);

  auto tile = [&](int layer, int row, int col) {
    // For example, layer 0, row 14, col 19 is at 32 + 2 × (14 × 20 + 19) = 630.
    return U16At(f, 32 + layer * 600 + 2 * (row * 20 + col));
  };
  auto attr = [&](int row, int col) { return U16At(f, 1832 + 2 * (row * 20 + col)); };
  EXPECT_EQ(tile(2, 0, 0), 0x0001);
  EXPECT_EQ(tile(2, 14, 19), 0x0001);
  EXPECT_EQ(tile(1, 13, 18), 0x0203);
  EXPECT_EQ(tile(1, 14, 19), 0x0203);
  // Row 12 and col 17 lie just outside the clipped rectangle and must stay zero.
  EXPECT_EQ(tile(1, 12, 19), 0);
  EXPECT_EQ(tile(1, 13, 17), 0);
  EXPECT_EQ(tile(0, 14, 19), 0xABCD);
  EXPECT_EQ(tile(0, 0, 0), 0);
  EXPECT_EQ(attr(0, 0), 0x0103);
  EXPECT_EQ(attr(0, 1), 0);
  EXPECT_EQ(attr(1, 0), 0);
  EXPECT_EQ(attr(7, 10), 0x80);

  // Object i's fields sit at index i of each array, so object 1's code 18 is at 2433 and its 0 at
  // 2689.
  EXPECT_EQ(f[2432], 0x20);
  EXPECT_EQ(f[2433], 18);
  EXPECT_EQ(f[2496], 0x0F);
  EXPECT_EQ(f[2497], 20);
  EXPECT_EQ(f[2688], 4);
  EXPECT_EQ(f[2689], 0);
  EXPECT_EQ(I32At(f, 2944), 480);
  EXPECT_EQ(I32At(f, 2948), -5);
  EXPECT_EQ(I32At(f, 3200), 160);
  EXPECT_EQ(I32At(f, 3204), 70000);
  EXPECT_TRUE(AllZero(f, 2434, 2496));
  EXPECT_TRUE(AllZero(f, 0, 32)) << "header";
  EXPECT_TRUE(AllZero(f, 2560, 2688)) << "unread stretch";
  EXPECT_TRUE(AllZero(f, 2752, 2944)) << "unread stretch";

  // The arrays hold 64 objects, so a 65th is refused.
  d.objects.resize(65);
  EXPECT_FALSE(MakeBlockFile(d, &f, &error));
}

TEST(FrameWriter, LaysOutHeaderTextureNamesAndFrames) {
  FrameFileDesc d;
  EntryHeaderDesc& h = d.header;
  h.code = 0x20;
  h.headerByte = 0x5A;
  h.flugHit = 0x10F2;
  h.hitrectSx = 10, h.hitrectSy = 8, h.hitrectEx = 11, h.hitrectEy = 4;
  h.hitareaCent = 12, h.hitareaSize = 13;
  h.hp = 30, h.mp = -3, h.attack = 5, h.defence = 2;
  h.weight = 0.5f;
  h.money = 12;
  for (int m = 0; m < 12; ++m) h.motionFrame[m] = static_cast<u16>(100 + m);
  d.textures[0] = "Slime.bmp";
  d.textures[9] = std::string(31, 't');
  FrameDesc fr;
  fr.direcIndex = 3, fr.direcMax = 8, fr.phase = 1, fr.direcFrames = 2, fr.blend = 4;
  fr.motion = 11, fr.motionMask = 0xC401, fr.actionFlags = 0x104, fr.next = FrameDesc::NEXT_DELETE;
  fr.duration = 200, fr.texture = 9;
  fr.Cell(64, 96, 32, 48);
  // width is set after Cell. The source edges checked below still come from the Cell call, while
  // the width field reads 40.
  fr.hotX = -16, fr.hotY = 44, fr.width = 40;
  fr.shotFrame = 160, fr.shotCodeStart = 0x01020304, fr.se = 0x13, fr.effectType = 100;
  fr.effectCodeStart = 0xA0B0C0D0;
  d.frames = {FrameDesc{}, fr};

  std::vector<u8> f;
  std::string error;
  ASSERT_TRUE(MakeFrameFile(d, &f, &error)) << error;
  // A 440-byte header (ending with 10 texture names × 32 from 120), then 44 bytes per frame.
  ASSERT_EQ(f.size(), 440u + 2 * 44);

  EXPECT_EQ(f[0], 0x20);
  EXPECT_EQ(f[1], 0x5A);
  EXPECT_EQ(U16At(f, 2), 0x10F2);
  EXPECT_TRUE(AllZero(f, 4, 48)) << "code buffer and texture handles";
  // The integer hit rectangle and area values are written as six f32s from 48.
  const f32 floats[6] = {10, 8, 11, 4, 12, 13};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(F32At(f, 48 + 4 * i), floats[i]) << i;
  EXPECT_EQ(I32At(f, 72), 30);
  EXPECT_EQ(I32At(f, 76), -3);
  EXPECT_EQ(I32At(f, 80), 5);
  EXPECT_EQ(I32At(f, 84), 2);
  EXPECT_EQ(F32At(f, 88), 0.5f);
  EXPECT_EQ(I32At(f, 92), 12);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(U16At(f, 96 + 2 * m), 100 + m) << "motion " << m;
  bool zeros = false;
  EXPECT_EQ(TextAt(f, 120, 32, &zeros), "Slime.bmp");
  EXPECT_TRUE(zeros);
  EXPECT_EQ(TextAt(f, 120 + 9 * 32, 32, &zeros), std::string(31, 't'));
  EXPECT_TRUE(AllZero(f, 152, 120 + 9 * 32));

  // Frame 1's record; frame 0 is the default frame checked at the end.
  const std::size_t r = 440 + 44;
  const u8 bytes0to5[6] = {3, 8, 1, 2, 4, 11};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f[r + i], bytes0to5[i]) << "byte " << i;
  EXPECT_EQ(U16At(f, r + 6), 0xC401);
  EXPECT_EQ(U16At(f, r + 8), 0x104);
  // NEXT_DELETE is written as 0xFFFF.
  EXPECT_EQ(U16At(f, r + 10), 0xFFFF);
  EXPECT_EQ(f[r + 12], 200);
  EXPECT_EQ(f[r + 13], 9);
  // Each edge is halved: left 64/2 = 32, top 96/2 = 48, right (64+32)/2 = 48, bottom (96+48)/2 =
  // 72.
  const u8 edges[4] = {32, 48, 48, 72};  // 2-pixel units of (64, 96)-(96, 144)
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f[r + 14 + i], edges[i]) << "edge " << i;
  EXPECT_EQ(I16At(f, r + 18), -16);
  EXPECT_EQ(I16At(f, r + 20), 44);
  EXPECT_EQ(U16At(f, r + 22), 40);
  // The height from Cell, 48.
  EXPECT_EQ(U16At(f, r + 24), 48);
  EXPECT_EQ(U16At(f, r + 26), 160);
  EXPECT_EQ(U32At(f, r + 28), 0x01020304u);
  EXPECT_EQ(U32At(f, r + 32), 0x13u);
  EXPECT_EQ(f[r + 36], 100);
  EXPECT_TRUE(AllZero(f, r + 37, r + 40));
  EXPECT_EQ(U32At(f, r + 40), 0xA0B0C0D0u);
  // A default frame: one direction of one frame, alpha blend, one tick.
  EXPECT_EQ(f[440 + 1], 1);
  EXPECT_EQ(f[440 + 3], 1);
  EXPECT_EQ(f[440 + 4], 1);
  EXPECT_EQ(f[440 + 12], 1);
}

// Edges are stored as single bytes in 2-pixel units, so a right edge of 510 (byte 255) is accepted
// and 512 would need 256. Odd coordinates cannot be halved exactly, and a negative height puts the
// bottom above the top.
TEST(FrameWriter, RefusesOddOrFarSourceEdgesAndTooManyFrames) {
  const struct {
    const char* what;
    i32 x, y, w, h;
    bool ok;
  } cases[] = {
      {"even", 0, 0, 510, 2, true},     {"odd x", 1, 0, 2, 2, false},
      {"odd width", 0, 0, 3, 2, false}, {"right edge 512", 256, 0, 256, 2, false},
      {"negative", -2, 0, 2, 2, false}, {"negative height", 0, 4, 2, -2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrameFileDesc d;
    d.frames.resize(1);
    d.frames[0].Cell(c.x, c.y, c.w, c.h);
    std::vector<u8> f;
    std::string error;
    EXPECT_EQ(MakeFrameFile(d, &f, &error), c.ok) << error;
  }
  // 1024 frames are accepted and 1025 are refused.
  FrameFileDesc big;
  big.frames.resize(1025);
  std::vector<u8> f;
  std::string error;
  EXPECT_FALSE(MakeFrameFile(big, &f, &error));
  big.frames.resize(1024);
  EXPECT_TRUE(MakeFrameFile(big, &f, &error)) << error;
}

// AddMotion appends frames and returns the run's first index, which it also stores in
// header.motionFrame[motion]. Walk makes 4 × 2 = 8 frames at 3..10, die makes one at 11, and act
// makes 4 at 12..15, giving 16.
TEST(FrameWriter, MotionRunsNumberFramesByDirectionThenPhase) {
  FrameFileDesc d;
  d.frames.resize(3);  // the run starts at frame 3
  MotionRunDesc walk;
  walk.motion = 2;
  walk.directions = 4;
  walk.phases = 2;
  walk.duration = 6;
  walk.motionMask = 0x4001;
  walk.x = 0, walk.y = 48, walk.w = 32, walk.h = 48;
  walk.dirStepX = 32, walk.phaseStepY = 48;
  walk.hotX = 16, walk.hotY = 44;
  walk.se = 0x10;
  EXPECT_EQ(AddMotion(&d, walk), 3);
  MotionRunDesc die;
  die.motion = 11;
  die.next = FrameDesc::NEXT_DELETE;
  MotionRunDesc act;
  act.motion = 6;
  act.directions = 4;
  act.next = 3;
  act.nextStep = 2;  // to the walk's first frame of the same direction
  EXPECT_EQ(AddMotion(&d, die), 11);
  EXPECT_EQ(AddMotion(&d, act), 12);
  ASSERT_EQ(d.frames.size(), 16u);
  EXPECT_EQ(d.header.motionFrame[2], 3);
  EXPECT_EQ(d.header.motionFrame[11], 11);
  EXPECT_EQ(d.header.motionFrame[6], 12);

  for (int dir = 0; dir < 4; ++dir) {
    for (int ph = 0; ph < 2; ++ph) {
      SCOPED_TRACE("direction " + std::to_string(dir) + " phase " + std::to_string(ph));
      // Frame index = first + dir × phases + phase; direction 2, phase 1 is 3 + 4 + 1 = 8.
      const FrameDesc& f = d.frames[3 + dir * 2 + ph];
      EXPECT_EQ(f.direcIndex, dir);
      EXPECT_EQ(f.direcMax, 4);
      EXPECT_EQ(f.phase, ph);
      EXPECT_EQ(f.direcFrames, 2);
      EXPECT_EQ(f.motion, 2);
      // The four-direction walk's mask 0x4001 reads back as 0xC001.
      EXPECT_EQ(f.motionMask, 0xC001);
      // Phase 0 leads to phase 1, and the last phase returns to phase 0 of the same direction.
      EXPECT_EQ(f.next, ph == 0 ? 3 + dir * 2 + 1 : 3 + dir * 2) << "loops within its direction";
      // Source position steps by dirStepX per direction and by phaseStepY per phase from (x, y).
      EXPECT_EQ(f.srcX, 32 * dir);
      EXPECT_EQ(f.srcY, 48 + 48 * ph);
      EXPECT_EQ(f.width, 32);
      EXPECT_EQ(f.height, 48);
      // The sound is set only on each direction's first phase.
      EXPECT_EQ(f.se, ph == 0 ? 0x10u : 0u);
      EXPECT_EQ(f.duration, 6);
    }
  }
  EXPECT_EQ(d.frames[11].next, 0xFFFF);
  EXPECT_EQ(d.frames[11].motionMask, 0) << "one direction: not directional";
  // act's next is next + nextStep × dir: 3, 5, 7, 9, which is walk's phase 0 for that direction.
  for (int dir = 0; dir < 4; ++dir) EXPECT_EQ(d.frames[12 + dir].next, 3 + 2 * dir);
}

}  // namespace
