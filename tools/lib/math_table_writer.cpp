#include "tools/lib/math_table_writer.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.14159265358979323846;

void PutU16(std::vector<u8>& out, u16 v) {
  out.push_back(static_cast<u8>(v & 0xFF));
  out.push_back(static_cast<u8>(v >> 8));
}

void PutF32(std::vector<u8>& out, f32 v) {
  u32 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(bits >> (8 * i)));
}

// sin and cos of 2 pi n / 2048, reduced to the first quarter turn so that the
// quarter, half and three-quarter angles come out as exact 0 and +-1 and the
// four quarters mirror each other bit for bit.
void UnitCircle(u32 n, double* s, double* c) {
  const u32 quarter = (n / 512) % 4;
  const double t = static_cast<double>(n % 512) * (2.0 * PI / ANGLE_STEPS);
  const double rs = std::sin(t);
  const double rc = std::cos(t);
  switch (quarter) {
    case 0:
      *s = rs;
      *c = rc;
      break;
    case 1:
      *s = rc;
      *c = -rs;
      break;
    case 2:
      *s = -rs;
      *c = -rc;
      break;
    default:
      *s = -rc;
      *c = rs;
      break;
  }
}

// Drops the sign of a zero, so the tables hold no -0.0.
f32 Clean(double v) { return static_cast<f32>(v) + 0.0f; }

}  // namespace

std::vector<u8> MakeDirectionTable() {
  std::vector<u8> out;
  out.reserve(DIRECTION_TABLE_SIDE * DIRECTION_TABLE_SIDE * 2);
  for (u32 a = 0; a < DIRECTION_TABLE_SIDE; ++a) {
    for (u32 b = 0; b < DIRECTION_TABLE_SIDE; ++b) {
      const double angle = 512.0 + std::atan2(static_cast<double>(b), static_cast<double>(a)) *
                                       (ANGLE_STEPS / (2.0 * PI));
      PutU16(out, static_cast<u16>(std::lround(angle)));
    }
  }
  return out;
}

std::vector<u8> MakeDistanceTable() {
  std::vector<u8> out;
  out.reserve(DISTANCE_TABLE_SIDE * DISTANCE_TABLE_SIDE * 4);
  for (u32 a = 0; a < DISTANCE_TABLE_SIDE; ++a) {
    for (u32 b = 0; b < DISTANCE_TABLE_SIDE; ++b) {
      const double da = a, db = b;
      PutF32(out, static_cast<f32>(std::sqrt(da * da + db * db)));
    }
  }
  return out;
}

std::vector<u8> MakeSinTable() {
  std::vector<u8> out;
  out.reserve(ANGLE_STEPS * 4);
  for (u32 n = 0; n < ANGLE_STEPS; ++n) {
    double s = 0.0, c = 0.0;
    UnitCircle(n, &s, &c);
    PutF32(out, Clean(-c));
  }
  return out;
}

std::vector<u8> MakeCosTable() {
  std::vector<u8> out;
  out.reserve(ANGLE_STEPS * 4);
  for (u32 n = 0; n < ANGLE_STEPS; ++n) {
    double s = 0.0, c = 0.0;
    UnitCircle(n, &s, &c);
    PutF32(out, Clean(s));
  }
  return out;
}
