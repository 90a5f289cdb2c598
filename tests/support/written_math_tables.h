#pragma once
// The four lookup tables as the test data set carries them, put straight into
// the program's tables for tests that run without a pack. Made once for the
// test program.

#include <cstring>
#include <vector>

#include "app/math_tables.h"
#include "tools/lib/math_table_writer.h"

namespace fieldtest {

inline void LoadWrittenMathTables() {
  static const std::vector<u8> dir = MakeDirectionTable();
  static const std::vector<u8> dis = MakeDistanceTable();
  static const std::vector<u8> sin = MakeSinTable();
  static const std::vector<u8> cos = MakeCosTable();
  std::memcpy(DirectionTable, dir.data(), sizeof DirectionTable);
  std::memcpy(DistanceTable, dis.data(), sizeof DistanceTable);
  std::memcpy(SinTable, sin.data(), sizeof SinTable);
  std::memcpy(CosTable, cos.data(), sizeof CosTable);
}

}  // namespace fieldtest
