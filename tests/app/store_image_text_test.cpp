// The flag store image as text: what it lists of an image the store built,
// that any image reads back exactly, a bad line named; and the check of a
// written store file against such a text, masked numbers left out.

#include "tests/support/store_image_text.h"
#include "tests/support/expectation_checks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/flag_store.h"

namespace {

CFlagStore* NewGameStore() {
  return new CFlagStore(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH,
                        FLAG_STORE_ID, GAME_VERSION_TEXT);
}

// The live bit 32 and number 16 and string 3 are set before SaveSnapshot, so they also appear as
// "snap" lines; everything set afterwards appears only as live values. Bytes that no field covers
// show up as "byte" lines right after the section they follow.
TEST(StoreImageText, ListsWhatIsNotZeroAndReadsBackExactly) {
  std::unique_ptr<CFlagStore> store(NewGameStore());
  store->SetBit(32, true);
  store->SetNum(16, 2);
  store->SetStr(3, "Ann\x82\xA0");
  store->SaveSnapshot();
  store->SetBit(0, true);
  store->SetBit(1023, true);
  store->SetNum(774, -5);
  store->SetNum(1023, INT_MIN);
  store->SetStr(4, "say \"hi\" \\ \x01");
  std::vector<u8> image = store->BuildImage();
  // The offsets patched below assume this size. With one byte after the live bits at 160 and one
  // after the snapshot bits at 289, the snapshot bits run from 161 to 288.
  ASSERT_EQ(image.size(), 10018u);
  image[12] = 'Z';    // the id's padding
  image[160] = 0x80;  // the byte after the live bits
  image[289] = 0x01;  // and after the snapshot bits
  image[8570] = 'A';  // in live string 3's slot, after its terminator
  // These 24 bytes fill the whole slot with no zero, so the text shows exactly 24 letters and
  // reading it back must write no terminator.
  for (int i = 0; i < 24; ++i)
    image[9994 + i] = static_cast<u8>('A' + i);  // snapshot string 31, no terminator

  const std::string text = StoreImageToText(image);
  EXPECT_EQ(text,
            "id \"YULMERA_02\"\n"
            "byte 12 0x5A\n"
            "version \"0.04\"\n"
            "bit 0\n"
            "bit 32\n"
            "bit 1023\n"
            "byte 160 0x80\n"
            "snap bit 32\n"
            "byte 289 0x01\n"
            "num 16 2\n"
            "num 774 -5\n"
            "num 1023 -2147483648\n"
            "snap num 16 2\n"
            "str 3 \"Ann\\x82\\xA0\"\n"
            "byte 8570 0x41\n"
            "str 4 \"say \\\"hi\\\" \\\\ \\x01\"\n"
            "snap str 3 \"Ann\\x82\\xA0\"\n"
            "snap str 31 \"ABCDEFGHIJKLMNOPQRSTUVWX\"\n");
  std::vector<u8> back;
  std::string error;
  // A comment line and a blank line ahead of the text are accepted and skipped.
  ASSERT_TRUE(StoreImageFromText("# comment\n\n" + text, "s.txt", &back, &error)) << error;
  // Exact equality also covers the patched padding and stray bytes, so the "byte" lines must
  // restore them.
  EXPECT_EQ(back, image);
}

TEST(StoreImageText, AnyImageReadsBackExactly) {
  // A fixed seed and a linear congruential step make every run test the same 20 images.
  u32 seed = 12345;
  for (int round = 0; round < 20; ++round) {
    std::vector<u8> image(10018);
    for (u8& b : image) {
      seed = seed * 1103515245u + 12345u;
      const u32 r = seed >> 16;
      // About half the bytes zero, so terminators fall everywhere.
      b = (r & 1) ? static_cast<u8>(r >> 8) : 0;
    }
    // Each round checks the round trip of the text without knowing the layout, so any byte pattern
    // must survive it.
    std::vector<u8> back;
    std::string error;
    ASSERT_TRUE(StoreImageFromText(StoreImageToText(image), "r.txt", &back, &error)) << error;
    ASSERT_EQ(back, image) << "round " << round;
  }
}

TEST(StoreImageText, ABadLineIsNamedAndNothingIsStored) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"id \"YULMERA_02\"\nbit 1024\n", "s.txt:2: 'bit' needs an index from 0 to 1023, not '1024'"},
      {"snap num -1 4\n", "s.txt:1: 'snap num' needs an index from 0 to 1023, not '-1'"},
      {"num 16\n", "s.txt:1: 'num 16' needs a 32-bit signed value"},
      {"num 16 2147483648\n", "s.txt:1: 'num 16' needs a 32-bit signed value, not '2147483648'"},
      {"snap byte 3 0x01\n", "s.txt:1: 'snap' must be followed by bit, num or str"},
      {"bits 3\n", "s.txt:1: unknown item 'bits'"},
      {"bit 3 4\n", "s.txt:1: more than 'bit 3' needs on the line"},
      {"num 16 2\n# again\n\nnum 16 3\n", "s.txt:4: a second 'num 16'"},
      {"str 3 abc\n", "s.txt:1: the text must be in double quotes"},
      {"str 3 \"abc\n", "s.txt:1: the text has no closing quote"},
      {"str 3 \"a\\x0\"\n", "s.txt:1: \\x needs two hex digits"},
      {"str 3 \"a\\q\"\n", "s.txt:1: unknown escape \\q"},
      {"str 3 \"\\x00\"\n", "s.txt:1: a text cannot hold \\x00"},
      {"str 3 \"ABCDEFGHIJKLMNOPQRSTUVWXY\"\n",
       "s.txt:1: a string slot holds at most 24 bytes, not 25"},
      {"id \"YULMERA_02_LONGER\"\n", "s.txt:1: the id holds at most 16 bytes, not 17"},
      {"byte 10018 0x01\n", "s.txt:1: 'byte' needs an index from 0 to 10017, not '10018'"},
      {"byte 5 1\n", "s.txt:1: 'byte 5' needs a value from 0x00 to 0xFF, not '1'"},
  };
  for (const auto& c : cases) {
    // The image starts as {1, 2, 3}, so the check after each failure shows that a rejected text
    // leaves the output untouched.
    std::vector<u8> image = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(StoreImageFromText(c.text, "s.txt", &image, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(image, (std::vector<u8>{1, 2, 3})) << c.text;
  }
}


// Each test gets a fresh store from SetUp. The test writes its image to actual_ and compares it
// through ExpectStoreFileMatches against the text at expected_. When they differ, the file's text
// goes to actualText_.
class StoreFileCheck : public CheckFolderTest {
 protected:
  StoreFileCheck() : CheckFolderTest("store_image_text_test") {}
  void SetUp() override {
    CheckFolderTest::SetUp();
    actual_ = dir_ + "svdata01.dat";
    // ctest runs each test in its own process, side by side, and the text of a
    // differing file goes to the shared temporary folder: the process number
    // keeps one test's text from another's.
    const std::string stem = "sit_probe_" + std::to_string(getpid());
    expected_ = dir_ + "expected/" + stem + ".txt";
    // This text lies in the temporary folder and not under dir_, so TearDown removes it itself.
    actualText_ = ::testing::TempDir() + stem + "_actual.txt";
    store_.reset(NewGameStore());
  }
  void TearDown() override {
    std::filesystem::remove(actualText_);
    CheckFolderTest::TearDown();
  }
  // Truncating means a shorter image fully replaces a longer file that was written before it.
  void WriteFile(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // If the file is missing, this yields an empty string instead of failing.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Writes the expected text from the store as it stands, masking the save time.
  void UpdateExpected() {
    WriteFile(actual_, store_->BuildImage());
    // With UPDATE_GOLDEN set, the check writes the expected text instead of comparing against it.
    // Unsetting it right after makes later checks in the same test compare again.
    setenv("UPDATE_GOLDEN", "1", 1);
    // FailuresOf collects the check's failures instead of failing the test, so any failure here
    // counts as an update that went wrong.
    const std::vector<std::string> failures =
        FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, SaveTimeFields()); });
    unsetenv("UPDATE_GOLDEN");
    EXPECT_TRUE(failures.empty());
  }

  std::unique_ptr<CFlagStore> store_;
  std::string actual_;    // the store file written
  std::string expected_;  // the expected text
  std::string actualText_;  // where a differing file's text is written
};

// Numbers 18, 774 and 775 are left out of the expected text, both live and in the snapshot. Only
// number 16 and its snapshot copy remain.
TEST_F(StoreFileCheck, UpdateWritesTheTextWithTheMaskedNumbersZeroed) {
  store_->SetNum(16, 2);
  store_->SetNum(18, 26);     // the save's year
  store_->SetNum(774, 3600);  // seconds played
  store_->SaveSnapshot();
  store_->SetNum(775, 1700000000);
  UpdateExpected();
  EXPECT_EQ(ReadText(expected_), "id \"YULMERA_02\"\nversion \"0.04\"\nnum 16 2\nsnap num 16 2\n");

  // Other save times are left out; any other change is not.
  store_->SetNum(22, 59);
  store_->SetNum(775, 1);
  store_->SaveSnapshot();
  WriteFile(actual_, store_->BuildImage());
  EXPECT_TRUE(
      FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, SaveTimeFields()); }).empty());
  // Without a mask, the differing save times produce exactly one failure message, since one
  // message covers every differing field.
  EXPECT_EQ(FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, {}); }).size(), 1u);
}

TEST_F(StoreFileCheck, AChangedNumberIsNamedWithBothValues) {
  store_->SetNum(16, 2);
  UpdateExpected();
  store_->SetNum(16, 3);
  store_->SetNum(19, 7);  // masked
  WriteFile(actual_, store_->BuildImage());
  // Removing the old text first proves that the check below writes it anew.
  std::filesystem::remove(actualText_);
  EXPECT_EQ(FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, SaveTimeFields()); }),
            std::vector<std::string>{actual_ + " differs from " + expected_ +
                                     " in 1 field; the first: live number 16: expected 2, got 3\n"
                                     "the file as text is in " +
                                     actualText_});
  // The written text holds the live value 3 and leaves out the masked number 19, so masked numbers
  // are zeroed in this text as well.
  EXPECT_EQ(ReadText(actualText_), "id \"YULMERA_02\"\nversion \"0.04\"\nnum 16 3\n");
}

// Four changes fall in four kinds of field, and they are reported in the order they lie in the
// image.
TEST_F(StoreFileCheck, EveryKindOfFieldIsNamedInImageOrder) {
  store_->SetStr(3, "Ann");
  store_->SaveSnapshot();
  UpdateExpected();
  store_->SetStr(3, "Anna");
  std::vector<u8> image = store_->BuildImage();
  image[160] = 0x01;   // the byte after the live bits
  // Snapshot bits start at 161, so bit 640 is 640 / 8 = 80 bytes further on, at 241, in its low
  // bit.
  image[241] = 0x01;   // snapshot bit 640
  // The string is still "Ann", so the stray byte after its terminator is reported as a byte past
  // its end and not as a changed text.
  image[9332] = 0x42;  // snapshot string 3 is "Ann" still, with a stray byte after it
  WriteFile(actual_, image);
  EXPECT_EQ(FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, SaveTimeFields()); }),
            std::vector<std::string>{
                actual_ + " differs from " + expected_ +
                " in 4 fields; the first: byte 160 (after the live bits): expected 0x00, got 0x01\n"
                "  then snapshot bit 640: expected clear, got set\n"
                "  then live string 3: expected \"Ann\", got \"Anna\"\n"
                "  then snapshot string 3, byte 9332 after its end: expected 0x00, got 0x42\n"
                "the file as text is in " +
                actualText_});
}

TEST_F(StoreFileCheck, AFileOfAnotherSizeOrAMissingTextFailsNamingIt) {
  // The size is checked before the expected text is looked for, so a 10017-byte file fails on its
  // size even though there is no expected text yet.
  WriteFile(actual_, std::vector<u8>(10017, 0));
  EXPECT_EQ(FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, {}); }),
            std::vector<std::string>{"the store file " + actual_ +
                                     " is 10017 bytes, not the 10018 of a flag store image"});
  WriteFile(actual_, store_->BuildImage());
  EXPECT_EQ(
      FailuresOf([&] { ExpectStoreFileMatches(actual_, expected_, {}); }),
      std::vector<std::string>{"no expected store text " + expected_ +
                               " (run with UPDATE_GOLDEN=1 to write it from " + actual_ + ")"});
  // A store file that cannot be read gives its own message, before any size or text check.
  EXPECT_EQ(FailuresOf([&] { ExpectStoreFileMatches(dir_ + "none.dat", expected_, {}); }),
            std::vector<std::string>{"cannot read the store file " + dir_ + "none.dat"});
}

}  // namespace
