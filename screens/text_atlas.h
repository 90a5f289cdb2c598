#pragma once
// Window text: drawn with CFont into 256x256 textures of the window's own
// (the atlas), once when the window opens or a character at a time, and shown
// as strips of those textures.

#include "platform/kit_types.h"

class CFont;
class CSprite2D;
class CTexture;

constexpr i32 TEXT_ATLAS_SIZE = 256;
// The face every window's text is drawn in.
constexpr const char* WINDOW_FONT_FACE = "ＭＳ ゴシック";

// A blank (transparent) atlas texture.
CTexture* CreateTextAtlas();
// Draws one text (Shift-JIS, as it stands: never read as a format) into the
// atlas with font at (x, y) in colour (ARGB; the glyphs give the alpha).
void WriteAtlasText(CTexture* atlas, CFont* font, i32 x, i32 y, u32 color, const char* text);
// Queues the atlas strip src at (x, y), the same size, in white at alpha
// (0..255) into sprite, which carries the atlas.
void QueueAtlasStrip(CSprite2D* sprite, const RectF& src, f32 x, f32 y, u32 alpha);
