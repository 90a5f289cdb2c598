// The clear and fail banner and the reward rows that follow a clear.

#include <algorithm>
#include <iterator>

#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "platform/kit3d.h"
#include "screens/hud/status_hud.h"

i32 BannerTimer = 0;
i32 ResultRowTimers[RESULT_ROW_COUNT] = {};
BannerPieces BannerLayout;
ClearRewardFigures ClearReward;

BannerPieces::BannerPieces() {
  std::fill(std::begin(y), std::end(y), 240.0f);
  std::fill(std::begin(height), std::end(height), 24.0f);
}

namespace {

// The clear banner: centre x, source x and width of each piece (source row
// 256).
constexpr f32 kClearX[BANNER_PIECE_COUNT] = {154, 177, 194, 213, 231, 252, 276, 313,
                                             338, 362, 385, 405, 427, 457, 486, 511};
constexpr f32 kClearSourceX[BANNER_PIECE_COUNT] = {240, 264, 280, 296, 320, 328, 352, 376,
                                                   400, 264, 424, 448, 376, 472, 264, 504};
constexpr f32 kClearWidth[BANNER_PIECE_COUNT] = {24, 16, 16, 24, 8,  24, 24, 24,
                                                 24, 16, 24, 24, 24, 32, 16, 8};
constexpr f32 kClearSourceY = 256.0f;

// The fail banner: left x, source and width of each piece.
constexpr f32 kFailX[BANNER_PIECE_COUNT] = {120, 148, 176, 204, 232, 252, 288, 340,
                                            372, 398, 420, 445, 477, 504, 521, 538};
constexpr f32 kFailSourceX[BANNER_PIECE_COUNT] = {472, 440, 464, 488, 496, 448, 480, 424,
                                                  448, 496, 472, 440, 472, 496, 496, 496};
constexpr f32 kFailSourceY[BANNER_PIECE_COUNT] = {144, 68, 68,  68, 96,  36,  36,  168,
                                                  168, 96, 168, 68, 144, 120, 120, 120};
constexpr f32 kFailWidth[BANNER_PIECE_COUNT] = {24, 24, 24, 24, 16, 32, 32, 24,
                                                24, 16, 24, 24, 24, 16, 16, 16};
constexpr i32 kFailPhases = 20;

// The reward rows' captions: offset from (494, 292) and source.
struct Caption {
  f32 dx, dy;
  RectF src;
};
constexpr Caption kCaptions[RESULT_ROW_COUNT] = {
    {0, 0, {240, 280, 88, 24}},      // heading
    {-38, 37, {0, 496, 64, 16}},     // base
    {-35, 61, {64, 496, 56, 16}},    // factor of bit 83
    {-40, 85, {120, 496, 64, 16}},   // factor of bit 84
    {-44, 109, {184, 496, 72, 16}},  // factor of bit 85
    {-36, 133, {256, 496, 56, 16}},  // scenario factor
    {-19, 165, {312, 496, 24, 16}},  // total
};

f32 Fourth(f32 v) { return v * v * v * v; }

// The vertical offset of a figure n frames after it appears: a high bounce,
// a low one, then rest.
f32 Bounce(i32 n) {
  const i32 g = 96 * n + 1536;
  if (g <= 2560) return 16.0f * GetSin(g);
  if (g <= 3584) return -8.0f * GetSin(g);
  return 0.0f;
}

}  // namespace

void CStatusHud::InitBannerA() {
  BannerLayout.kind = 0;
  for (i32 i = 0; i < BANNER_PIECE_COUNT; ++i) {
    BannerLayout.x[i] = kClearX[i];
    BannerLayout.source_x[i] = kClearSourceX[i];
    BannerLayout.source_y[i] = kClearSourceY;
    BannerLayout.width[i] = kClearWidth[i];
  }
}

void CStatusHud::InitBannerB() {
  BannerLayout.kind = 1;
  for (i32 i = 0; i < BANNER_PIECE_COUNT; ++i) {
    BannerLayout.phase[i] = GameRand() % kFailPhases;
    BannerLayout.x[i] = kFailX[i];
    BannerLayout.source_x[i] = kFailSourceX[i];
    BannerLayout.source_y[i] = kFailSourceY[i];
    BannerLayout.width[i] = kFailWidth[i];
  }
}

// The banner stands in the middle of the screen with no anchor: it dims with
// the display but never fades near the heroine.
void CStatusHud::DrawBanner() {
  const BannerPieces& b = BannerLayout;
  const i32 t = BannerTimer;
  const f32 tf = static_cast<f32>(t);
  Kit3D::SetTextureFilter(1);
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < BANNER_PIECE_COUNT; ++i) {
    src.Set(b.source_x[i], b.source_y[i], b.width[i], b.height[i]);
    f32 alpha = 255.0f;
    if (b.kind == 0) {
      // Bursts in from wide, stands while spreading slowly, bursts out.
      const f32 d = b.x[i] - 320.0f;
      f32 x = 320.0f + 1.125f * ((tf - 20.0f) / 1024.0f + 1.0f) * d;
      f32 w = b.width[i];
      f32 h = 24.0f;
      if (t >= 61) {
        x = 320.0f + (Fourth((tf - 57.0f) / 8.0f) + 1.125f) * d;
        w = (Fourth((tf - 60.0f) / 12.0f) + 1.0f) * b.width[i];
        h = std::min(24.0f, 24.0f / ((tf - 55.0f) / 16.0f + 0.125f));
        alpha = 255.0f - 10.0f * (tf - 60.0f);
      } else if (t <= 20) {
        x = 320.0f + (Fourth((26.0f - tf) / 8.0f) + 1.125f) * d;
        w = (Fourth((26.0f - tf) / 12.0f) + 1.0f) * b.width[i];
        h = std::min(24.0f, 24.0f / ((26.0f - tf) / 16.0f + 0.125f));
        alpha = 255.0f - 10.0f * (25.0f - tf);
      }
      dst.Set(x - w / 2.0f, b.y[i] - h / 2.0f, w, h);
    } else {
      // Each piece falls into place after its phase, then stretches and fades.
      f32 h = 0.0f;
      if (t >= 31) {
        const f32 p = static_cast<f32>(std::max(0, t - 90 + b.phase[i]));
        h = std::max(24.0f, (Fourth(p / 8.0f) + 1.0f) * 24.0f);
        alpha = 255.0f - static_cast<f32>(8 * (t + b.phase[i]) - 680);
      } else {
        const i32 p = std::min(30, t + b.phase[i]);
        h = static_cast<f32>((31 - p) * 24);
        alpha = static_cast<f32>((p - 20) * 25);
      }
      dst.Set(b.x[i], b.y[i] - h / 2.0f, b.width[i], h);
    }
    Queue(std::clamp(alpha, 0.0f, 255.0f) * alpha_scale);
  }
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }
}

void CStatusHud::DrawResultRows() {
  const i32* r = ResultRowTimers;
  const f32 f = Fade(544.0f, 416.0f) * alpha_scale;
  auto rowAlpha = [&](i32 i) { return static_cast<f32>(std::clamp(12 * r[i], 0, 255)) * f; };

  // Light bars behind the rows, shrinking from wide as each row comes in.
  Kit3D::SetTextureFilter(1);
  CSprite2D::ClearQueue(skin);
  src.Set(330, 284, 60, 16);
  for (i32 i = 0; i < RESULT_ROW_COUNT; ++i) {
    if (r[i] < 0) continue;
    const f32 b = static_cast<f32>(std::max(200, 800 - 40 * r[i]));
    if (i == 0) {
      dst.Set(574 - 0.48f * b, 302, 0.64f * b, 16);
    } else {
      dst.Set(590 - 0.75f * b, static_cast<f32>(306 + 24 * i + (i == 6 ? 8 : 0)), b, 16);
    }
    Queue(rowAlpha(i) * 0.75f);
  }
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(2);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }

  // The captions slide in from the right, then the figures bounce in.
  Kit3D::SetTextureFilter(0);
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < RESULT_ROW_COUNT; ++i) {
    const Caption& c = kCaptions[i];
    dst.Set(494 + c.dx + static_cast<f32>(std::max(0, 75 - 4 * r[i])), 292 + c.dy, c.src.width,
            c.src.height);
    src = c.src;
    Queue(rowAlpha(i));
  }

  const f32 full = 255.0f * f;
  for (i32 j = 0, power = 1; j < 2; ++j, power *= 10) {
    const i32 n = r[1] - 20 + 8 * j;
    if (n < 0) continue;
    const i32 digit = std::max(0, ClearReward.base / power % 10);
    dst.Set(static_cast<f32>(590 - 16 * j), 328 + Bounce(n), 16, 16);
    src.Set(static_cast<f32>(16 * digit), 40, 16, 16);
    Queue(full);
  }
  const i32 factors[4] = {ClearReward.factor83, ClearReward.factor84, ClearReward.factor85,
                          ClearReward.scenario};
  for (i32 k = 0; k < 4; ++k) {
    const i32 rk = r[2 + k];
    const f32 y = static_cast<f32>(24 * k);
    if (rk - 12 >= 0) {
      dst.Set(590, 352 + y + Bounce(rk - 12), 16, 16);
      src.Set(16.0f * static_cast<f32>(factors[k]), 40, 16, 16);
      Queue(full);
    }
    if (rk - 4 >= 0) {
      dst.Set(578, 356 + y + Bounce(rk - 4), 12, 12);
      src.Set(396, 280, 12, 12);
      Queue(full);
    }
  }
  u8 digits[SPLIT_DIGIT_COUNT];
  SplitDigits(digits, std::max(0, ClearReward.total));
  for (i32 j = 0; j < 4 && digits[j] != NO_DIGIT; ++j) {
    const i32 n = r[6] - 16 + 4 * j;
    if (n < 0) continue;
    dst.Set(static_cast<f32>(590 - 16 * j), 456 + Bounce(n), 16, 16);
    src.Set(static_cast<f32>(16 * digits[j]), 40, 16, 16);
    Queue(full);
  }
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }
}
