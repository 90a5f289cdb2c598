#pragma once
// Loose files are found whatever the letter case of their names. A name that
// is not on disk as written is looked up in the folder's listing: a folder is
// listed once and its names kept, case-folded, until its modification time
// changes, so a folder of many files costs one listing, not one per lookup,
// and a file added while the game runs is still found.

#include <string>

#include "platform/kit_types.h"

// The entry of a folder that matches a name: exactly if there is one, else
// whatever its letter case (the first such entry in byte order, so the
// choice does not depend on the order the folder lists them). "." and ".."
// match only as they are written. Letter case is folded on ASCII letters
// only; Shift-JIS pairs compare exactly.
bool FindInFolder(const std::string& folder, const std::string& name, std::string* found);

// Drops every kept listing.
void ForgetFolderListings();

// How many times a folder has been listed since the program started.
u64 FolderListingsForTesting();
