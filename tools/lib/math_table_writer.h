#pragma once
// The four lookup tables the game reads at start (dat\dir.dat, dat\dis.dat,
// dat\sin.dat, dat\cos.dat), as the bytes of their files: raw little-endian
// values, no header.
//
// Angles have 2048 units per turn: 0 up, 512 right, 1024 down, 1536 left, on
// a screen whose y grows downward. The unit vector of angle n is
// (cos table[n], sin table[n]).

#include <vector>

#include "platform/kit_types.h"

constexpr u32 DIRECTION_TABLE_SIDE = 256;
constexpr u32 DISTANCE_TABLE_SIDE = 128;
constexpr u32 ANGLE_STEPS = 2048;

// 256 x 256 u16, row a, column b: round(512 + atan2(b, a) x 2048 / 2 pi), the
// angle of the vector (a, b) with a along x and b along y. Every entry lies
// in 512..1024; (a, 0) and (0, 0) give 512, (0, b) gives 1024.
std::vector<u8> MakeDirectionTable();

// 128 x 128 f32, row a, column b: sqrt(a^2 + b^2).
std::vector<u8> MakeDistanceTable();

// 2048 f32: the y component of the unit vector, -cos(2 pi n / 2048).
std::vector<u8> MakeSinTable();

// 2048 f32: the x component of the unit vector, sin(2 pi n / 2048).
std::vector<u8> MakeCosTable();
