/*
 * Finds a cell by exact name with a linear scan, stopping the program with a message when no name
 * matches, and fills every cell that belongs to one picture.
 */
#include "tools/lib/named_cells.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const NamedCell& FindNamedCell(std::span<const NamedCell> cells, const char* name,
                               const char* what) {
  for (const NamedCell& c : cells) {
    if (std::strcmp(c.name, name) == 0) return c;
  }
  std::fprintf(stderr, "no %s cell %s\n", what, name);
  std::abort();
}

void FillNamedCells(Picture& pic, std::span<const NamedCell> cells, i32 picture) {
  for (const NamedCell& c : cells) {
    if (c.picture == picture) pic.Fill(c.x, c.y, c.w, c.h, c.color);
  }
}
