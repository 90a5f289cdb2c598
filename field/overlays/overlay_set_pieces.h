#pragma once
// The area overlay's scripted set pieces: the scenes that scripts drive
// through the block's overlay switches (MAPFLUG_MARKER, MAPFLUG_EFFECT_A,
// MAPFLUG_EFFECT_B). The slideshow behind the map (type 16, CSplitRectSet),
// the closing tiles (17), the glow of two blocks (21), the centre picture
// (24), the bands that move with the map (25), the backdrop with its pieces
// of scenery (29), the object rising from an ally (30) and the veil that
// follows the difficulty (31).
//
// The pieces of this file are shared by the family's files only.

#include "field/overlays/area_effect.h"
#include "field/overlays/overlay_layers.h"
#include "platform/kit_types.h"

// One piece of scenery of type 29: a cut of the picture at a place on the
// screen that trembles, lifts off, spins and gives off sparkles as the
// scene's switches say.
struct SceneryPiece {
  u8 present = 0;
  f32 x = 0.0f, y = 0.0f;          // screen position
  f32 src_x = 0.0f, src_y = 0.0f;  // cut of the picture
  f32 width = 0.0f, height = 0.0f;
  i32 countdown = 0;  // frames to the next sparkle
  f32 jitter_x = 0.0f, jitter_y = 0.0f;
  i32 angle = 0;  // 65536 a turn
  i32 spin = 0;   // per frame; 0 until the piece lifts off
  f32 lift = 0.0f;
};

constexpr i32 SCENERY_PIECE_COUNT = 15;

struct OverlayPieces {
  SceneryPiece piece[SCENERY_PIECE_COUNT];
};

// The z of every overlay quad.
constexpr f32 OVERLAY_Z = 32767.0f;

// White with the alpha (held to 0..255) in the top byte.
u32 OverlayColour(i32 alpha);
// Binds the entry's texture k as the effect's slot holds it now; false, and
// nothing bound, when there is none.
bool BindOverlayTexture(CAreaEffect* e, u32 k);
// Queues one quad (dest, src) in white with the alpha in the top byte.
void QueueOverlayQuad(CAreaEffect* e, f32 x, f32 y, f32 w, f32 h, f32 sx, f32 sy, f32 sw, f32 sh,
                      u32 colour = 0xFFFFFFFFu);
// The current block's flag word (0 without a world) and whether it is
// block (b1, b2).
u32 OverlayMapFlug();
bool OverlayInBlock(u8 b1, u8 b2);

// The family's files, each registering its types.
void RegisterSceneryOverlay();  // 29
void RegisterRisingOverlays();  // 30, 31
