#pragma once
// Pictures drawn by code and written as 24-bit BMP files, as the game's
// textures load them. Opaque black is the colour key the game makes
// transparent, so a picture's background is black.

#include <vector>

#include "platform/kit_types.h"

class Picture {
 public:
  Picture(i32 width, i32 height, u32 rgb = 0);

  i32 Width() const { return width_; }
  i32 Height() const { return height_; }
  // 0xRRGGBB; outside the picture: 0.
  u32 At(i32 x, i32 y) const;

  // Drawing clips to the picture.
  void Put(i32 x, i32 y, u32 rgb);
  void Fill(i32 x, i32 y, i32 w, i32 h, u32 rgb);
  void Outline(i32 x, i32 y, i32 w, i32 h, u32 rgb);
  // A filled ellipse inside the box (x, y, w, h).
  void Ellipse(i32 x, i32 y, i32 w, i32 h, u32 rgb);

 private:
  i32 width_;
  i32 height_;
  std::vector<u32> pixels_;
};

// The BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, 24-bit rows bottom-up,
// each padded to 4 bytes.
std::vector<u8> MakeBmp(const Picture& picture);
