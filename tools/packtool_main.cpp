// packtool: builds, lists and extracts the game's PACK archives.
//
//   packtool create OUT.bin [--lzss GLOB]... DIR
//   packtool list PACK
//   packtool extract PACK OUTDIR
//
// create packs every file under DIR, named by its path relative to DIR with
// '\' between folders; files whose relative path matches a --lzss glob (case
// ignored, '*' crosses folders) are stored LZSS-encoded. Only files the game
// loads whole may be encoded: streamed files (scripts, area, block, frame and
// motion files, tables, sounds, music) must stay plain.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/lib/pack_writer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: packtool create OUT.bin [--lzss GLOB]... DIR\n"
               "       packtool list PACK\n"
               "       packtool extract PACK OUTDIR\n");
  return 2;
}

int Create(int argc, char** argv) {
  if (argc < 2) return Usage();
  const char* out = argv[0];
  std::vector<std::string> globs;
  const char* dir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--lzss") == 0) {
      if (++i >= argc) return Usage();
      globs.push_back(argv[i]);
    } else if (!dir) {
      dir = argv[i];
    } else {
      return Usage();
    }
  }
  if (!dir) return Usage();

  std::vector<PackItem> items;
  std::string error;
  if (!CollectPackItems(dir, globs, &items, &error)) {
    std::fprintf(stderr, "packtool: %s\n", error.c_str());
    return 1;
  }
  if (!WritePack(out, items, &error)) {
    std::fprintf(stderr, "packtool: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %zu entries\n", out, items.size());
  return 0;
}

int List(const char* pack) {
  std::vector<PackListEntry> entries;
  std::string error;
  if (!ListPack(pack, &entries, &error)) {
    std::fprintf(stderr, "packtool: %s\n", error.c_str());
    return 1;
  }
  std::printf("%-10s %-10s %-10s %-16s %s\n", "offset", "size", "crc", "lzss", "name");
  for (const PackListEntry& e : entries) {
    char lzss[32] = "-";
    if (e.lzss) std::snprintf(lzss, sizeof lzss, "%u", e.decodedSize);
    std::printf("%-10u %-10u 0x%08X %-16s %s%s\n", e.offset, e.size, e.crc, lzss, e.name.c_str(),
                e.inRange ? "" : "  (data past the end of the file)");
  }
  return 0;
}

int Extract(const char* pack, const char* outDir) {
  std::vector<std::string> written;
  std::string error;
  bool ok = ExtractPack(pack, outDir, &written, &error);
  for (const std::string& path : written) std::printf("%s\n", path.c_str());
  if (!ok) {
    std::fprintf(stderr, "packtool: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if (command == "create") return Create(argc - 2, argv + 2);
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "extract" && argc == 4) return Extract(argv[2], argv[3]);
  return Usage();
}
