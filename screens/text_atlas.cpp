/*
 * Makes blank square atlases, draws text into them with a font, and queues same-size strips of
 * them as quads.
 */
#include "screens/text_atlas.h"

#include "platform/kit3d.h"

CTexture* CreateTextAtlas() {
  CTexture* atlas = CTexture::Create(TEXT_ATLAS_SIZE, TEXT_ATLAS_SIZE, 14, 0);
  CTexture::Fill(atlas, 0);
  return atlas;
}

void WriteAtlasText(CTexture* atlas, CFont* font, i32 x, i32 y, u32 color, const char* text) {
  CFont::SetTarget(font, atlas);
  CFont::Begin(font, 1);
  CFont::DrawText(x, y, color, "%s", text);
  CFont::End();
}

void QueueAtlasStrip(CSprite2D* sprite, const RectF& src, f32 x, f32 y, u32 alpha) {
  RectF dst;
  dst.Set(x, y, src.width, src.height);
  // Alpha's low byte becomes the top colour byte over white: 128 gives 0x80FFFFFF.
  CSprite2D::QueueQuad(sprite, dst, 32767.0f, src, (alpha & 0xFF) << 24 | 0xFFFFFF);
}
