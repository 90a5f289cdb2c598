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

// Replaces the first head.size() bytes of an existing regular file and keeps
// the bytes after them, through a temporary file like ReplaceFileWhole. False
// when the file is missing or shorter than head.
bool ReplaceFileStart(const std::string& resolved, const std::vector<u8>& head);

// Reads the first size bytes of a regular file; the bytes after them are not
// read. False when the file is shorter.
bool ReadFileStart(const std::string& resolved, u32 size, std::vector<u8>* data);

// Reads count bytes at an offset of a regular file; false when they are not all there.
bool ReadFileAt(const std::string& resolved, u32 offset, u32 count, void* buffer);
