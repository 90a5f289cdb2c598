#pragma once
// Disk access for the files the game writes (save files, system.dat). Paths
// are given as the game writes them: relative to the game directory, '\'
// between folders, existing folders and files found whatever their letter
// case. No folder is ever created.

#include <functional>
#include <string>
#include <vector>

#include "platform/kit_types.h"

// The file on disk a path names, or empty when it does not exist.
std::string ResolveExistingGameFile(const char* path);

// Where a path is to be written: the existing file whatever its letter case,
// else the name as given inside its existing folder. Empty when the folder
// does not exist.
std::string ResolveGameFileForWriting(const char* path);

// Replaces the file at a resolved path with data: written to a temporary
// file in the same folder, flushed to disk, then renamed over the old file,
// so any failure leaves the old file whole. An existing file keeps its
// permissions; one that may not be written is refused, as it would be if it
// were rewritten in place.
bool ReplaceFileWhole(const std::string& resolved, const std::vector<u8>& data);

// A run of bytes inside a file.
struct FileSpan {
  u32 offset = 0;
  u32 count = 0;
};

// Edits an existing regular file where its bytes lie, copying nothing else:
// the spans' current bytes are read one after the other into a buffer, edit
// changes them there and each span is written back over itself with one
// write, so every later read sees the edit. Then the file's data is synced to
// disk, at once or, while a FileSyncBatch lives, when the batch ends. The file
// keeps its length, and bytes it already has need no new room, so a long file
// costs no more than a short one. False, with nothing written, when the file
// is missing, is not a regular file, may not be written, is shorter than
// minSize or than a span's end, or a span would pass the process's file-size
// limit; false also when a read, a write or an immediate sync fails.
bool EditFileInPlace(const std::string& resolved, u32 minSize, const std::vector<FileSpan>& spans,
                     const std::function<void(u8* bytes)>& edit);

// While one lives, the files EditFileInPlace writes are kept open and each is
// synced once when the last batch ends, however many edits it took: a step of
// an event script that writes several settings waits for the disk once. A
// sync that fails then has nobody to tell; the edits are written and later
// reads see them. Whole-file replacements sync as they go, batch or not.
class FileSyncBatch {
 public:
  FileSyncBatch();
  ~FileSyncBatch();
  FileSyncBatch(const FileSyncBatch&) = delete;
  FileSyncBatch& operator=(const FileSyncBatch&) = delete;
};

// Called with the descriptor in place of every sync of a written file or of
// its folder, its result taken as the sync's; null: the disk's own sync.
// Tests count syncs with it, or stand in for a slow disk whatever the real
// one is doing.
void SetFileSyncHookForTesting(bool (*hook)(int fd));

// Reads the first size bytes of a regular file; the bytes after them are not
// read. False when the file is shorter.
bool ReadFileStart(const std::string& resolved, u32 size, std::vector<u8>* data);

// Reads count bytes at an offset of a regular file; false when they are not all there.
bool ReadFileAt(const std::string& resolved, u32 offset, u32 count, void* buffer);
