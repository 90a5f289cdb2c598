/*
 * Turns a flag store image into line-by-line text and back, and checks a store file a test wrote
 * against such a text. StoreImageToText walks the image in a fixed order (id, version, then live
 * before snapshot for bits, numbers and strings) and writes only what is not zero. Any other
 * non-zero byte becomes a "byte" line, so every byte of the image is covered. StoreImageFromText
 * starts from an all-zero image and applies each line through ParseLine, which reads words with
 * LineReader and keeps a set of item keys to refuse repeats. ExpectStoreFileMatches reads the
 * actual file, can rewrite the expected text from it, parses that text back, and reports what
 * Differences finds field by field.
 */
#include "tests/support/store_image_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/flag_layout.h"
#include "app/flag_store.h"

namespace {

namespace F = FlagStoreFile;
// A slot is FLAG_STR_LENGTH bytes plus one for the zero terminator, so string i of a side starts
// at StringsAt(snap) + i * SLOT.
constexpr u32 SLOT = FLAG_STR_LENGTH + 1;  // bytes of one string slot

// Where a kind of value lies: live or snapshot.
u32 BitsAt(bool snap) { return snap ? F::SNAP_BITS : F::BITS; }
u32 NumbersAt(bool snap) { return snap ? F::SNAP_NUMBERS : F::NUMBERS; }
u32 StringsAt(bool snap) { return snap ? F::SNAP_STRINGS : F::STRINGS; }

// Numbers are little-endian, and the caller must keep at + 3 inside the image. For example, bytes
// 01 00 00 80 read as 0x80000001, which the cast turns into -2147483647.
i32 ReadNumber(const std::vector<u8>& image, u32 at) {
  return static_cast<i32>(static_cast<u32>(image[at]) | static_cast<u32>(image[at + 1]) << 8 |
                          static_cast<u32>(image[at + 2]) << 16 |
                          static_cast<u32>(image[at + 3]) << 24);
}

// The inverse of ReadNumber, lowest byte first: -1 is written as FF FF FF FF, and 2 as 02 00 00
// 00.
void WriteNumber(std::vector<u8>& image, u32 at, i32 value) {
  const u32 v = static_cast<u32>(value);
  for (u32 i = 0; i < 4; ++i) image[at + i] = static_cast<u8>(v >> (8 * i));
}

// Two uppercase hex digits after "0x", so 10 becomes "0x0A"; the buffer of 8 holds those four
// characters and the terminator.
std::string Hex(u8 b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

// The bytes of a text field up to its first zero.
u32 TextLength(const std::vector<u8>& image, u32 at, u32 size) {
  u32 n = 0;
  while (n < size && image[at + n] != 0) ++n;
  return n;
}

// Gives the form LineReader::Quoted reads back, so the text round-trips. For example, the bytes
// 'A', 0x82, '"' come out as "A\x82\"". A zero byte never reaches here, because callers pass a
// length that stops at the first zero.
std::string Quote(const std::vector<u8>& image, u32 at, u32 length) {
  std::string out = "\"";
  for (u32 i = 0; i < length; ++i) {
    const u8 b = image[at + i];
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", b);
      out += text;
    }
  }
  return out + "\"";
}

// A text field's line and the bytes after its terminator that are not zero.
void TextField(std::ostringstream& out, const std::vector<u8>& image, const std::string& head,
               u32 at, u32 size) {
  const u32 length = TextLength(image, at, size);
  // An empty field writes no line, because the image being parsed starts all zero.
  if (length > 0) out << head << ' ' << Quote(image, at, length) << '\n';
  // Starts one past the terminator so the terminator itself is skipped. When the field has no
  // terminator (length == size), the loop does not run. A leftover byte is written at its offset
  // in the whole image, so it round-trips through a "byte" line.
  for (u32 i = length + 1; i < size; ++i) {
    if (image[at + i] != 0) out << "byte " << at + i << ' ' << Hex(image[at + i]) << '\n';
  }
}

// One line of the text, read word by word.
class LineReader {
 public:
  // Holds a reference to line, so the reader must not outlive the string it reads.
  explicit LineReader(const std::string& line) : line_(line) {}
  void SkipSpaces() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }
  // Skips spaces first, so spaces or tabs at the end of a line count as the end.
  bool AtEnd() {
    SkipSpaces();
    return pos_ >= line_.size();
  }
  // At the end of the line this returns an empty word; callers take an empty word as missing and
  // leave it out of their messages.
  std::string Word() {
    SkipSpaces();
    const size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') ++pos_;
    return line_.substr(start, pos_ - start);
  }
  // A quoted text; false with what is wrong.
  bool Quoted(std::vector<u8>* bytes, std::string* what) {
    SkipSpaces();
    if (pos_ >= line_.size() || line_[pos_] != '"') {
      *what = "the text must be in double quotes";
      return false;
    }
    // Steps over the opening quote; the loop then stops at the first unescaped quote.
    ++pos_;
    while (pos_ < line_.size() && line_[pos_] != '"') {
      const u8 c = static_cast<u8>(line_[pos_++]);
      if (c != '\\') {
        bytes->push_back(c);
        continue;
      }
      // A backslash at the very end stops the loop, and the closing-quote check below then reports
      // the line.
      if (pos_ >= line_.size()) break;
      const char e = line_[pos_++];
      if (e == '"' || e == '\\') {
        bytes->push_back(static_cast<u8>(e));
      } else if (e == 'x') {
        unsigned value = 0;
        const char* begin = line_.data() + pos_;
        // Never looks past the line's end. If fewer than two characters remain, the length test
        // rejects it. A non-hex digit makes from_chars stop early, so "\x4" at the end and "\xG1"
        // both fail.
        const char* end = begin + std::min<size_t>(2, line_.size() - pos_);
        const auto r = std::from_chars(begin, end, value, 16);
        if (r.ptr != end || end - begin != 2) {
          *what = "\\x needs two hex digits";
          return false;
        }
        pos_ += 2;
        // A zero inside the quotes would end the field when it is read back (TextLength stops
        // there), so the image and its text would no longer agree.
        if (value == 0) {
          *what = "a text cannot hold \\x00";
          return false;
        }
        bytes->push_back(static_cast<u8>(value));
      } else {
        *what = std::string("unknown escape \\") + e;
        return false;
      }
    }
    if (pos_ >= line_.size()) {
      *what = "the text has no closing quote";
      return false;
    }
    // Steps over the closing quote; anything after it is caught by ParseLine's AtEnd check.
    ++pos_;
    return true;
  }

 private:
  const std::string& line_;
  size_t pos_ = 0;
};

// A number is accepted only when the whole word is consumed and the value lies within [low, high].
// Base 16 needs a "0x" or "0X" prefix and at least one digit. For example, "0x1G" stops at G and
// fails, and a value too large for i64 fails through ec.
bool ParseInteger(const std::string& word, i64 low, i64 high, int base, i64* value) {
  if (word.empty()) return false;
  const char* begin = word.data();
  const char* end = begin + word.size();
  if (base == 16) {
    if (word.size() < 3 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) return false;
    begin += 2;
  }
  const auto r = std::from_chars(begin, end, *value, base);
  return r.ec == std::errc() && r.ptr == end && *value >= low && *value <= high;
}

// Parses one line that is not blank or a comment into image; false with what
// is wrong. seen holds the items already given.
bool ParseLine(const std::string& line, std::vector<u8>& image, std::set<std::string>& seen,
               std::string* what) {
  LineReader in(line);
  std::string word = in.Word();
  bool snap = false;
  // item becomes the key for the repeat check, with words added as they are read: "snap num 774"
  // or "byte 160". Id and version lines have just the one word as their key.
  std::string item = word;
  if (word == "snap") {
    snap = true;
    word = in.Word();
    item = "snap " + word;
    if (word != "bit" && word != "num" && word != "str") {
      *what = "'snap' must be followed by bit, num or str";
      return false;
    }
  }
  // Reads an index in 0..count-1 and adds it to item, so "bit 3" and "bit 4" are different items
  // but a second "bit 3" is a repeat.
  auto index = [&](i64 count, i64* value) {
    const std::string w = in.Word();
    if (!ParseInteger(w, 0, count - 1, 10, value)) {
      *what = "'" + item + "' needs an index from 0 to " + std::to_string(count - 1) +
              (w.empty() ? "" : ", not '" + w + "'");
      return false;
    }
    item += " " + w;
    return true;
  };
  // Copies the bytes to the start of the field and leaves the rest zero. A text exactly size bytes
  // long is allowed and leaves the field with no terminator.
  auto text = [&](u32 at, u32 size, const std::string& field) {
    std::vector<u8> bytes;
    if (!in.Quoted(&bytes, what)) return false;
    if (bytes.size() > size) {
      *what = field + " holds at most " + std::to_string(size) + " bytes, not " +
              std::to_string(bytes.size());
      return false;
    }
    for (size_t i = 0; i < bytes.size(); ++i) image[at + i] = bytes[i];
    return true;
  };

  i64 i = 0;
  if (word == "id") {
    if (!text(F::ID, FLAG_STORE_ID_SIZE, "the id")) return false;
  } else if (word == "version") {
    if (!text(F::VERSION, FLAG_STORE_VERSION_SIZE, "the version")) return false;
  } else if (word == "bit") {
    if (!index(FLAG_BIT_COUNT, &i)) return false;
    // Bit i is bit i % 8 of byte i / 8, ORed in. For example, bit 13 sets 0x20 in byte 1 of the
    // array.
    image[BitsAt(snap) + i / 8] |= static_cast<u8>(1u << (i % 8));
  } else if (word == "num") {
    if (!index(FLAG_NUM_COUNT, &i)) return false;
    const std::string w = in.Word();
    i64 value = 0;
    if (!ParseInteger(w, INT32_MIN, INT32_MAX, 10, &value)) {
      *what = "'" + item + "' needs a 32-bit signed value" + (w.empty() ? "" : ", not '" + w + "'");
      return false;
    }
    // Each number takes 4 bytes, so live number 16 starts 64 bytes into the number array.
    WriteNumber(image, NumbersAt(snap) + static_cast<u32>(i) * 4, static_cast<i32>(value));
  } else if (word == "str") {
    if (!index(FLAG_STR_COUNT, &i)) return false;
    if (!text(StringsAt(snap) + static_cast<u32>(i) * SLOT, SLOT, "a string slot")) return false;
  } else if (word == "byte") {
    // A "byte" line addresses the whole image (0 to SIZE-1) and replaces the byte whole. Bits ORed
    // in by an earlier line in that byte are lost, and a later "bit" line still ORs on top of it.
    if (!index(F::SIZE, &i)) return false;
    const std::string w = in.Word();
    i64 value = 0;
    if (!ParseInteger(w, 0, 0xFF, 16, &value)) {
      *what =
          "'" + item + "' needs a value from 0x00 to 0xFF" + (w.empty() ? "" : ", not '" + w + "'");
      return false;
    }
    image[i] = static_cast<u8>(value);
  } else {
    *what = "unknown item '" + word + "'";
    return false;
  }
  // The line must end after its item; this also catches a '#' written after an item.
  if (!in.AtEnd()) {
    *what = "more than '" + item + "' needs on the line";
    return false;
  }
  // The repeat check comes last, so only a line that parsed completely is recorded.
  if (!seen.insert(item).second) {
    *what = "a second '" + item + "'";
    return false;
  }
  return true;
}

}  // namespace

std::string StoreImageToText(const std::vector<u8>& image) {
  std::ostringstream out;
  // Only an image of exactly F::SIZE bytes is listed, since every offset below assumes that
  // layout.
  if (image.size() != F::SIZE) return out.str();
  TextField(out, image, "id", F::ID, FLAG_STORE_ID_SIZE);
  TextField(out, image, "version", F::VERSION, FLAG_STORE_VERSION_SIZE);
  for (const bool snap : {false, true}) {
    const u32 at = BitsAt(snap);
    for (i32 i = 0; i < FLAG_BIT_COUNT; ++i) {
      if (image[at + i / 8] >> (i % 8) & 1) out << (snap ? "snap bit " : "bit ") << i << '\n';
    }
    // The bytes from FLAG_BIT_COUNT / 8 up to BIT_BYTES lie past the bit array, so any non-zero
    // one is written as a raw byte line.
    for (u32 b = FLAG_BIT_COUNT / 8; b < F::BIT_BYTES; ++b) {
      if (image[at + b] != 0) out << "byte " << at + b << ' ' << Hex(image[at + b]) << '\n';
    }
  }
  for (const bool snap : {false, true}) {
    for (i32 i = 0; i < FLAG_NUM_COUNT; ++i) {
      const i32 value = ReadNumber(image, NumbersAt(snap) + static_cast<u32>(i) * 4);
      // Zero numbers are left out, because parsing starts from zeros.
      if (value != 0) out << (snap ? "snap num " : "num ") << i << ' ' << value << '\n';
    }
  }
  for (const bool snap : {false, true}) {
    for (i32 i = 0; i < FLAG_STR_COUNT; ++i) {
      TextField(out, image, (snap ? "snap str " : "str ") + std::to_string(i),
                StringsAt(snap) + static_cast<u32>(i) * SLOT, SLOT);
    }
  }
  return out.str();
}

bool StoreImageFromText(const std::string& text, const std::string& name, std::vector<u8>* image,
                        std::string* error) {
  // The image is built in a local buffer, so *image is untouched when a line fails.
  std::vector<u8> built(F::SIZE, 0);
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  // number counts every line read, blank and comment lines included, so the error matches the line
  // in an editor.
  for (int number = 1; std::getline(in, line); ++number) {
    // Drops a trailing carriage return, so files with Windows line endings parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // Only a '#' as the first non-blank character makes a comment line.
    if (first == std::string::npos || line[first] == '#') continue;
    std::string what;
    if (!ParseLine(line, built, seen, &what)) {
      *error = name + ":" + std::to_string(number) + ": " + what;
      return false;
    }
  }
  *image = std::move(built);
  return true;
}

std::vector<StoreField> SaveTimeFields() {
  // Gives fourteen fields: seven numbers, first live and then snapshot.
  std::vector<StoreField> fields;
  for (const bool snap : {false, true}) {
    for (const i32 n : {NUM_SAVE_YEAR, NUM_SAVE_MONTH, NUM_SAVE_DAY, NUM_SAVE_HOUR, NUM_SAVE_MINUTE,
                        NUM_PLAY_TIME, NUM_time_load}) {
      fields.push_back({snap, n});
    }
  }
  return fields;
}

namespace {

std::string Side(bool snap) { return snap ? "snapshot" : "live"; }

// The differences between two images, one line per field, in image order;
// the masked numbers are left out.
std::vector<std::string> Differences(const std::vector<u8>& expected, const std::vector<u8>& actual,
                                     const std::vector<StoreField>& masked) {
  std::vector<std::string> found;
  // Equal quoted forms mean equal bytes up to the same terminator, so any remaining difference
  // lies after it. Only the first such trailing byte is reported for the field.
  auto text = [&](const std::string& field, u32 at, u32 size) {
    bool same = true;
    for (u32 i = 0; i < size; ++i) same = same && expected[at + i] == actual[at + i];
    if (same) return;
    const u32 le = TextLength(expected, at, size), la = TextLength(actual, at, size);
    const std::string qe = Quote(expected, at, le), qa = Quote(actual, at, la);
    if (qe != qa) {
      found.push_back(field + ": expected " + qe + ", got " + qa);
      return;
    }
    for (u32 i = le + 1; i < size; ++i) {
      if (expected[at + i] != actual[at + i]) {
        found.push_back(field + ", byte " + std::to_string(at + i) + " after its end: expected " +
                        Hex(expected[at + i]) + ", got " + Hex(actual[at + i]));
        return;
      }
    }
  };
  // where names the region for the message, since these bytes belong to no item.
  auto byte = [&](u32 at, const std::string& where) {
    if (expected[at] != actual[at]) {
      found.push_back("byte " + std::to_string(at) + " (" + where + "): expected " +
                      Hex(expected[at]) + ", got " + Hex(actual[at]));
    }
  };

  text("id", F::ID, FLAG_STORE_ID_SIZE);
  text("version", F::VERSION, FLAG_STORE_VERSION_SIZE);
  for (const bool snap : {false, true}) {
    const u32 at = BitsAt(snap);
    for (i32 i = 0; i < FLAG_BIT_COUNT; ++i) {
      // Bits are compared one by one so a message can name the bit, not only its byte.
      const bool e = expected[at + i / 8] >> (i % 8) & 1, a = actual[at + i / 8] >> (i % 8) & 1;
      if (e != a) {
        found.push_back(Side(snap) + " bit " + std::to_string(i) + ": expected " +
                        (e ? "set" : "clear") + ", got " + (a ? "set" : "clear"));
      }
    }
    for (u32 b = FLAG_BIT_COUNT / 8; b < F::BIT_BYTES; ++b) {
      byte(at + b, "after the " + Side(snap) + " bits");
    }
  }
  for (const bool snap : {false, true}) {
    for (i32 i = 0; i < FLAG_NUM_COUNT; ++i) {
      bool skip = false;
      // A masked number is skipped whatever its value on either side; the mask is checked against
      // live or snapshot as well as the index.
      for (const StoreField& m : masked) skip = skip || (m.snapshot == snap && m.number == i);
      const u32 at = NumbersAt(snap) + static_cast<u32>(i) * 4;
      const i32 e = ReadNumber(expected, at), a = ReadNumber(actual, at);
      if (!skip && e != a) {
        found.push_back(Side(snap) + " number " + std::to_string(i) + ": expected " +
                        std::to_string(e) + ", got " + std::to_string(a));
      }
    }
  }
  for (const bool snap : {false, true}) {
    for (i32 i = 0; i < FLAG_STR_COUNT; ++i) {
      text(Side(snap) + " string " + std::to_string(i),
           StringsAt(snap) + static_cast<u32>(i) * SLOT, SLOT);
    }
  }
  return found;
}

bool ReadWhole(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Reads the file as binary so no byte is changed by text-mode translation.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Success is the stream's state after the flush, so a failed write is caught here.
  return static_cast<bool>(out.flush());
}

}  // namespace

void ExpectStoreFileMatches(const std::string& actualPath, const std::string& expectedTextPath,
                            const std::vector<StoreField>& masked) {
  namespace fs = std::filesystem;
  // The masks are checked before any use, because WriteNumber below has no bounds check.
  for (const StoreField& m : masked) {
    if (m.number < 0 || m.number >= FLAG_NUM_COUNT) {
      ADD_FAILURE() << "masked " << Side(m.snapshot) << " number " << m.number << " is outside 0-"
                    << FLAG_NUM_COUNT - 1;
      return;
    }
  }
  std::string read;
  if (!ReadWhole(actualPath, &read)) {
    ADD_FAILURE() << "cannot read the store file " << actualPath;
    return;
  }
  // The size is checked before Differences, which indexes every offset of the layout.
  if (read.size() != F::SIZE) {
    ADD_FAILURE() << "the store file " << actualPath << " is " << read.size() << " bytes, not the "
                  << F::SIZE << " of a flag store image";
    return;
  }
  std::vector<u8> actual(read.begin(), read.end());
  // The zeroed copy is only for the text written out; the comparison uses the actual image and
  // skips the masked numbers there instead.
  std::vector<u8> zeroed = actual;
  for (const StoreField& m : masked) {
    WriteNumber(zeroed, NumbersAt(m.snapshot) + static_cast<u32>(m.number) * 4, 0);
  }

  // Any value of UPDATE_GOLDEN rewrites the text. The text is then still read back and compared,
  // so the parse path runs too.
  if (std::getenv("UPDATE_GOLDEN")) {
    const fs::path path(expectedTextPath);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    if (!WriteWhole(expectedTextPath, StoreImageToText(zeroed))) {
      ADD_FAILURE() << "cannot write the expected store text " << expectedTextPath;
      return;
    }
  }
  std::string text;
  if (!ReadWhole(expectedTextPath, &text)) {
    ADD_FAILURE() << "no expected store text " << expectedTextPath
                  << " (run with UPDATE_GOLDEN=1 to write it from " << actualPath << ")";
    return;
  }
  std::vector<u8> expected;
  std::string error;
  if (!StoreImageFromText(text, expectedTextPath, &expected, &error)) {
    ADD_FAILURE() << error;
    return;
  }

  const std::vector<std::string> found = Differences(expected, actual, masked);
  if (found.empty()) return;
  // Uses the stem of the expected path: "golden/save01.txt" gives save01_actual.txt in the test's
  // temporary folder.
  const std::string textPath =
      ::testing::TempDir() + fs::path(expectedTextPath).stem().string() + "_actual.txt";
  const bool saved = WriteWhole(textPath, StoreImageToText(zeroed));
  std::ostringstream message;
  message << actualPath << " differs from " << expectedTextPath << " in " << found.size()
          << (found.size() == 1 ? " field" : " fields") << "; the first: " << found[0];
  // With 14 differences the message shows the first, nine "then" lines, and "and 4 more".
  constexpr size_t SHOWN = 10;
  for (size_t i = 1; i < found.size() && i < SHOWN; ++i) message << "\n  then " << found[i];
  if (found.size() > SHOWN) message << "\n  and " << found.size() - SHOWN << " more";
  message << "\nthe file as text is in " << (saved ? textPath : "(not written: " + textPath + ")");
  ADD_FAILURE() << message.str();
}
