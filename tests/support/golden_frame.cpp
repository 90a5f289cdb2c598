/*
 * Checks a 640x480 frame against a PNG, recording each problem as a non-fatal gtest failure so the
 * test goes on. With UPDATE_GOLDEN set, the frame is first written as the PNG, then read back and
 * compared like any other. On a mismatch the frame and a difference picture are saved to gtest's
 * temporary folder, and one failure gives the count, the first differing pixel and both paths.
 */
#include "tests/support/golden_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/kit_testing.h"

namespace {

std::string Argb(u32 p) {
  char text[16];
  // Eight zero-padded hex digits, e.g. 0xFF00FF00 gives "FF00FF00".
  std::snprintf(text, sizeof text, "%08X", p);
  return text;
}

}  // namespace

std::vector<u32> DifferenceImage(const std::vector<u32>& expected, const std::vector<u32>& actual) {
  // Sized by expected; an expected pixel past the end of actual counts as differing.
  std::vector<u32> diff(expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    if (i >= actual.size() || expected[i] != actual[i]) {
      diff[i] = DIFF_MARKER;
      continue;
    }
    const u32 p = expected[i];
    const u32 luminance =
        ((p >> 16 & 0xFF) * 299 + (p >> 8 & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
    const u32 grey = luminance / 3;
    diff[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
  }
  return diff;
}

void ExpectGoldenFrame(const std::vector<u32>& pixels, const std::string& goldenPath) {
  namespace fs = std::filesystem;
  const size_t count = static_cast<size_t>(GOLDEN_WIDTH) * GOLDEN_HEIGHT;
  if (pixels.size() != count) {
    ADD_FAILURE() << "the frame has " << pixels.size() << " pixels, not 640x480, for "
                  << goldenPath;
    return;
  }
  const fs::path golden(goldenPath);
  // Only presence is tested, so any value, even an empty one, turns on the update.
  if (std::getenv("UPDATE_GOLDEN")) {
    if (golden.has_parent_path()) fs::create_directories(golden.parent_path());
    if (!KitTesting::SavePng(goldenPath.c_str(), pixels, GOLDEN_WIDTH, GOLDEN_HEIGHT)) {
      ADD_FAILURE() << "cannot write the golden frame " << goldenPath;
      return;
    }
  }
  std::vector<u32> expected;
  i32 w = 0, h = 0;
  if (!fs::exists(golden)) {
    ADD_FAILURE() << "no golden frame " << goldenPath
                  << " (run with UPDATE_GOLDEN=1 to write it from this frame)";
    return;
  }
  if (!KitTesting::LoadPng(goldenPath.c_str(), expected, &w, &h)) {
    ADD_FAILURE() << "cannot read the golden frame " << goldenPath << " as a PNG picture";
    return;
  }
  if (w != GOLDEN_WIDTH || h != GOLDEN_HEIGHT) {
    ADD_FAILURE() << "the golden frame " << goldenPath << " is " << w << "x" << h
                  << ", not 640x480";
    return;
  }
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < count; ++i) {
    // Only the first differing index is kept, for the report.
    if (pixels[i] != expected[i]) {
      if (differing == 0) first = i;
      ++differing;
    }
  }
  if (differing == 0) return;
  // Named by the golden's stem: title.png gives title_actual.png and title_diff.png.
  const std::string stem = ::testing::TempDir() + golden.stem().string();
  const std::string actualPath = stem + "_actual.png";
  const std::string diffPath = stem + "_diff.png";
  const bool actualSaved =
      KitTesting::SavePng(actualPath.c_str(), pixels, GOLDEN_WIDTH, GOLDEN_HEIGHT);
  const bool diffSaved = KitTesting::SavePng(diffPath.c_str(), DifferenceImage(expected, pixels),
                                             GOLDEN_WIDTH, GOLDEN_HEIGHT);
  ADD_FAILURE() << differing << " pixels differ from " << goldenPath << ", the first at ("
                << first % GOLDEN_WIDTH << ", " << first / GOLDEN_WIDTH << ") expected "
                << Argb(expected[first]) << ", got " << Argb(pixels[first]) << "; this frame is in "
                << (actualSaved ? actualPath : "(not written: " + actualPath + ")")
                << " and the differences in "
                << (diffSaved ? diffPath : "(not written: " + diffPath + ")");
}
