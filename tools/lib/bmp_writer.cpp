// Picture drawing and the BMP file layout.

#include "tools/lib/bmp_writer.h"

#include <algorithm>

#include "tools/lib/struct_packer.h"

// Negative sizes become 0, giving an empty picture, and the colour is masked to 24 bits so the top
// byte never carries data.
Picture::Picture(i32 width, i32 height, u32 rgb)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, rgb & 0xFFFFFF) {}

u32 Picture::At(i32 x, i32 y) const {
  // Reads outside the picture return black, which is the game's transparent colour key.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Picture::Put(i32 x, i32 y, u32 rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = rgb & 0xFFFFFF;
}

void Picture::Fill(i32 x, i32 y, i32 w, i32 h, u32 rgb) {
  // Clipping also handles w or h of 0 or less, which leave x0 >= x1 or y0 >= y1 and draw nothing.
  const i32 x0 = std::max(x, 0), x1 = std::min(x + w, width_);
  const i32 y0 = std::max(y, 0), y1 = std::min(y + h, height_);
  for (i32 j = y0; j < y1; ++j) {
    for (i32 i = x0; i < x1; ++i)
      pixels_[static_cast<std::size_t>(j) * width_ + i] = rgb & 0xFFFFFF;
  }
}

void Picture::Outline(i32 x, i32 y, i32 w, i32 h, u32 rgb) {
  // The box is drawn as four one-pixel edges; a 1 x 1 box paints the same pixel four times.
  if (w <= 0 || h <= 0) return;
  Fill(x, y, w, 1, rgb);
  Fill(x, y + h - 1, w, 1, rgb);
  Fill(x, y, 1, h, rgb);
  Fill(x + w - 1, y, 1, h, rgb);
}

void Picture::Ellipse(i32 x, i32 y, i32 w, i32 h, u32 rgb) {
  if (w <= 0 || h <= 0) return;
  // Pixel centres inside the ellipse, in doubled coordinates so odd sizes
  // stay exact: ((2i+1-w)/w)^2 + ((2j+1-h)/h)^2 <= 1.
  const i64 ww = static_cast<i64>(w) * w, hh = static_cast<i64>(h) * h;
  for (i32 j = 0; j < h; ++j) {
    for (i32 i = 0; i < w; ++i) {
      // For example, with w = h = 4, ww and hh are both 16. The corner pixel has dx = dy = -3,
      // giving 144 + 144 = 288 > 256, so it is left out. The pixel beside it has dx = -3 and dy =
      // -1, giving 144 + 16 = 160, so it is drawn.
      const i64 dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
      if (dx * dx * hh + dy * dy * ww <= ww * hh) Put(x + i, y + j, rgb);
    }
  }
}

std::vector<u8> MakeBmp(const Picture& picture) {
  const u32 w = static_cast<u32>(picture.Width()), h = static_cast<u32>(picture.Height());
  // Rounds the row bytes up to a multiple of 4: width 5 gives 15 bytes and a stride of 16.
  const u32 stride = (w * 3 + 3) & ~3u;
  const u32 pixelBytes = stride * h;
  StructPacker p;
  // 54 is the 14-byte file header plus the 40-byte info header, which is where the pixels start.
  p.U8('B').U8('M').U32(54 + pixelBytes).U32(0).U32(54);
  p.U32(40).I32(picture.Width()).I32(picture.Height()).U16(1).U16(24).U32(0).U32(pixelBytes);
  p.I32(2835).I32(2835).U32(0).U32(0);  // 72 dots an inch, no palette
  for (u32 row = 0; row < h; ++row) {
    // BMP rows run bottom-up, so the first row written is the picture's last.
    const i32 y = static_cast<i32>(h - 1 - row);
    for (u32 x = 0; x < w; ++x) {
      const u32 rgb = picture.At(static_cast<i32>(x), y);
      // Each pixel is stored as blue, green, red, the reverse of 0xRRGGBB.
      p.U8(rgb & 0xFF).U8((rgb >> 8) & 0xFF).U8((rgb >> 16) & 0xFF);
    }
    // Zero padding fills the row out to the stride, one byte for width 5.
    p.Pad(stride - w * 3);
  }
  return p.Take();
}
