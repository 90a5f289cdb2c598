#pragma once
// Directions, distances, sines and cosines, looked up in four tables read
// from the data at start; nothing computes trigonometry while the game runs.
//
// Angles have 2048 units per turn: 0 up, 512 right, 1024 down, 1536 left, on
// a screen whose y grows downward. The unit vector of angle a is
// (GetCos(a), GetSin(a)).

#include "platform/kit_types.h"

// Row a, column b: the angle of the vector (a, b) for a, b >= 0 (dat\dir.dat).
extern u16 DirectionTable[256][256];
// Row a, column b: the length of the vector (a, b) (dat\dis.dat).
extern f32 DistanceTable[128][128];
// The y and x components of the unit vector at each angle (dat\sin.dat,
// dat\cos.dat).
extern f32 SinTable[2048];
extern f32 CosTable[2048];

// Reads the four tables. A table whose file is missing or shorter than the
// table is a fatal error with that table's message; the tables then keep what
// they held.
void LoadMathTables();

// The angle of the vector (x, y), 0..2047. Components of 256 or more are
// halved together until the pair fits the table.
i32 GetDirection(i32 x, i32 y);
// The same for a vector of floats: small vectors are first doubled up so
// that their direction keeps its precision, then truncated to integers.
i32 GetDirectionF(f32 x, f32 y);
// The length of the vector (x, y); components of 128 or more are halved
// together and the table's length scaled back up.
f32 GetDistance(i32 x, i32 y);

// Any angle, taken modulo 2048.
f32 GetSin(i32 angle);
f32 GetCos(i32 angle);
