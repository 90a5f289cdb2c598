// PNG reading and writing of plain ARGB pixel arrays, for the tests' golden
// frames.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/kit_testing.h"
#include "platform/picture_header.h"

namespace KitTesting {

// Copies argb row by row into a 32-bit ARGB8888 surface and writes it as PNG; false when the
// vector's length is not width*height or an SDL step fails.
bool SavePng(const char* path, const std::vector<u32>& argb, i32 width, i32 height) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) {
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (i32 y = 0; y < height; ++y) {
    // A surface row may be padded past width*4 bytes (its pitch), so each row is copied on its
    // own.
    std::memcpy(static_cast<u8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                argb.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
  }
  const bool ok = IMG_SavePNG(s, path) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool LoadPng(const char* path, std::vector<u32>& argb, i32* width, i32* height) {
  // The header is checked before the decoder makes the declared picture.
  size_t size = 0;
  void* bytes = SDL_LoadFile(path, &size);
  if (!bytes) return false;
  const char* why = nullptr;
  // With false, TGA is never tried, and a picture declaring a side over 4096 is refused before any
  // decoding.
  const char* type = KitDraw::DecodablePicture(static_cast<const u8*>(bytes), size, false, &why);
  SDL_Surface* loaded = nullptr;
  // SDL_RWFromConstMem takes an int length, so larger files are refused.
  if (type && std::strcmp(type, "PNG") == 0 && size <= INT32_MAX) {
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size))) {
      // The 1 closes rw after loading; bytes must outlive this call because rw reads from it.
      loaded = IMG_LoadTyped_RW(rw, 1, type);
    }
  }
  SDL_free(bytes);
  if (!loaded) return false;
  // Converting gives the ARGB8888 layout SavePng writes, so saved frames load back as the same
  // words; argb is untouched on any false return.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  argb.resize(static_cast<size_t>(s->w) * s->h);
  for (i32 y = 0; y < s->h; ++y) {
    std::memcpy(argb.data() + static_cast<size_t>(y) * s->w,
                static_cast<const u8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  }
  *width = s->w;
  *height = s->h;
  SDL_FreeSurface(s);
  return true;
}

}  // namespace KitTesting
