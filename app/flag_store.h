#pragma once
// The flag store: every piece of game state that outlives a frame of field
// play, as bit flags, signed numbers and short strings, each kept twice (live
// and the snapshot that is the restart point). Save files and system.dat are
// images of the whole store.

#include <vector>

#include "platform/kit_types.h"

// The one store of the game: its sizes, id and version.
constexpr i32 FLAG_BIT_COUNT = 1024;
constexpr i32 FLAG_NUM_COUNT = 1024;
constexpr i32 FLAG_STR_COUNT = 32;
constexpr i32 FLAG_STR_LENGTH = 23;  // bytes of text; a slot has one more for the terminator
constexpr const char* FLAG_STORE_ID = "YULMERA_02";
constexpr const char* GAME_VERSION_TEXT = "0.04";  // also the tail of the window title

constexpr u32 FLAG_STORE_ID_SIZE = 16;
constexpr u32 FLAG_STORE_VERSION_SIZE = 16;

// The file image of the game's store. Integers are little-endian; there is
// no checksum. In general live bit i is bit i mod 8 of the byte at
// BITS + i / 8, and live number i is at 32 + 2 x bitBytes + 4 i.
namespace FlagStoreFile {
constexpr u32 ID = 0;
constexpr u32 VERSION = 16;
constexpr u32 BITS = 32;
constexpr u32 BIT_BYTES = FLAG_BIT_COUNT / 8 + 1;  // 129: one byte more than the bits need
constexpr u32 SNAP_BITS = BITS + BIT_BYTES;        // 161
constexpr u32 NUMBERS = SNAP_BITS + BIT_BYTES;     // 290
constexpr u32 NUM_BYTES = FLAG_NUM_COUNT * 4;
constexpr u32 SNAP_NUMBERS = NUMBERS + NUM_BYTES;  // 4386
constexpr u32 STRINGS = SNAP_NUMBERS + NUM_BYTES;  // 8482
constexpr u32 STR_BYTES = FLAG_STR_COUNT * (FLAG_STR_LENGTH + 1);
constexpr u32 SNAP_STRINGS = STRINGS + STR_BYTES;  // 9250
constexpr u32 SIZE = SNAP_STRINGS + STR_BYTES;     // 10018
}  // namespace FlagStoreFile

class CFlagStore {
 public:
  // A count or string length of 0 or less leaves that kind's arrays null and
  // its sizes 0. The id and version are copied into 16 zero-padded bytes.
  CFlagStore(i32 bitCount, i32 numCount, i32 strCount, i32 strLength, const char* id,
             const char* version);
  ~CFlagStore();
  CFlagStore(const CFlagStore&) = delete;
  CFlagStore& operator=(const CFlagStore&) = delete;

  void ClearLive();  // zero-fills the live arrays; the snapshot stays

  // Indices outside the arrays are ignored by the setters; the getters give
  // true (negative) or false for bits, 0 for numbers and a fixed error text
  // for strings.
  void SetBit(i32 index, bool on);
  void SetNum(i32 index, i32 value);
  void AddNum(i32 index, i32 delta);  // stops at the i32 limits
  // Copies at most strStride - 1 bytes, never splitting a double-byte character.
  void SetStr(i32 index, const char* text);
  bool GetBit(i32 index) const;
  i32 GetNum(i32 index) const;
  const char* GetStr(i32 index) const;

  void SaveSnapshot();     // live -> snapshot
  void RestoreSnapshot();  // snapshot -> live

  // Paths are given as the game writes them: relative to the game directory,
  // '\' between folders, existing folders and files matched whatever their
  // letter case. Folders are never created.
  //
  // Writes the whole image through a temporary file in the same folder that
  // replaces the file, so a failed write leaves the previous file as it was.
  bool SaveFile(const char* path) const;
  // A file holds an image when it is at least the image's size: its first
  // ImageSize() bytes are the image and any bytes after them are left alone.
  // A shorter file is no image.
  //
  // Reads the six arrays from an image; the id and version are not compared.
  // Any other file changes nothing.
  bool LoadFile(const char* path);
  // An image that begins with the store's id.
  bool IsValidFile(const char* path) const;
  // Change one live value in an image; false for a bad index, a missing or
  // short file or a failed write. SetNumInFile and AddNumInFile also stamp
  // the store's id and version. Only those bytes are written, over the file
  // where they lie, so an edit costs the same whatever the file's length and
  // the file keeps its length.
  bool SetBitInFile(const char* path, i32 index, bool on) const;
  bool SetNumInFile(const char* path, i32 index, i32 value) const;
  bool AddNumInFile(const char* path, i32 index, i32 delta) const;
  // One live value of an image: a bad index gives what GetBit and GetNum give;
  // a file that cannot be read (or is too short to hold the value) gives false
  // and -1.
  bool GetBitFromFile(const char* path, i32 index) const;
  i32 GetNumFromFile(const char* path, i32 index) const;

  // The image: id, version, bits, numbers and strings, each live then
  // snapshot (null arrays take no room).
  u32 ImageSize() const;
  std::vector<u8> BuildImage() const;
  // The same tests on the bytes of a file already read: IsValidFile's and
  // GetNumFromFile's answers for a file holding exactly these bytes.
  bool IsValidImage(const std::vector<u8>& file) const;
  i32 GetNumFromImage(const std::vector<u8>& file, i32 index) const;

  // Fields in the order the store has always kept them.
  char id[FLAG_STORE_ID_SIZE] = {};
  char version[FLAG_STORE_VERSION_SIZE] = {};
  u8* bits = nullptr;
  i32* numbers = nullptr;
  char* strings = nullptr;
  u8* snapBits = nullptr;
  i32* snapNumbers = nullptr;
  char* snapStrings = nullptr;
  u32 bitBytes = 0;  // bitCount / 8 + 1
  u32 numBytes = 0;  // numCount x 4
  u32 strBytes = 0;  // strStride x strCount
  i32 bitCount = 0;
  i32 numCount = 0;
  i32 strStride = 0;  // maximum string length + 1
  i32 strCount = 0;

 private:
  // Fills the six arrays from an image of ImageSize() bytes.
  void ApplyImage(const u8* image);
  // Where live number index lies in the image.
  u32 NumberOffset(i32 index) const;
  // Stamps the store's id and version over an image file's and gives live
  // number index the value change(old value) returns.
  template <typename Change>
  bool EditNumInFile(const char* path, i32 index, Change change) const;
};

// The game's store, built before the program starts by InitFlagStore and
// destroyed at exit by ExitFlagStore.
extern CFlagStore* GameFlags;
void InitFlagStore();
void ExitFlagStore();
