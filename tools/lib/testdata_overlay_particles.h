#pragma once
// The picture of the particle overlays in the test data set,
// chara\ov_particles.bmp (512x512). Every cell the particle overlays cut is
// in a colour of its own, so a drawn frame shows which cell each quad took:
//   the falling particles' veil (29, 1, 2, 2) and particle (20, 4, 12, 12);
//   the layer that follows the heroine, a grid of 16-pixel tiles over
//   (0, 16, 128, 112), the part its moving source window runs over;
//   the flock's four wing cells (129, 1, 26, 30), (155, 1, 44, 30),
//   (201, 1, 26, 30) and (229, 1, 26, 30);
//   the glows' area tints (8, 232, 16, 16) and (40, 232, 16, 16) and the glow
//   (72, 232, 16, 16);
//   the flashes' spark (4, 224, 4, 8) and two rows of 32 level cells of 4x4
//   from x 32: the darkening's at y 224 (darkest first) and the flash's at
//   y 228 (dimmest first).

#include <vector>

#include "tools/lib/bmp_writer.h"
#include "tools/lib/pack_writer.h"

// In the folder chara of the data set, as an entry names it.
constexpr const char* OVERLAY_PARTICLES_PICTURE = "ov_particles.bmp";

Picture OverlayParticlesPicture();

void AddOverlayParticleFiles(std::vector<PackItem>* items);
