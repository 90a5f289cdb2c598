#pragma once
// The game's file system: every data file is looked for under up to 16 slots,
// each a loose folder and a PACK archive in the game directory, then beside
// the executable. Whole-file loads decode LZSS; streams give the stored bytes.

#include <ctime>
#include <string>

struct stat;

#include "platform/kit_types.h"

constexpr i32 PACK_SLOT_COUNT = 16;
constexpr u32 FS_PATH_SIZE = 260;

// The largest data file the file system reads or opens: a loose file, a pack
// entry's stored data and what an LZSS file decodes to. A loose file or pack
// entry past it is missing, decided from its size before anything is read;
// an LZSS file that would decode past it fails to load. A few times the
// largest picture the picture check accepts (4096 x 4096 x 4 bytes), so no
// real data file comes near it, and a hostile one costs no more than this.
constexpr u32 FS_MAX_DATA_SIZE = u32{256} << 20;

// The pack format: "PACK", i32 entry count, then 80-byte entries.
constexpr u32 PACK_HEADER_SIZE = 8;
constexpr u32 PACK_ENTRY_SIZE = 80;
constexpr u32 PACK_ENTRY_NAME_SIZE = 64;  // bytes 0-63: free for the writer (it keeps the name)
constexpr u32 PACK_ENTRY_CRC = 64;
constexpr u32 PACK_ENTRY_VALUE = 68;  // not interpreted
constexpr u32 PACK_ENTRY_OFFSET = 72;
constexpr u32 PACK_ENTRY_SIZE_FIELD = 76;

// One registered slot; the directory carries a trailing '\' when not empty,
// and an empty slot has both strings empty.
struct PackSlot {
  char directory[FS_PATH_SIZE];
  char packPath[FS_PATH_SIZE];
};

// An open stream: a loose file or one entry of a pack. Owned by the caller
// until CFileSystem::CloseFile.
struct FileRecord {
  int file = -1;   // the open loose file or pack file; -1 none
  u32 inPack = 0;  // 0 loose file, 1 pack entry
  u32 start = 0;   // offset of the data in the file (0 for a loose file)
  u32 size = 0;    // size of the data
  // The times captured at open and put back at close (the creation time has
  // no settable counterpart here).
  timespec lastAccess{};
  timespec lastWrite{};
  bool timesKnown = false;
  std::string path;  // the loose file found on disk, or the pack file
};

// Opens a file on disk only when it is a regular file: a pipe, a device or a
// folder in its place is refused at once, never waited on. -1 when refused or
// missing; st receives the open file's status.
int OpenRegularFile(const char* path, bool readOnly, struct stat* st);

// The CRC-32 of zlib (reflected, polynomial 0xEDB88320, initial value and final
// complement 0xFFFFFFFF).
u32 Crc32(const void* data, std::size_t size);

// A lead byte as pack names read them (0x81-0x9F, 0xE0-0xFE: a little wider
// than CP932, as the pack format has always taken it).
inline bool IsPackNameLead(u8 c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFE); }

// Pack entry names: Shift-JIS pairs copied as they are, 'a'-'z' upper-cased,
// '/' turned into '\'. "se/01.wav" becomes "SE\01.WAV".
std::string NormalizePackName(const char* source);

// The CRC a pack entry carries for a name (of its normalised form).
u32 PackNameCrc(const char* name);

class CFileSystem {
 public:
  // Fills a slot (0..15). False, and nothing changes, for a bad slot or a
  // path that does not fit.
  static bool RegisterPack(i32 slot, const char* directory, const char* packPath);
  // The sub-folder between a slot's directory and the name; null or "" clears it.
  static bool SetRootDirectory(const char* path);
  static const PackSlot& GetSlot(i32 slot);  // slot must be 0..15
  static const char* GetRootDirectory();
  // Empties every slot and the root directory.
  static void Reset();

  // The three lookups take names as data gives them: a name that would leave
  // the game's folders (IsNameInsideGame) is missing, whatever lies there.
  //
  // The whole file, LZSS-decoded, in a buffer from std::malloc the caller
  // frees with std::free. Fits the kit's loader hook as it stands.
  static bool LoadFile(const char* name, void** buffer, u32* size);
  // Existence test in lookup order. outPath (FS_PATH_SIZE bytes, may be null)
  // gets the loose candidate as composed (slot directory + root + name), or
  // root + name for a pack hit.
  static bool FindFile(char* outPath, const char* name);
  // A stream over the first match in lookup order; null when nothing matches.
  static FileRecord* OpenFile(const char* name, bool readOnly);
  static u32 GetFileSize(FileRecord* record);
  // Reads up to count bytes, never past the end of the data; returns the
  // number of bytes read.
  static u32 ReadFile(FileRecord* record, u32 count, void* buffer);
  // Origins: 0 current position, 1 start of the data, 2 end of the data. A
  // target outside the data fails and leaves the position.
  static bool SeekFile(FileRecord* record, i32 offset, i32 origin);
  static void CloseFile(FileRecord* record);

  // One candidate each. A null buffer makes the reads existence tests; the
  // buffers they fill come from std::malloc.
  static bool ReadLooseFile(const char* path, void** buffer, u32* size);
  static bool ReadPackedFile(const char* name, const char* packPath, void** buffer, u32* size);
  static FileRecord* OpenLooseFile(const char* path, bool readOnly);
  static FileRecord* OpenPackedFile(const char* name, const char* packPath, bool readOnly);
  // Searches the directory of an open pack for a normalised name; the first
  // entry with its CRC wins. An entry whose data lies outside the file or is
  // larger than FS_MAX_DATA_SIZE, a directory that runs past the end or a
  // missing magic: not found.
  static bool FindPackEntry(int pack, const char* normalisedName, u32* offset, u32* size,
                            u32* value);
  // Replaces an LZSS buffer by its decoded data; anything else stays as it is.
  // On a decoding failure, a decoded size past FS_MAX_DATA_SIZE among them,
  // the buffer is freed, nulled and the size set to 0.
  static bool DecodeIfCompressed(void** buffer, u32* size);

  // The path a name resolves to on disk: relative names start in the game
  // directory, '\' separates folders, and each folder and the file itself are
  // found whatever their letter case. Empty when nothing matches. A name not
  // on disk as written is looked up in the folder's kept listing
  // (app/folder_listing.h).
  static std::string ResolveLoosePath(const char* path);
};
