// CSprite2D: a queue of textured quads drawn with one texture in queue order.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/draw_internal.h"
#include "platform/kit3d.h"
#include "platform/quad_geometry.h"

namespace {

// These are the texture slots of each sprite; SetTexture and GetTexture ignore stage 8 and up, and
// Draw uses only slot 0.
constexpr u32 kMaxStages = 8;
constexpr u32 kVerticesPerQuad = 6;

struct Quad {
  RectF dst;
  RectF src;
  f32 z;
  u32 color;
  i32 angle;
  bool rotated;
};

// refs starts at 1 for the creator. Quads gather in queue between ClearQueue and FlushQueue, but
// Draw sees only flushed, so it repeats the last flushed batch until the next flush.
struct Sprite : CSprite2D {
  i32 refs = 1;
  u32 capacity = 0;  // in quads
  std::array<CTexture*, kMaxStages> stages{};
  std::vector<Quad> queue;
  std::vector<Quad> flushed;  // what Draw draws
  KitDraw::QuadGeometry geometry;
};

Sprite* AsSprite(CSprite2D* s) { return static_cast<Sprite*>(s); }
const Sprite* AsSprite(const CSprite2D* s) { return static_cast<const Sprite*>(s); }

void Queue(CSprite2D* sprite, const Quad& quad) {
  if (!sprite) return;
  Sprite* s = AsSprite(sprite);
  // Capacity counts whole quads, so a sprite created with a capacity under 6 drops every quad.
  if (s->queue.size() >= s->capacity) return;  // full: the quad is dropped
  s->queue.push_back(quad);
}

}  // namespace

CSprite2D* CSprite2D::Create(u32 capacity, u32 /*stages*/, bool /*sort*/) {
  auto* sprite = new Sprite;
  // The capacity argument counts vertices, six per quad: 4096 gives 682 quads, and the remainder
  // is dropped.
  sprite->capacity = capacity / kVerticesPerQuad;
  // The queue never grows past its first frame's size.
  sprite->queue.reserve(std::min<u32>(sprite->capacity, 4096));
  return sprite;
}

// The sprite holds a reference to each bound texture, so a texture released
// by its owner first still draws safely until the sprite lets it go.
void CSprite2D::SetTexture(CSprite2D* sprite, u32 stage, CTexture* texture) {
  if (!sprite || stage >= kMaxStages) return;
  Sprite* s = AsSprite(sprite);
  // Rebinding the texture that is already bound returns here, so its count is not raised again.
  if (s->stages[stage] == texture) return;
  if (texture) CTexture::AddRef(texture);
  if (s->stages[stage]) CTexture::Release(s->stages[stage]);
  s->stages[stage] = texture;
}

CTexture* CSprite2D::GetTexture(const CSprite2D* sprite, u32 stage) {
  if (!sprite || stage >= kMaxStages) return nullptr;
  return AsSprite(sprite)->stages[stage];
}

void CSprite2D::ClearQueue(CSprite2D* sprite) {
  if (sprite) AsSprite(sprite)->queue.clear();
}

void CSprite2D::QueueQuad(CSprite2D* sprite, const RectF& dst, f32 z, const RectF& src, u32 color,
                          i32 /*stages*/) {
  Queue(sprite, {dst, src, z, color, 0, false});
}

void CSprite2D::QueueQuadRotated(CSprite2D* sprite, const RectF& dst, f32 z, const RectF& src,
                                 u32 color, i32 angle, i32 /*stages*/) {
  Queue(sprite, {dst, src, z, color, angle, true});
}

void CSprite2D::FlushQueue(CSprite2D* sprite) {
  if (!sprite) return;
  Sprite* s = AsSprite(sprite);
  // This is a copy: quads queued after the flush change nothing Draw shows until the next flush.
  s->flushed.assign(s->queue.begin(), s->queue.end());
}

void CSprite2D::Draw(CSprite2D* sprite) {
  if (!sprite) return;
  Sprite* s = AsSprite(sprite);
  KitDraw::Device& d = KitDraw::Dev();
  CTexture* texture = s->stages[0];
  // Quads are recorded before any device or texture check, with the target, blend and filter
  // current at this call, so a recording sees them even when nothing reaches the screen.
  if (KitDraw::RecordingQuads()) {
    for (const Quad& q : s->flushed) {
      KitDraw::RecordQuad(
          {texture, d.target, q.dst, q.src, q.z, q.color, q.angle, q.rotated, d.blend, d.filter});
    }
  }
  if (s->flushed.empty() || !texture || !KitDraw::DeviceReady()) return;
  KitDraw::Texture* t = KitDraw::AsTexture(texture);
  SDL_Texture* gpu = KitDraw::Upload(t);
  if (!gpu) return;  // a picture that could not be read draws nothing
  // Filter 0 draws nearest and any other value draws linear; the mode is set on each draw, since
  // an earlier draw may have left the texture in the other mode.
  KitDraw::SetScaleMode(t, d.filter == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(gpu, KitDraw::BlendModeFor(d.blend));
  s->geometry.Clear();
  for (const Quad& q : s->flushed) {
    KitDraw::AppendQuad(s->geometry, q.dst, q.src, q.color, q.rotated, q.angle, t->pixels->w,
                        t->pixels->h);
  }
  if (s->geometry.indices.empty() || KitDraw::RasterSkipped()) return;
  SDL_RenderGeometry(d.renderer, gpu, s->geometry.vertices.data(),
                     static_cast<int>(s->geometry.vertices.size()), s->geometry.indices.data(),
                     static_cast<int>(s->geometry.indices.size()));
}

u32 CSprite2D::QueuedQuads(const CSprite2D* sprite) {
  // This counts what is queued, not what was flushed.
  return sprite ? static_cast<u32>(AsSprite(sprite)->queue.size()) : 0;
}

void CSprite2D::AddRef(CSprite2D* sprite) {
  if (sprite) ++AsSprite(sprite)->refs;
}

void CSprite2D::Release(CSprite2D* sprite) {
  if (!sprite) return;
  Sprite* s = AsSprite(sprite);
  // Only the last release frees the sprite.
  if (--s->refs > 0) return;
  // Each bound slot holds one reference taken in SetTexture, and it is given back here.
  for (CTexture* t : s->stages) {
    if (t) CTexture::Release(t);
  }
  delete s;
}
