// Lookup tables read through the file system (files made by the table
// writer), the direction, distance, sine and cosine lookups, the small shared
// helpers and the game's random sequence.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "platform/kit_testing.h"
#include "tools/lib/math_table_writer.h"

namespace {

namespace fs = std::filesystem;

// Each entry ties a file in the dat folder to the table-writer function that produces its bytes
// and to the exact FatalError text LoadMathTables must throw when that file is missing or short.
struct TableFile {
  const char* name;
  std::vector<u8> (*make)();
  const char* message;
};
const TableFile TABLE_FILES[] = {
    {"dir.dat", MakeDirectionTable, "ディレクションテーブルの読み込みに失敗しました。"},
    {"dis.dat", MakeDistanceTable, "ディスタンステーブルの読み込みに失敗しました。"},
    {"sin.dat", MakeSinTable, "サインテーブルの読み込みに失敗しました。"},
    {"cos.dat", MakeCosTable, "コサインテーブルの読み込みに失敗しました。"},
};

// A game directory of its own with the four table files as loose files.
class GameDir {
 public:
  // The four table files are written before the executable directory is pointed at the new folder,
  // and the file system is reset first, so later loads read only this folder's files.
  GameDir() {
    char pattern[] = "/tmp/math_test_XXXXXX";
    if (mkdtemp(pattern)) dir_ = pattern;
    fs::create_directories(dir_ + "/dat");
    for (const TableFile& t : TABLE_FILES) Write(t.name, t.make());
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
  }
  // The executable directory is cleared before the folder is deleted; the error_code overload of
  // remove_all reports failure there instead of throwing from a destructor.
  ~GameDir() {
    KitTesting::SetExeDirectory(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const char* name, const std::vector<u8>& bytes) {
    std::ofstream(dir_ + "/dat/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void Remove(const char* name) { fs::remove(dir_ + "/dat/" + name); }

 private:
  std::string dir_;
};

class MathTablesTest : public ::testing::Test {
 protected:
  // The tables are loaded once for the whole suite, and the GameDir is destroyed when this
  // function returns, so every test here reads tables that stay in memory after their files are
  // gone.
  static void SetUpTestSuite() {
    GameDir dir;
    LoadMathTables();
  }
};

// Sets one table entry for the length of a test.
template <typename T>
class Poke {
 public:
  // The old value is saved before the new one is written, and the destructor writes it back, so a
  // poked entry never leaks into later tests that share the loaded tables.
  Poke(T& entry, T value) : entry_(entry), old_(entry) { entry_ = value; }
  ~Poke() { entry_ = old_; }

 private:
  T& entry_;
  T old_;
};

// 2048 units make a full turn: 0 points up (sine -1, y growing downward), 512 right, 1024 down and
// 1536 left.
TEST_F(MathTablesTest, UnitVectorPointsUpRightDownLeft) {
  EXPECT_EQ(GetCos(0), 0.0f);
  EXPECT_EQ(GetSin(0), -1.0f);
  EXPECT_EQ(GetCos(512), 1.0f);
  EXPECT_EQ(GetSin(512), 0.0f);
  EXPECT_EQ(GetSin(1024), 1.0f);
  EXPECT_EQ(GetCos(1536), -1.0f);
  // Any angle reads its entry modulo 2048.
  EXPECT_EQ(GetSin(-1), SinTable[2047]);
  // -2049 + 4096 = 2047, so two turns back land on the last entry.
  EXPECT_EQ(GetSin(-2049), SinTable[2047]);
  EXPECT_EQ(GetSin(4096), SinTable[0]);
  EXPECT_EQ(GetCos(2048 + 700), CosTable[700]);
  // INT_MIN is a multiple of 2048 and INT_MAX is 2^31 - 1, so they wrap to entries 0 and 2047
  // without overflow.
  EXPECT_EQ(GetCos(INT_MIN), CosTable[0]);
  EXPECT_EQ(GetSin(INT_MAX), SinTable[2047]);
}

TEST_F(MathTablesTest, DirectionByQuadrant) {
  struct Case {
    i32 x, y, angle;
  };
  const Case cases[] = {
      {0, -5, 0},
      {5, 0, 512},
      {0, 5, 1024},
      {-5, 0, 1536},
      {5, -5, 256},
      {5, 5, 768},
      {-5, 5, 1280},
      {-5, -5, 1792},
      {0, 0, 512},
      {300, 0, 512},
      {INT_MIN, 0, 1536},
      {0, INT_MIN, 0},
      {INT_MIN, INT_MIN, 1792},
      {INT_MAX, -INT_MAX, 256},
      {-INT_MAX, INT_MAX, 1280},
      // Nearly straight up, just left of it: x halves away to 0 and the
      // angle comes out as 0, not 2048.
      {-1, -1000, 0},
      {-1, -300, 0},
  };
  // The operands after << only label a failure with the vector that caused it.
  for (const Case& c : cases) EXPECT_EQ(GetDirection(c.x, c.y), c.angle) << c.x << "," << c.y;

  // Every vector that fits the table without halving is within one unit of
  // its true angle, in 0..2047.
  for (i32 x = -255; x <= 255; x += 5) {
    for (i32 y = -255; y <= 255; y += 3) {
      if (x == 0 && y == 0) continue;
      const i32 got = GetDirection(x, y);
      ASSERT_GE(got, 0);
      ASSERT_LT(got, 2048);
      // atan2(x, -y) measures clockwise from straight up; for (5, -5) it gives pi/4, which scales
      // to 256.
      double exact =
          std::atan2(static_cast<double>(x), -static_cast<double>(y)) * 1024 / std::numbers::pi;
      // Negative results are brought into 0..2048; (-5, -5) gives -256, which becomes 1792.
      if (exact < 0) exact += 2048;
      double diff = std::fabs(got - exact);
      // The shorter way round is taken, so 2047.6 against 0 counts as 0.4.
      diff = std::min(diff, 2048 - diff);
      ASSERT_LE(diff, 1.0) << x << "," << y;
    }
  }
}

// (1000, 1000) halves twice to (250, 250); (1001, 1003) halves by integer division to (500, 501)
// and then (250, 250); the negated vector reads the same entry and adds half a turn.
TEST_F(MathTablesTest, LargeVectorsAreHalvedIntoTheTables) {
  {
    Poke<u16> p(DirectionTable[250][250], 777);
    EXPECT_EQ(GetDirection(1000, 1000), 777);
    EXPECT_EQ(GetDirection(1001, 1003), 777);
    EXPECT_EQ(GetDirection(-1000, -1000), 777 + 1024);
  }
  {
    // (300, 0) halves twice to entry 75, and the entry's 10.5 is scaled back by 4 to give 42.
    Poke<f32> p(DistanceTable[75][0], 10.5f);
    EXPECT_EQ(GetDistance(300, 0), 42.0f);
    EXPECT_EQ(GetDistance(-301, 1), 42.0f);
  }
  EXPECT_EQ(GetDistance(3, -4), 5.0f);
  // With the poke undone, the real entry gives the true length again.
  EXPECT_EQ(GetDistance(300, 0), 300.0f);
  EXPECT_EQ(GetDistance(127, 0), 127.0f);
  // The length of INT_MIN is 2^31, which must come out without the sign overflowing.
  EXPECT_EQ(GetDistance(INT_MIN, 0), 2147483648.0f);
  EXPECT_FLOAT_EQ(GetDistance(INT_MIN, INT_MIN), 2147483648.0f * std::sqrt(2.0f));
}

TEST_F(MathTablesTest, FloatDirectionScalesSmallVectorsUp) {
  // (0.5, 0.3) doubles to (256.0, 153.6), which then halves to (128, 76).
  {
    Poke<u16> p(DirectionTable[128][76], 700);
    EXPECT_EQ(GetDirectionF(0.5f, 0.3f), 700);
  }
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 x, y;
    i32 angle;
  };
  const Case cases[] = {
      {0.5f, 0.0f, 512},   {-3.0f, 0.0f, 1536}, {0.0f, -0.04f, 0},
      {0.0f, 0.0f, 512},   {0.01f, 0.01f, 512},  // both within 1/32: no scaling, (0, 0)
      {0.01f, 0.5f, 1019},  // y alone scales: (2.56, 128), looked up as (2, 128)
      {1e30f, 1e30f, 768}, {-inf, 0.0f, 1536},  {nan, 1.0f, 1024},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDirectionF(c.x, c.y), c.angle) << c.x << "," << c.y;
}

// A good load comes first so the checked entries have known values; each file is then removed, or
// cut one byte short with its first byte flipped, and the load must throw that file's message
// while all four tables keep their earlier contents.
TEST(MathTablesLoad, MissingOrShortTableIsItsOwnFatalErrorAndKeepsTheOldTables) {
  {
    GameDir good;
    LoadMathTables();
  }
  for (const TableFile& t : TABLE_FILES) {
    for (bool shortFile : {false, true}) {
      GameDir dir;
      if (shortFile) {
        std::vector<u8> bytes = t.make();
        bytes.pop_back();
        // Flipping the first byte makes a partly copied short file show up as a changed first
        // entry.
        bytes[0] ^= 0xFF;
        dir.Write(t.name, bytes);
      } else {
        dir.Remove(t.name);
      }
      try {
        LoadMathTables();
        ADD_FAILURE() << t.name << " short " << shortFile << ": no error";
      } catch (const FatalError& e) {
        EXPECT_EQ(e.text, t.message) << t.name << " short " << shortFile;
      }
      EXPECT_EQ(DirectionTable[0][0], 512);
      EXPECT_EQ(DistanceTable[0][0], 0.0f);
      EXPECT_EQ(GetSin(0), -1.0f);
      EXPECT_EQ(GetCos(0), 0.0f);
    }
  }
}

// The value steps toward zero and stops there: 1 by 2 gives 0, not -1; the float form repeats the
// cases divided by 4, which are exact in binary.
TEST(MathUtils, ApproachZeroStopsAtZero) {
  struct Case {
    i32 value, step, want;
  };
  for (const Case& c : {Case{5, 2, 3}, Case{1, 2, 0}, Case{-5, 2, -3}, Case{-1, 2, 0},
                        Case{0, 2, 0}, Case{2, 2, 0}}) {
    i32 v = c.value;
    ApproachZero(&v, c.step);
    EXPECT_EQ(v, c.want) << c.value << " by " << c.step;
    f32 f = static_cast<f32>(c.value) / 4.0f;
    ApproachZeroF(&f, static_cast<f32>(c.step) / 4.0f);
    EXPECT_EQ(f, static_cast<f32>(c.want) / 4.0f) << c.value << "/4 by " << c.step << "/4";
  }
}

TEST(MathUtils, SplitDigitsUnitsFirstThenNoDigit) {
  struct Case {
    i32 value;
    std::vector<u8> digits;  // the rest are 255
  };
  const Case cases[] = {
      {0, {0}},
      {9, {9}},
      {10, {0, 1}},
      {100, {0, 0, 1}},
      {99999, {9, 9, 9, 9, 9}},
      {INT_MAX, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<u8> want = c.digits;
    want.resize(12, 255);
    u8 out[12];
    // Filling with 0xAA first proves that all 12 slots are written, the unused ones with 255.
    std::fill(out, out + 12, 0xAA);
    // INT_MAX, 2147483647, comes out units first as 7, 4, 6, 3, 8, 4, 7, 4, 1, 2.
    SplitDigits(out, c.value);
    EXPECT_EQ(std::vector<u8>(out, out + 12), want) << c.value;
  }
}

// The sequence is fixed: after a reset the same first value returns, and every value stays in
// 0..32767.
TEST(GameRandTest, SequenceStartsTheSameEveryRun) {
  ResetGameRand();
  std::vector<i32> first;
  for (int i = 0; i < 5; ++i) first.push_back(GameRand());
  EXPECT_EQ(first, (std::vector<i32>{41, 18467, 6334, 26500, 19169}));
  for (int i = 0; i < 100000; ++i) {
    const i32 r = GameRand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
  ResetGameRand();
  EXPECT_EQ(GameRand(), 41);
}

}  // namespace
