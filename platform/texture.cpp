// CTexture: pictures read through the game's file system, and blank textures
// that fonts draw into. Pictures are cached by name.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/draw_internal.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "platform/picture_header.h"
#include "platform/sjis.h"

namespace {

std::map<std::string, KitDraw::Texture*> g_byName;


// Names compare without regard to ASCII case or the kind of slash. The second
// byte of a double-byte character is kept as it is: it may look like a letter
// or a backslash.
std::string CacheKey(const char* name) {
  std::string key;
  for (const u8* p = reinterpret_cast<const u8*>(name); *p; ++p) {
    if (IsSjisLead(*p) && p[1]) {
      key.push_back(static_cast<char>(*p++));
      key.push_back(static_cast<char>(*p));
    } else if (*p == '/') {
      key.push_back('\\');
    } else if (*p >= 'A' && *p <= 'Z') {
      key.push_back(static_cast<char>(*p - 'A' + 'a'));
    } else {
      key.push_back(static_cast<char>(*p));
    }
  }
  return key;
}

bool EndsWithTga(const std::string& key) {
  return key.size() >= 4 && key.compare(key.size() - 4, 4, ".tga") == 0;
}

// Decodes a picture to ARGB; null when it is missing or cannot be read.
SDL_Surface* LoadPicture(const char* name, const std::string& key) {
  void* buffer = nullptr;
  u32 size = 0;
  if (!KitLoadFile(name, &buffer, &size) || !buffer || size == 0 || size > INT32_MAX) {
    std::free(buffer);
    return nullptr;
  }
  // The header is checked before decoding: a decoder makes the whole declared
  // picture before it reads the pixels. TGA has no magic number, so it is
  // named; the others are recognised.
  const char* why = nullptr;
  const char* type =
      KitDraw::DecodablePicture(static_cast<const u8*>(buffer), size, EndsWithTga(key), &why);
  if (!type) {
    std::free(buffer);
    SDL_Log("picture %s: %s", name, why);
    return nullptr;
  }
  SDL_Surface* decoded = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(buffer, static_cast<int>(size))) {
    decoded = IMG_LoadTyped_RW(rw, 1, type);
  }
  std::free(buffer);
  if (!decoded) {
    SDL_Log("picture %s: %s", name, SDL_GetError());
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return argb;
}

// Texels equal to the key become transparent black; fully transparent texels
// lose their colour too, so that no blend type lets them show.
void ApplyColorKey(SDL_Surface* s, u32 colorKey) {
  for (int y = 0; y < s->h; ++y) {
    u32* row = reinterpret_cast<u32*>(static_cast<u8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((colorKey != 0 && row[x] == colorKey) || (row[x] >> 24) == 0) row[x] = 0;
    }
  }
}

SDL_Surface* BlankPixels(i32 width, i32 height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

}  // namespace

namespace KitDraw {

SDL_Texture* Upload(Texture* texture) {
  Device& d = Dev();
  if (!texture->pixels || !DeviceReady()) return nullptr;
  if (!texture->gpu || texture->gpuGeneration != d.generation) {
    texture->gpu = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     texture->pixels->w, texture->pixels->h);
    texture->gpuGeneration = d.generation;
    texture->dirty = true;
    if (!texture->gpu) return nullptr;
    texture->scale = SDL_ScaleModeNearest;
    SDL_SetTextureScaleMode(texture->gpu, texture->scale);
  }
  if (texture->dirty) {
    SDL_UpdateTexture(texture->gpu, nullptr, texture->pixels->pixels, texture->pixels->pitch);
    texture->dirty = false;
  }
  return texture->gpu;
}

void SetScaleMode(Texture* texture, SDL_ScaleMode mode) {
  if (!texture->gpu || texture->scale == mode) return;
  // The renderer reads the mode when it runs its queue, not when a draw is
  // queued: what is queued with the old mode must go first.
  SDL_RenderFlush(Dev().renderer);
  SDL_SetTextureScaleMode(texture->gpu, mode);
  texture->scale = mode;
}

}  // namespace KitDraw

CTexture* CTexture::CreateFromFile(const char* name, i32 /*format*/, u32 colorKey,
                                   i32 /*mipLevels*/) {
  // Without a name there is nothing to load or share: a handle that draws nothing.
  if (!name || !*name) return new KitDraw::Texture;
  std::string key = CacheKey(name);
  if (auto it = g_byName.find(key); it != g_byName.end()) {
    ++it->second->refs;
    return it->second;
  }
  auto* texture = new KitDraw::Texture;
  texture->key = key;
  texture->pixels = LoadPicture(name, key);
  if (texture->pixels) ApplyColorKey(texture->pixels, colorKey);
  g_byName[key] = texture;
  return texture;
}

CTexture* CTexture::Create(i32 width, i32 height, i32 /*format*/, i32 /*flags*/) {
  auto* texture = new KitDraw::Texture;
  texture->pixels = BlankPixels(width, height);
  return texture;
}

void CTexture::Fill(CTexture* texture, u32 color) {
  if (!texture) return;
  KitDraw::Texture* t = KitDraw::AsTexture(texture);
  if (!t->pixels) return;
  SDL_FillRect(t->pixels, nullptr, color);
  t->dirty = true;
}

i32 CTexture::GetWidth(const CTexture* texture) {
  const KitDraw::Texture* t = KitDraw::AsTexture(texture);
  return t && t->pixels ? t->pixels->w : 0;
}

i32 CTexture::GetHeight(const CTexture* texture) {
  const KitDraw::Texture* t = KitDraw::AsTexture(texture);
  return t && t->pixels ? t->pixels->h : 0;
}

void CTexture::AddRef(CTexture* texture) {
  if (texture) ++KitDraw::AsTexture(texture)->refs;
}

void CTexture::Release(CTexture* texture) {
  if (!texture) return;
  KitDraw::Texture* t = KitDraw::AsTexture(texture);
  if (--t->refs > 0) return;
  if (!t->key.empty()) {
    auto it = g_byName.find(t->key);
    if (it != g_byName.end() && it->second == t) g_byName.erase(it);
  }
  KitDraw::Device& d = KitDraw::Dev();
  if (t->gpu && t->gpuGeneration == d.generation && d.renderer) SDL_DestroyTexture(t->gpu);
  if (t->pixels) SDL_FreeSurface(t->pixels);
  delete t;
}

namespace KitTesting {

bool ReadTexture(CTexture* texture, std::vector<u32>& argb) {
  argb.clear();
  if (!texture) return false;
  const SDL_Surface* s = KitDraw::AsTexture(texture)->pixels;
  if (!s) return false;
  argb.reserve(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    const u32* row = reinterpret_cast<const u32*>(static_cast<const u8*>(s->pixels) + y * s->pitch);
    argb.insert(argb.end(), row, row + s->w);
  }
  return true;
}

}  // namespace KitTesting
