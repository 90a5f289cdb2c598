#pragma once
// Disk access for the files the game writes (save files, system.dat). Paths
// are given as the game writes them: relative to the game directory, '\'
// between folders, existing folders and files found whatever their letter
// case. No folder is ever created.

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

// Reads a regular file of exactly size bytes; false for any other size.
bool ReadFileOfSize(const std::string& resolved, u32 size, std::vector<u8>* data);

// Reads count bytes at an offset of a regular file; false when they are not all there.
bool ReadFileAt(const std::string& resolved, u32 offset, u32 count, void* buffer);
