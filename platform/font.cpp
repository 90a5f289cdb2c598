// CFont: Shift-JIS text drawn into a texture with the kit's Japanese Gothic
// font, every character in a fixed cell: half-width characters size/2 pixels
// wide, full-width ones size, whatever the font's own advance.

#include <SDL.h>
#include <SDL_ttf.h>
#include <iconv.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_internal.h"
#include "platform/font_file.h"
#include "platform/kit3d.h"
#include "platform/sjis.h"

namespace {

struct Font : CFont {
  i32 refs = 1;
  i32 size = 0;
  TTF_Font* ttf = nullptr;  // shared, owned by the cache; null: draws nothing
  CTexture* target = nullptr;
};

// The font file opened once for each size and style and kept open until the
// program exits: scripts change the size page after page, and opening the
// file again each time costs far more than drawing the page. Sizes come from
// a few fixed values and from scripts that keep them small, so the cache
// stays small. A size that cannot be opened is remembered as null too.
using FontKey = std::pair<i32, bool>;  // size, bold
std::map<FontKey, TTF_Font*>* g_opened = nullptr;

void CloseOpenedFonts() {
  if (!g_opened) return;
  for (auto& [key, ttf] : *g_opened) {
    if (ttf) TTF_CloseFont(ttf);
  }
  delete g_opened;
  g_opened = nullptr;
  TTF_Quit();
}

TTF_Font* OpenedFont(i32 size, bool bold) {
  if (!g_opened) {
    if (TTF_Init() != 0) {
      SDL_Log("fonts: %s", TTF_GetError());
      return nullptr;
    }
    g_opened = new std::map<FontKey, TTF_Font*>;
    std::atexit(CloseOpenedFonts);
  }
  const FontKey key{size, bold};
  if (auto it = g_opened->find(key); it != g_opened->end()) return it->second;
  const std::string& path = KitDraw::GothicFontPath();
  TTF_Font* ttf = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (!ttf && !path.empty()) SDL_Log("font %s: %s", path.c_str(), TTF_GetError());
  if (ttf && bold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  (*g_opened)[key] = ttf;
  return ttf;
}

Font* AsFont(CFont* f) { return static_cast<Font*>(f); }
const Font* AsFont(const CFont* f) { return static_cast<const Font*>(f); }

Font* g_current = nullptr;  // between Begin and End


// One Shift-JIS character to its code point; 0 when it does not convert.
u32 CodePoint(iconv_t cd, const char* bytes, size_t length) {
  u32 out = 0;
  char* in = const_cast<char*>(bytes);
  char* outp = reinterpret_cast<char*>(&out);
  size_t outLeft = sizeof out;
  if (iconv(cd, &in, &length, &outp, &outLeft) == static_cast<size_t>(-1) || outLeft != 0) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return 0;
  }
  return out;
}

// Lays a glyph over the texture's pixels: its coverage is the alpha and the
// colour its own, composited over what is already there; clipped at the
// texture's edges.
void Composite(SDL_Surface* dst, const SDL_Surface* glyph, int x0, int y0) {
  for (int gy = 0; gy < glyph->h; ++gy) {
    int y = y0 + gy;
    if (y < 0 || y >= dst->h) continue;
    const u32* src =
        reinterpret_cast<const u32*>(static_cast<const u8*>(glyph->pixels) + gy * glyph->pitch);
    u32* row = reinterpret_cast<u32*>(static_cast<u8*>(dst->pixels) + y * dst->pitch);
    for (int gx = 0; gx < glyph->w; ++gx) {
      int x = x0 + gx;
      if (x < 0 || x >= dst->w) continue;
      u32 s = src[gx];
      u32 sa = s >> 24;
      if (sa == 0) continue;
      u32 d = row[x];
      u32 da = d >> 24;
      if (sa == 255 || da == 0) {
        row[x] = s;
        continue;
      }
      // Straight (not premultiplied) alpha "over".
      u32 keep = da * (255 - sa) / 255;
      u32 a = sa + keep;
      u32 out = a << 24;
      for (int shift = 0; shift <= 16; shift += 8) {
        u32 sc = (s >> shift) & 0xFF;
        u32 dc = (d >> shift) & 0xFF;
        out |= ((sc * sa + dc * keep + a / 2) / a) << shift;
      }
      row[x] = out;
    }
  }
}

void DrawGlyph(Font* font, SDL_Surface* target, u32 codePoint, int cellX, int cellWidth, int y,
               SDL_Color color) {
  SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font->ttf, codePoint, color);
  if (!glyph) return;
  SDL_Surface* argb = glyph->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyph
                          : SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) {
    // Centred in its cell: the same as left-aligned for a font whose advance
    // is the cell, and tidy for one whose advance is not.
    Composite(target, argb, cellX + (cellWidth - argb->w) / 2, y);
    if (argb != glyph) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(glyph);
}

}  // namespace

CFont* CFont::Create(const char* /*face*/, i32 size, i32 weight, i32 /*flags*/) {
  auto* font = new Font;
  font->size = size;
  if (size > 0) font->ttf = OpenedFont(size, weight >= 600);
  return font;
}

// The font holds a reference to its target while it points at it.
void CFont::SetTarget(CFont* font, CTexture* target) {
  if (!font) return;
  Font* f = AsFont(font);
  if (f->target == target) return;
  if (target) CTexture::AddRef(target);
  if (f->target) CTexture::Release(f->target);
  f->target = target;
}

bool CFont::Begin(CFont* font, i32 /*mode*/) {
  g_current = nullptr;
  if (!font) return false;
  Font* f = AsFont(font);
  if (!f->ttf || !f->target) return false;
  g_current = f;
  return true;
}

void CFont::DrawText(i32 x, i32 y, u32 color, const char* format, ...) {
  Font* f = g_current;
  if (!f || !format) return;
  KitDraw::Texture* target = KitDraw::AsTexture(f->target);
  if (!target->pixels) return;

  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);

  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  // The colour's own alpha is not used: the glyph's coverage is the alpha.
  const SDL_Color rgb{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                      static_cast<Uint8>(color), 255};
  const int half = f->size / 2;
  int cellX = x;
  for (const char* p = text.data(); *p;) {
    const u8 lead = static_cast<u8>(*p);
    const bool wide = IsSjisLead(lead) && p[1] != '\0';
    const size_t bytes = wide ? 2 : 1;
    const int cellWidth = wide ? f->size : half;
    // Spaces and control characters take their cell and draw nothing.
    if (wide || lead > 0x20) {
      u32 cp = CodePoint(cd, p, bytes);
      if (cp != 0 && cp != 0x3000) DrawGlyph(f, target->pixels, cp, cellX, cellWidth, y, rgb);
    }
    cellX += cellWidth;
    p += bytes;
  }
  iconv_close(cd);
  target->dirty = true;
}

void CFont::End() { g_current = nullptr; }

i32 CFont::GetSize(const CFont* font) { return font ? AsFont(font)->size : 0; }

void CFont::AddRef(CFont* font) {
  if (font) ++AsFont(font)->refs;
}

void CFont::Release(CFont* font) {
  if (!font) return;
  Font* f = AsFont(font);
  if (--f->refs > 0) return;
  if (g_current == f) g_current = nullptr;
  if (f->target) CTexture::Release(f->target);
  delete f;
}
