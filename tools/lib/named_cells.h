#pragma once
// Pictures of the test data set drawn as named cells: each a rectangle
// filled with a colour of its own on the black colour key, so that a drawn
// frame shows which cell each quad took, and a test asks for a cell by name.

#include <span>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"

struct NamedCell {
  const char* name;
  i32 picture;  // which of the set's pictures holds it
  i32 x, y, w, h;
  u32 color;  // 0xRRGGBB, never black
};

// The cell of that name. A name not in the set is a mistake in the fixture:
// the program stops with a message naming the set (`what`) and the name.
const NamedCell& FindNamedCell(std::span<const NamedCell> cells, const char* name,
                               const char* what);

// Fills the cells that picture `picture` holds, in their order.
void FillNamedCells(Picture& pic, std::span<const NamedCell> cells, i32 picture);
