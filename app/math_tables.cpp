#include "app/math_tables.h"

#include "app/byte_order.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/math_utils.h"

u16 DirectionTable[256][256];
f32 DistanceTable[128][128];
f32 SinTable[2048];
f32 CosTable[2048];

namespace {

constexpr i32 ANGLE_MASK = 2047;
constexpr i32 FULL_TURN = 2048;

// The whole file, or false when it is missing or shorter than size; a longer
// file's tail is not read.
bool ReadTableFile(const char* name, u32 size, std::vector<u8>* out) {
  char path[FS_PATH_SIZE];
  std::snprintf(path, sizeof path, "dat\\%s", name);
  FileRecord* file = CFileSystem::OpenFile(path, true);
  if (!file) return false;
  out->assign(size, 0);
  const u32 read = CFileSystem::ReadFile(file, size, out->data());
  CFileSystem::CloseFile(file);
  return read == size;
}

// Little-endian f32 values into a table.
void DecodeF32(const std::vector<u8>& bytes, f32* table, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const u32 bits = LoadU32(bytes.data() + i * 4);
    std::memcpy(&table[i], &bits, sizeof bits);
  }
}

// A float truncated towards zero, saturated at the ends of the i32 range; a
// NaN counts as 0. Only vectors far beyond any play area reach the limits.
bool InScalingRange(f32 v) {
  const f32 m = std::fabs(v);
  return m > 1.0f / 32.0f && m < 128.0f;
}

}  // namespace

void LoadMathTables() {
  std::vector<u8> dir, dis, sin, cos;
  if (!ReadTableFile("dir.dat", sizeof DirectionTable, &dir)) {
    ThrowFatal("%s", "ディレクションテーブルの読み込みに失敗しました。");
  }
  if (!ReadTableFile("dis.dat", sizeof DistanceTable, &dis)) {
    ThrowFatal("%s", "ディスタンステーブルの読み込みに失敗しました。");
  }
  if (!ReadTableFile("sin.dat", sizeof SinTable, &sin)) {
    ThrowFatal("%s", "サインテーブルの読み込みに失敗しました。");
  }
  if (!ReadTableFile("cos.dat", sizeof CosTable, &cos)) {
    ThrowFatal("%s", "コサインテーブルの読み込みに失敗しました。");
  }
  u16* d = &DirectionTable[0][0];
  for (std::size_t i = 0; i < 256 * 256; ++i) {
    d[i] = LoadU16(dir.data() + i * 2);
  }
  DecodeF32(dis, &DistanceTable[0][0], 128 * 128);
  DecodeF32(sin, SinTable, 2048);
  DecodeF32(cos, CosTable, 2048);
}

i32 GetDirection(i32 x, i32 y) {
  // Each quadrant is turned into the first one; 64 bits so that negating the
  // most negative i32 is defined.
  const i64 wx = x, wy = y;
  i64 a = 0, b = 0;
  i32 offset = 0;
  if (x >= 0 && y >= 0) {
    a = wx, b = wy;
  } else if (x >= 0) {
    a = -wy, b = wx, offset = -512;
  } else if (y < 0) {
    a = -wx, b = -wy, offset = 1024;
  } else {
    a = wy, b = -wx, offset = 512;
  }
  while (a >= 256 || b >= 256) {
    a /= 2;
    b /= 2;
  }
  i32 angle = DirectionTable[a][b] + offset;
  // A vector pointing left of straight up whose x halves away to 0 lands on
  // 2048: that is angle 0.
  if (angle >= FULL_TURN) angle -= FULL_TURN;
  return angle;
}

i32 GetDirectionF(f32 x, f32 y) {
  while (InScalingRange(x)) {
    x *= 2.0f;
    y *= 2.0f;
  }
  while (InScalingRange(y)) {
    x *= 2.0f;
    y *= 2.0f;
  }
  return GetDirection(TruncateToI32(x), TruncateToI32(y));
}

f32 GetDistance(i32 x, i32 y) {
  i64 a = x < 0 ? -static_cast<i64>(x) : x;
  i64 b = y < 0 ? -static_cast<i64>(y) : y;
  f32 scale = 1.0f;
  while (a >= 128 || b >= 128) {
    a /= 2;
    b /= 2;
    scale *= 2.0f;
  }
  return scale * DistanceTable[a][b];
}

f32 GetSin(i32 angle) { return SinTable[angle & ANGLE_MASK]; }
f32 GetCos(i32 angle) { return CosTable[angle & ANGLE_MASK]; }
