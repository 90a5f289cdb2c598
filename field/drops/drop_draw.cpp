// The drops' picture and quad batch, and where each drop lands in them: an
// orb's cell by its worth, a coin's strip by its worth and its column by the
// glint, lifted by its height and turned by its spin.

#include "field/drops/drop.h"
#include "platform/kit3d.h"

CTexture* DropTexture = nullptr;
CSprite2D* DropSprite = nullptr;

namespace {

constexpr const char* kPicture = "item.bmp";
constexpr i32 kPictureFormat = 14;
constexpr u32 kColorKey = 0xFF000000;  // opaque black is transparent
constexpr u32 kSpriteVertices = 4096;  // 682 quads: every drop of the pool
constexpr f32 kDepth = 32767.0f;
constexpr u32 kColor = 0x80FFFFFF;  // half transparent

constexpr f32 kOrbSize = 24.0f;
constexpr f32 kOrbRow = 72.0f;
constexpr i32 kMidOrbFrom = 5;  // worth 5 to 19: the middle cell
constexpr i32 kBigOrbFrom = 20;

constexpr f32 kCoinWidth = 18.0f;
constexpr f32 kCoinHeight = 24.0f;
constexpr i32 kSilverFrom = 10;  // worth 10 to 99: the second strip
constexpr i32 kGoldFrom = 100;

RectF Rect(f32 x, f32 y, f32 w, f32 h) {
  RectF r;
  r.Set(x, y, w, h);
  return r;
}

}  // namespace

void LoadDropSprites() {
  ReleaseDropSprites();
  DropTexture = CTexture::CreateFromFile(kPicture, kPictureFormat, kColorKey, 0);
  DropSprite = CSprite2D::Create(kSpriteVertices, 1, false);
  CSprite2D::SetTexture(DropSprite, 0, DropTexture);
}

void ReleaseDropSprites() {
  ReleaseHandle(DropSprite);
  ReleaseHandle(DropTexture);
}

void FlushDropSprites() {
  if (!Kit3D::BeginScene()) return;
  CSprite2D::Draw(DropSprite);
  Kit3D::EndScene();
}

void CDrop::Draw(i32 ox, i32 oy) const {
  const f32 fx = static_cast<f32>(ox), fy = static_cast<f32>(oy);
  RectF dst, src;
  if (IsCoin()) {
    dst = Rect(x - kCoinWidth / 2 + fx, y - kCoinHeight / 2 - height + fy, kCoinWidth, kCoinHeight);
    const f32 row = value < kSilverFrom ? 0.0f : value < kGoldFrom ? kCoinHeight : 2 * kCoinHeight;
    src = Rect(static_cast<f32>(anim / 2) * kCoinWidth, row, kCoinWidth, kCoinHeight);
  } else {
    dst = Rect(x - kOrbSize / 2 + fx, y - kOrbSize / 2 + fy, kOrbSize, kOrbSize);
    const f32 cell = value < kMidOrbFrom ? 0.0f : value >= kBigOrbFrom ? 2 * kOrbSize : kOrbSize;
    src = Rect(cell, kOrbRow, kOrbSize, kOrbSize);
  }
  CSprite2D::QueueQuadRotated(DropSprite, dst, kDepth, src, kColor, static_cast<i32>(spin), 1);
}
