// The bounded data reader: little-endian fields at any offset, and reads that
// would leave the buffer giving zeros and marking the reader failed.

#include "app/data_reader.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DataReader, ReadsLittleEndianFieldsAtAnyOffset) {
  const u8 bytes[] = {0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x80};
  DataReader r(bytes, sizeof bytes);
  EXPECT_EQ(r.U8(0), 0xFF);
  EXPECT_EQ(r.I8(0), -1);
  EXPECT_EQ(r.U16(1), 0x1234);
  EXPECT_EQ(r.U32(3), 0x12345678u);
  EXPECT_EQ(r.F32(7), 1.5f);
  EXPECT_EQ(r.I16(11), -32768);
  EXPECT_EQ(r.I16(11), DASH_VALUE);
  EXPECT_TRUE(r.Ok());
}

TEST(DataReader, ReadsPastTheEndGiveZeroAndFail) {
  const u8 bytes[] = {1, 2, 3, 4, 5};
  struct Case {
    const char* what;
    i64 (*read)(DataReader&);
  };
  const Case cases[] = {
      {"u8 at the end", [](DataReader& r) -> i64 { return r.U8(5); }},
      {"u16 across the end", [](DataReader& r) -> i64 { return r.U16(4); }},
      {"u32 across the end", [](DataReader& r) -> i64 { return r.U32(2); }},
      {"i32 at an offset that wraps", [](DataReader& r) -> i64 { return r.I32(UINT_MAX - 1); }},
      {"f32 far away", [](DataReader& r) -> i64 { return static_cast<i64>(r.F32(1000)); }},
  };
  for (const Case& k : cases) {
    DataReader r(bytes, sizeof bytes);
    EXPECT_EQ(k.read(r), 0) << k.what;
    EXPECT_FALSE(r.Ok()) << k.what;
    EXPECT_EQ(r.U8(0), 1) << k.what;  // later reads inside still work
    EXPECT_FALSE(r.Ok()) << k.what;   // and the failure stays
  }
  DataReader empty(nullptr, 0);
  EXPECT_EQ(empty.U8(0), 0);
  EXPECT_FALSE(empty.Ok());
}

TEST(DataReader, TextFieldsEndAtTheirFirstZeroOrTheirWidth) {
  const u8 bytes[] = {'a', 'b', 0, 'z', 'c', 'd', 'e', 'f'};
  DataReader r(bytes, sizeof bytes);
  char out[9];
  r.Text(0, 4, out);
  EXPECT_STREQ(out, "ab");
  r.Text(4, 4, out);
  EXPECT_STREQ(out, "cdef");  // a full field keeps every byte and is terminated
  EXPECT_TRUE(r.Ok());
  r.Text(6, 4, out);
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(r.Ok());
  u8 raw[4] = {9, 9, 9, 9};
  r.Bytes(6, 4, raw);
  EXPECT_EQ(raw[0] | raw[3], 0);
}

}  // namespace
