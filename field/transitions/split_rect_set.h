#pragma once
// The slideshow behind the map: eight pictures of 448 x 480 laid end to end
// across the entry's textures 0-6 (512 pixels wide each), so a picture is the
// left part of one texture followed by the right part of the next. Scripts
// step it by setting the block's overlay switch MAPFLUG_EFFECT_A: each
// setting fades the next picture in or the shown one out, and the show
// clears the switch when it has taken the step.

#include "platform/kit_types.h"

class CAreaEffect;

class CSplitRectSet {
 public:
  static constexpr u32 PICTURE_COUNT = 8;
  static constexpr u32 FINAL_STATE = 16;
  static constexpr f32 START_OFFSET = 96.0f;
  static constexpr f32 MAX_OFFSET = 192.0f;

  CSplitRectSet();

  // One frame under the block's flag word: the fade, the slide while
  // MAPFLUG_EFFECT_B is set and the step while MAPFLUG_EFFECT_A is set (which
  // clears that bit from *mapflug).
  void Update(u32* mapflug);
  // The shown picture's two parts, each a draw of its own from its texture as
  // the effect's entry holds it now; a part 16 pixels wide or less, or whose
  // texture is missing, is left out. Nothing in state 0.
  void Draw(CAreaEffect* e) const;

  // 0: nothing shown; odd: picture (state - 1) / 2 fading in or shown; even:
  // fading out; FINAL_STATE ends the show.
  u32 state = 0;
  i32 alpha = 0;  // 0..255
  f32 x_offset = START_OFFSET;
  u32 left_texture[PICTURE_COUNT] = {0, 0, 1, 2, 3, 4, 5, 6};
  u32 right_texture[PICTURE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 0};
  RectF left_part[PICTURE_COUNT];  // source rectangles
  RectF right_part[PICTURE_COUNT];
};
