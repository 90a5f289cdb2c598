#pragma once
// The game's flag store image (save files, system.dat) as readable text, and
// the check of a store file a test wrote against such a text.
//
// The text lists only what is not zero, one item a line, in image order:
//
//   id "YULMERA_02"          the id up to its first zero byte
//   version "0.04"
//   bit 32                   live bit 32 is set
//   snap bit 32              snapshot bit 32 is set
//   num 16 2                 live number 16 (signed decimal)
//   snap num 774 -5
//   str 3 "Ann\x82\xA0"      live string 3 up to its first zero byte
//   snap str 0 "x"
//   byte 160 0x80            any other byte that is not zero: the unused
//                            byte after each bit array, and bytes after the
//                            terminator of the id, version or a string
//
// Quoted text shows printable ASCII as itself, '"' and '\' as \" and \\, and
// every other byte as \xHH. Blank lines and lines starting with '#' are
// skipped. Any image of the store's size reads back exactly from its text.

#include <string>
#include <vector>

#include "platform/kit_types.h"

// An image of another size than FlagStoreFile::SIZE gives an empty text.
std::string StoreImageToText(const std::vector<u8>& image);
// Reads a text into an image of FlagStoreFile::SIZE bytes. On a bad line
// nothing is stored and error is "name:line: what".
bool StoreImageFromText(const std::string& text, const std::string& name, std::vector<u8>* image,
                        std::string* error);

// A number of the store left out of a comparison.
struct StoreField {
  bool snapshot = false;
  i32 number = 0;
};
// The save's date and time, the seconds played and the time() stamp of the
// play-time count, live and snapshot: what differs from run to run.
std::vector<StoreField> SaveTimeFields();

// Compares the store file at actualPath byte by byte with the image listed in
// the text at expectedTextPath, the masked numbers left out. A failure names
// the first differing field ("live number 16: expected 2, got 3") and the
// number of fields that differ, and writes the actual file as text to the
// test's temporary folder. With UPDATE_GOLDEN set in the environment the text
// is written first from the actual file, its masked numbers zeroed.
void ExpectStoreFileMatches(const std::string& actualPath, const std::string& expectedTextPath,
                            const std::vector<StoreField>& masked);
