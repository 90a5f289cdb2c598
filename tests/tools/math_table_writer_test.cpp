// The lookup-table writer: sizes, the angle convention at the cardinal
// directions, and the range every direction entry keeps.

#include "tools/lib/math_table_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

u16 U16At(const std::vector<u8>& bytes, u32 index) {
  // Entry `index` takes bytes 2·index and 2·index+1, little-endian; operator[] does no bounds
  // check.
  return static_cast<u16>(bytes[index * 2] | (bytes[index * 2 + 1] << 8));
}

// Entry `index` is the f32 at byte 4·index, little-endian.
f32 F32At(const std::vector<u8>& bytes, u32 index) {
  u32 bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<u32>(bytes[index * 4 + i]) << (8 * i);
  f32 v = 0.0f;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Derived counts: 65536 u16 direction entries, 128 × 128 f32 distances, and 2048 f32 each for sin
// and cos.
TEST(MathTableWriter, FilesHaveTheSizesTheGameReads) {
  EXPECT_EQ(MakeDirectionTable().size(), 131072u);
  EXPECT_EQ(MakeDistanceTable().size(), 65536u);
  EXPECT_EQ(MakeSinTable().size(), 8192u);
  EXPECT_EQ(MakeCosTable().size(), 8192u);
}

TEST(MathTableWriter, DirectionEntriesRunFromRightToDown) {
  const std::vector<u8> dir = MakeDirectionTable();
  // Entries are indexed a × 256 + b. The origin and (a, 0) give 512, (0, b) gives 1024, and the
  // diagonal gives 768, so 1024 units span π.
  EXPECT_EQ(U16At(dir, 0), 512);  // (0, 0)
  for (u32 k = 1; k < 256; ++k) {
    EXPECT_EQ(U16At(dir, k * 256), 512) << "(a, 0), a = " << k;
    EXPECT_EQ(U16At(dir, k), 1024) << "(0, b), b = " << k;
    EXPECT_EQ(U16At(dir, k * 256 + k), 768) << "diagonal " << k;
  }
  // atan2(2, 1) ≈ 1.1071 rad, and 1.1071 × 1024 / π ≈ 360.9, so the entry is 512 + 360.9, rounded
  // to 873.
  EXPECT_EQ(U16At(dir, 1 * 256 + 2),
            std::lround(512 + std::atan2(2.0, 1.0) * 1024 / std::numbers::pi));
  u16 low = 0xFFFF, high = 0;
  for (u32 i = 0; i < 65536; ++i) {
    low = std::min(low, U16At(dir, i));
    high = std::max(high, U16At(dir, i));
  }
  EXPECT_EQ(low, 512);
  EXPECT_EQ(high, 1024);
  // A larger b (further down) never gives a smaller angle along a row.
  for (u32 a = 0; a < 256; ++a) {
    for (u32 b = 1; b < 256; ++b) ASSERT_GE(U16At(dir, a * 256 + b), U16At(dir, a * 256 + b - 1));
  }
}

TEST(MathTableWriter, UnitVectorPointsUpRightDownLeftExactly) {
  const std::vector<u8> sin = MakeSinTable(), cos = MakeCosTable();
  struct Case {
    u32 angle;
    f32 x, y;
  };
  // Angle 0 is (0, -1), 512 is (1, 0), 1024 is (0, 1) and 1536 is (-1, 0). Angle 256 lies halfway
  // between 0 and 512, at (√0.5, -√0.5).
  for (const Case& c : {Case{0, 0, -1}, Case{512, 1, 0}, Case{1024, 0, 1}, Case{1536, -1, 0}}) {
    EXPECT_EQ(F32At(cos, c.angle), c.x) << c.angle;
    EXPECT_EQ(F32At(sin, c.angle), c.y) << c.angle;
    // Zeros are +0.0: a -0.0 would flip the sign of products further on.
    EXPECT_EQ(std::signbit(F32At(cos, c.angle)), std::signbit(c.x)) << c.angle;
    EXPECT_EQ(std::signbit(F32At(sin, c.angle)), std::signbit(c.y)) << c.angle;
  }
  EXPECT_FLOAT_EQ(F32At(cos, 256), static_cast<f32>(std::sqrt(0.5)));
  EXPECT_FLOAT_EQ(F32At(sin, 256), -static_cast<f32>(std::sqrt(0.5)));
  for (u32 n = 0; n < 2048; ++n) {
    const f32 x = F32At(cos, n), y = F32At(sin, n);
    // Every angle is checked to length 1 within 1e-6.
    ASSERT_NEAR(x * x + y * y, 1.0f, 1e-6f) << n;
  }
}

TEST(MathTableWriter, DistanceIsTheLengthOfTheVector) {
  const std::vector<u8> dis = MakeDistanceTable();
  EXPECT_EQ(F32At(dis, 0), 0.0f);
  // Distances are indexed a × 128 + b; (3, 4) gives 5.
  EXPECT_EQ(F32At(dis, 3 * 128 + 4), 5.0f);
  EXPECT_EQ(F32At(dis, 75 * 128), 75.0f);
  EXPECT_FLOAT_EQ(F32At(dis, 127 * 128 + 127), 127.0f * std::sqrt(2.0f));
}

}  // namespace
