#pragma once
// File names that come from data files (an area's own sounds, for one) are
// put below a folder of the game; this tells whether such a name stays there.
// The file system asks it of every name it looks up, so a name that fails it
// is a missing file to every reader.

// False for null or empty names, names that start at a root ('\' or '/'),
// carry a drive or stream colon, or have a ".." folder anywhere. Every '\'
// and '/' byte counts as a separator, also the second byte of a Shift-JIS
// pair, so a name the file system would split differently is refused rather
// than let through.
bool IsNameInsideGame(const char* name);
