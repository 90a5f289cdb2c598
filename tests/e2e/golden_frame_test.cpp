// Golden frames: the difference picture, and what a mismatch and a missing
// picture report and leave behind.

#include "tests/support/golden_frame.h"
#include "tests/support/expectation_checks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit_testing.h"

namespace {


// Each pixel that differs becomes opaque magenta, 0xFFFF00FF, even when only its alpha byte
// differs, as in the last pair; each matching pixel becomes an opaque grey at a third of its
// brightness, so a difference stands out against the dimmed picture.
TEST(GoldenFrame, DifferenceImageMarksDifferingPixelsAndDimsTheRestToGrey) {
  const std::vector<u32> expected = {0xFFFFFFFF, 0xFF000000, 0xFF102030, 0xFF80FF00, 0x00FFFFFF};
  const std::vector<u32> actual = {0xFFFFFFFF, 0xFF000001, 0xFF102030, 0xFF80FF00, 0xFFFFFFFF};
  // White 255 -> 85; (16, 32, 48) -> 29 -> 9; (128, 255, 0) -> 187 -> 62; an
  // alpha alone differing is a difference.
  EXPECT_EQ(DifferenceImage(expected, actual),
            (std::vector<u32>{0xFF555555, 0xFFFF00FF, 0xFF090909, 0xFF3E3E3E, 0xFFFF00FF}));
}

class GoldenFrameFiles : public CheckFolderTest {
 protected:
  GoldenFrameFiles() : CheckFolderTest("golden_frame_test") {}
};

TEST_F(GoldenFrameFiles, AMismatchCountsThePixelsAndWritesTheFrameAndItsDifferences) {
  // A one-colour picture of the full 640x480 frame size is saved as the golden, and the same
  // pixels compared with it must raise no failure.
  std::vector<u32> golden(640 * 480, 0xFF336699);
  const std::string path = dir_ + "gf_probe.png";
  ASSERT_TRUE(KitTesting::SavePng(path.c_str(), golden, 640, 480));
  EXPECT_TRUE(FailuresOf([&] { ExpectGoldenFrame(golden, path); }).empty());

  std::vector<u32> frame = golden;
  // Two pixels are changed, so the count is 2; the report names the one met first in row order,
  // index 2 * 640 + 5, as (5, 2).
  frame[2 * 640 + 5] = 0xFF000000;  // (5, 2)
  frame[479 * 640 + 639] = 0xFFFFFFFF;
  // The frame and its difference picture go to the test temporary folder, named from the golden
  // file's stem; both are removed first so the loads below can only find what this comparison
  // wrote.
  const std::string actualPath = ::testing::TempDir() + "gf_probe_actual.png";
  const std::string diffPath = ::testing::TempDir() + "gf_probe_diff.png";
  std::filesystem::remove(actualPath);
  std::filesystem::remove(diffPath);
  EXPECT_EQ(FailuresOf([&] { ExpectGoldenFrame(frame, path); }),
            std::vector<std::string>{"2 pixels differ from " + path +
                                     ", the first at (5, 2) expected FF336699, got FF000000; "
                                     "this frame is in " +
                                     actualPath + " and the differences in " + diffPath});

  std::vector<u32> written;
  i32 w = 0, h = 0;
  ASSERT_TRUE(KitTesting::LoadPng(actualPath.c_str(), written, &w, &h));
  EXPECT_EQ(written, frame);
  ASSERT_TRUE(KitTesting::LoadPng(diffPath.c_str(), written, &w, &h));
  ASSERT_EQ(written.size(), 640u * 480u);
  EXPECT_EQ(written[2 * 640 + 5], 0xFFFF00FFu);
  EXPECT_EQ(written[479 * 640 + 639], 0xFFFF00FFu);
  // An unchanged pixel keeps the dimmed grey of the golden's colour.
  EXPECT_EQ(written[0], 0xFF1E1E1Eu);  // (51, 102, 153) -> 92 -> 30
  std::filesystem::remove(actualPath);
  std::filesystem::remove(diffPath);
}

TEST_F(GoldenFrameFiles, AMissingPictureFailsNamingItAndUpdateWritesIt) {
  const std::vector<u32> frame(640 * 480, 0xFF123456);
  // The golden lies in a folder that does not exist yet.
  const std::string path = dir_ + "new/absent.png";
  EXPECT_EQ(FailuresOf([&] { ExpectGoldenFrame(frame, path); }),
            std::vector<std::string>{"no golden frame " + path +
                                     " (run with UPDATE_GOLDEN=1 to write it from this frame)"});

  // With UPDATE_GOLDEN set, the missing picture is written and nothing fails; the variable is
  // cleared before the third call, so that call really compares against the written file.
  setenv("UPDATE_GOLDEN", "1", 1);
  const std::vector<std::string> failures = FailuresOf([&] { ExpectGoldenFrame(frame, path); });
  unsetenv("UPDATE_GOLDEN");
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(FailuresOf([&] { ExpectGoldenFrame(frame, path); }).empty());

  // A golden of another size fails and reports its own width and height.
  const std::vector<u32> small(4, 0xFF000000);
  const std::string smallPath = dir_ + "small.png";
  ASSERT_TRUE(KitTesting::SavePng(smallPath.c_str(), small, 2, 2));
  EXPECT_EQ(FailuresOf([&] { ExpectGoldenFrame(frame, smallPath); }),
            std::vector<std::string>{"the golden frame " + smallPath + " is 2x2, not 640x480"});
}

}  // namespace
