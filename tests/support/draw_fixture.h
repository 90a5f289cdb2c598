#pragma once
// Drawing tests: a headless device, pictures made in memory and served by the
// kit's file loader, and helpers to draw one sprite and read pixels back.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tests/support/memory_files.h"

namespace drawtest {

constexpr u32 kWhite = 0xFFFFFFFF;
constexpr u32 kBlack = 0xFF000000;

using memfiles::Files;
using memfiles::MemoryLoader;

enum class Format { kBmp, kPng, kJpeg, kTga };

// An ARGB picture, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<u32> argb;
  Picture(int w, int h, u32 fill) : width(w), height(h), argb(static_cast<size_t>(w) * h, fill) {}
  u32& at(int x, int y) { return argb[static_cast<size_t>(y) * width + x]; }
};

// TGA has no writer in SDL: uncompressed 32-bit, top row first.
inline std::vector<u8> EncodeTga(const Picture& p) {
  std::vector<u8> out(18, 0);
  out[2] = 2;
  out[12] = p.width & 0xFF;
  out[13] = p.width >> 8;
  out[14] = p.height & 0xFF;
  out[15] = p.height >> 8;
  out[16] = 32;
  out[17] = 0x28;  // top-left origin, 8 alpha bits
  for (u32 c : p.argb) {
    for (int shift : {0, 8, 16, 24}) out.push_back(static_cast<u8>(c >> shift));
  }
  return out;
}

// BMP is saved as 24-bit (no alpha), the others keep alpha where they can.
inline std::vector<u8> Encode(const Picture& p, Format format) {
  if (format == Format::kTga) return EncodeTga(p);
  std::vector<u32> copy = p.argb;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), p.width, p.height, 32,
                                                      p.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (format == Format::kBmp || format == Format::kJpeg) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    s = rgb;
  }
  std::vector<u8> buffer(static_cast<size_t>(p.width) * p.height * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  int rc = format == Format::kBmp   ? SDL_SaveBMP_RW(s, rw, 0)
           : format == Format::kPng ? IMG_SavePNG_RW(s, rw, 0)
                                    : IMG_SaveJPG_RW(s, rw, 0, 100);
  buffer.resize(rc == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buffer;
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    SetFileLoader(&MemoryLoader);
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    KitTesting::CloseHeadlessDevice();
    SetFileLoader(nullptr);
    Files().clear();
  }

  static void AddFile(const std::string& name, const Picture& p, Format format = Format::kPng) {
    Files()[name] = Encode(p, format);
  }
  // Loads a picture made in memory (released by the test).
  static CTexture* Load(const std::string& name, const Picture& p, u32 colorKey = 0,
                        Format format = Format::kPng) {
    AddFile(name, p, format);
    return CTexture::CreateFromFile(name.c_str(), 14, colorKey, 0);
  }

  // Draws one quad of texture onto the current target with the current states.
  static void DrawQuad(CTexture* t, const RectF& dst, const RectF& src, u32 color = kWhite,
                       bool rotated = false, i32 angle = 0) {
    CSprite2D* sprite = CSprite2D::Create(6, 1, false);
    CSprite2D::SetTexture(sprite, 0, t);
    if (rotated) {
      CSprite2D::QueueQuadRotated(sprite, dst, 32767.0f, src, color, angle);
    } else {
      CSprite2D::QueueQuad(sprite, dst, 32767.0f, src, color);
    }
    CSprite2D::FlushQueue(sprite);
    ASSERT_TRUE(Kit3D::BeginScene());
    CSprite2D::Draw(sprite);
    Kit3D::EndScene();
    ReleaseHandle(sprite);
  }

  static void ClearTo(u32 color) { Kit3D::Clear(1, color, 1.0f, 0); }

  // The back buffer now, and one pixel of it.
  void Read() { ASSERT_TRUE(KitTesting::ReadBackBuffer(frame_)); }
  u32 At(int x, int y) const { return frame_[static_cast<size_t>(y) * 640 + x]; }
  u32 Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }

  std::vector<u32> frame_;
};

}  // namespace drawtest
