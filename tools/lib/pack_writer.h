#pragma once
// The pack tool's library: builds PACK archives, lists them and extracts them
// through the game's own reader.

#include <string>
#include <vector>

#include "platform/kit_types.h"

// One file going into a pack. The name is the game's name for it
// ("event\x.dat"); it is stored normalised.
struct PackItem {
  std::string name;
  std::vector<u8> data;
  bool compress = false;  // store LZSS-encoded (only for files loaded whole)
};

// The pack image of the items, in their order: header, directory, then each
// entry's data. Fails with a message naming both names when two names have
// the same CRC, and on an empty name, a name of more than 63 bytes once
// normalised, a file or its stored data larger than the game loads
// (FS_MAX_DATA_SIZE) or an image past 4 GiB.
bool BuildPack(const std::vector<PackItem>& items, std::vector<u8>* image, std::string* error);
bool WritePack(const char* path, const std::vector<PackItem>& items, std::string* error);

// The items for a pack of every regular file under dir, in byte order of
// their paths, named by the path relative to dir with '\' between folders;
// those whose relative path matches one of lzssGlobs (case ignored, '*'
// crosses folders) are to be stored LZSS-encoded. Fails naming the file when
// one is larger than the game loads, decided from its size before it is read,
// or cannot be read.
bool CollectPackItems(const char* dir, const std::vector<std::string>& lzssGlobs,
                      std::vector<PackItem>* items, std::string* error);

// What the directory of a pack says about one entry.
struct PackListEntry {
  std::string name;  // bytes 0-63 up to the first zero; empty from other writers
  u32 crc = 0;
  u32 value = 0;  // bytes 68-71
  u32 offset = 0;
  u32 size = 0;          // stored size
  bool lzss = false;     // the data begins with "LZSS"
  u32 decodedSize = 0;   // for LZSS data, the size in its header
  bool inRange = false;  // the data lies inside the file
};
bool ListPack(const char* path, std::vector<PackListEntry>* entries, std::string* error);

// Writes every named entry of the pack under outDir (folders from the '\' in
// the names), decoded as the game loads it. Names that would leave outDir
// ("..", absolute) are refused. The files written go to written when given.
bool ExtractPack(const char* packPath, const char* outDir, std::vector<std::string>* written,
                 std::string* error);
