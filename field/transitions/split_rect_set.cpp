#include "field/transitions/split_rect_set.h"

#include "field/overlays/area_effect.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "field/overlays/overlay_set_pieces.h"
#include "platform/kit3d.h"

namespace {

constexpr f32 kPictureWidth = 448.0f;
constexpr f32 kTextureWidth = 512.0f;
constexpr f32 kHeight = 480.0f;
// A part this narrow or narrower is not drawn.
constexpr f32 kThinnestPart = 16.0f;

// States whose slide runs left while MAPFLUG_EFFECT_B is set; the others run
// right.
bool SlidesLeft(u32 state) { return state % 4 == 1 || state % 4 == 2; }

}  // namespace

CSplitRectSet::CSplitRectSet() {
  // Picture s starts 448 s pixels into the strip of 512-pixel textures: the
  // left part is what texture left_texture[s] holds of it from that point,
  // the right part the rest from the start of the next texture.
  for (u32 s = 0; s < PICTURE_COUNT; ++s) {
    const f32 leftWidth = static_cast<f32>(s) * (kTextureWidth - kPictureWidth);
    left_part[s].Set(s == 0 ? 0.0f : kTextureWidth - leftWidth, 0.0f, leftWidth, kHeight);
    right_part[s].Set(0.0f, 0.0f, kPictureWidth - leftWidth, kHeight);
  }
}

void CSplitRectSet::Update(u32* mapflug) {
  if (state % 2 == 1) {
    if (alpha < 255) ++alpha;
  } else if (alpha > 0) {
    --alpha;
  }
  if (state != 0 && (*mapflug & MAPFLUG_EFFECT_B)) {
    if (SlidesLeft(state)) {
      x_offset -= 1.0f;
      if (x_offset < 0.0f) x_offset = 0.0f;
    } else {
      x_offset += 1.0f;
      if (x_offset > MAX_OFFSET) x_offset = MAX_OFFSET;
    }
  }
  if ((*mapflug & MAPFLUG_EFFECT_A) && state < FINAL_STATE) {
    if (state % 2 == 0 && alpha <= 0) {
      ++state;
      x_offset = START_OFFSET;
      *mapflug &= ~MAPFLUG_EFFECT_A;
    } else if (state % 2 == 1 && alpha >= 255) {
      ++state;
      *mapflug &= ~MAPFLUG_EFFECT_A;
    }
  }
}

void CSplitRectSet::Draw(CAreaEffect* e) const {
  if (state == 0) return;
  const u32 s = (state - 1) / 2;
  if (s >= PICTURE_COUNT) return;
  const RectF* parts[2] = {&left_part[s], &right_part[s]};
  const u32 textures[2] = {left_texture[s], right_texture[s]};
  for (u32 i = 0; i < 2; ++i) {
    const RectF& part = *parts[i];
    if (part.width <= kThinnestPart) continue;
    if (!BindOverlayTexture(e, textures[i])) continue;
    CSprite2D::ClearQueue(e->sprite);
    e->dest.Set(static_cast<f32>(i) * left_part[s].width + x_offset, 0.0f, part.width, kHeight);
    e->src = part;
    CSprite2D::QueueQuad(e->sprite, e->dest, OVERLAY_Z, e->src, OverlayColour(alpha), 1);
    SubmitOverlayDraw(e, 1);
  }
}
