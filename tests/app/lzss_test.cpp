// The LZSS decoder on hand-made streams: the zero ring, overlapping copies,
// the exact end, and damaged input.

#include "app/lzss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<u8> Lzss(u32 decodedSize, std::vector<u8> stream) {
  std::vector<u8> v = {'L', 'Z', 'S', 'S'};
  for (int k = 0; k < 4; ++k) v.push_back(static_cast<u8>(decodedSize >> (8 * k)));
  v.insert(v.end(), stream.begin(), stream.end());
  return v;
}

// A copy from ring position p of length n.
std::vector<u8> Copy(u32 p, u32 n) {
  return {static_cast<u8>(p & 0xFF), static_cast<u8>((p >> 4 & 0xF0) | (n - 3))};
}

std::vector<u8> Join(std::initializer_list<std::vector<u8>> parts) {
  std::vector<u8> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

struct Case {
  const char* what;
  std::vector<u8> input;
  bool ok;
  std::string output;
};

TEST(LzssTest, DecodesHandMadeStreams) {
  // Sixteen literals fill 0xFF0..0xFFF; the copy from 0xFFE wraps to 0 and
  // reads the bytes it has just written there.
  std::vector<u8> sixteen = {0xFF};
  for (char c = 'a'; c < 'i'; ++c) sixteen.push_back(static_cast<u8>(c));
  sixteen.push_back(0xFF);
  for (char c = 'i'; c < 'q'; ++c) sixteen.push_back(static_cast<u8>(c));

  const Case cases[] = {
      {"literals", Lzss(3, {0xFF, 'a', 'b', 'c'}), true, "abc"},
      {"the ring starts as zeros", Lzss(5, Join({{0x00}, Copy(0x000, 5)})), true,
       std::string(5, '\0')},
      {"a copy from before 0xFF0 reads zeros", Lzss(6, Join({{0x01, 'x'}, Copy(0xFEE, 5)})), true,
       std::string("x\0\0x\0\0", 6)},
      {"an overlapping copy repeats what it writes",
       Lzss(8, Join({{0x03, 'a', 'b'}, Copy(0xFF0, 6)})), true, "abababab"},
      {"the end falls inside a copy", Lzss(5, Join({{0x03, 'a', 'b'}, Copy(0xFF0, 6)})), true,
       "ababa"},
      {"a copy of 18", Lzss(19, Join({{0x01, 'z'}, Copy(0xFF0, 18)})), true, std::string(19, 'z')},
      {"copies wrap round the ring", Lzss(20, Join({sixteen, {0x00}, Copy(0xFFE, 4)})), true,
       "abcdefghijklmnopopop"},
      {"bytes after the end are ignored", Lzss(1, {0xFF, 'a', 'b', 'c'}), true, "a"},
      {"decoded size 0", Lzss(0, {}), true, ""},
      {"stream ends before the size", Lzss(8, Join({{0x03, 'a', 'b'}, Copy(0xFF0, 3)})), false, ""},
      {"stream ends inside a copy pair", Lzss(4, {0x00, 0x10}), false, ""},
      {"stream ends before a flag byte", Lzss(9, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}), false, ""},
      {"no magic", {'L', 'Z', 'S', 'X', 0, 0, 0, 0}, false, ""},
      {"header cut short", {'L', 'Z', 'S', 'S', 3, 0}, false, ""},
      {"more than the stream can hold", Lzss(200, Join({{0x00}, Copy(0, 18), Copy(0, 18)})), false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> out(c.output.size() + 16, 0xEE);
    bool ok = LzssDecode(c.input.data(), c.input.size(), out.data(), out.size());
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(std::string(out.begin(), out.begin() + c.output.size()), c.output);
      EXPECT_EQ(out[c.output.size()], 0xEE);  // nothing past the decoded size
    }
  }
}

TEST(LzssTest, HeaderChecks) {
  std::vector<u8> abc = Lzss(3, {0xFF, 'a', 'b', 'c'});
  EXPECT_TRUE(LzssHasMagic(abc.data(), abc.size()));
  EXPECT_EQ(LzssGetDecodedSize(abc.data(), abc.size()), 3);
  EXPECT_FALSE(LzssHasMagic("LZS", 3));
  EXPECT_EQ(LzssGetDecodedSize("PACKxxxx", 8), -1);
  // A size the stream cannot produce (4 coded bytes give at most 36).
  std::vector<u8> big = Lzss(1000, {0x00, 0, 0, 0});
  EXPECT_EQ(LzssGetDecodedSize(big.data(), big.size()), -1);
  // The destination must hold the decoded size.
  u8 out[2];
  EXPECT_FALSE(LzssDecode(abc.data(), abc.size(), out, sizeof out));
}

}  // namespace
