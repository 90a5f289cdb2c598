// The particle overlays' picture of the test data set.

#include "tools/lib/testdata_overlay_particles.h"

#include <string>

#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSize = 512;
constexpr i32 kLevels = 32;
constexpr i32 kLevelX = 32;
constexpr i32 kLevel = 4;

}  // namespace

Picture OverlayParticlesPicture() {
  Picture pic(kSize, kSize);
  // Falling particles: a violet veil and a pale green particle.
  pic.Fill(29, 1, 2, 2, 0x603080);
  pic.Fill(20, 4, 12, 12, 0xC0F0A0);

  // The heroine's layer: each 16-pixel tile its own shade.
  for (i32 ty = 0; ty < 7; ++ty) {
    for (i32 tx = 0; tx < 8; ++tx) {
      const u32 r = 0x20 + static_cast<u32>(tx) * 0x10;
      const u32 g = 0x28 + static_cast<u32>(ty) * 0x14;
      pic.Fill(tx * 16, 16 + ty * 16, 16, 16, r << 16 | g << 8 | 0x90);
    }
  }

  // The flock's wing cells.
  pic.Fill(129, 1, 26, 30, 0xD04040);
  pic.Fill(155, 1, 44, 30, 0x40D040);
  pic.Fill(201, 1, 26, 30, 0x4040D0);
  pic.Fill(229, 1, 26, 30, 0xD0D040);

  // The glows' area tints and the glow.
  pic.Fill(8, 232, 16, 16, 0x907050);
  pic.Fill(40, 232, 16, 16, 0x509070);
  pic.Fill(72, 232, 16, 16, 0xFFD080);

  // The flashes: the spark, the darkening's levels (a grey that lightens as
  // it recovers) and the flash's (a warm white that brightens).
  pic.Fill(4, 224, 4, 8, 0xF0F0FF);
  for (i32 i = 0; i < kLevels; ++i) {
    const u32 dark = 0x40 + static_cast<u32>(i) * 6;
    pic.Fill(kLevelX + i * kLevel, 224, kLevel, kLevel, dark << 16 | dark << 8 | dark);
    const u32 flash = 0x28 + static_cast<u32>(i) * 7;
    pic.Fill(kLevelX + i * kLevel, 228, kLevel, kLevel, flash << 16 | flash << 8 | 0x20);
  }
  return pic;
}

void AddOverlayParticleFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, std::string("chara\\") + OVERLAY_PARTICLES_PICTURE,
                 MakeBmp(OverlayParticlesPicture()), true);
}
