// Transition kind 6, the shatter of the magic scroll: the captured old
// screen breaks into 32-pixel tiles that burst out from the centre, turn and
// fly to the mirrored cell across the screen; each landing uncovers that
// cell of the new block with a flash. Meanwhile the magic-scroll event runs
// its text, and is sent to its closing label near the end.

#include <algorithm>

#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"
#include "platform/kit3d.h"

namespace {

constexpr i32 kColumns = SCROLL_TILE_COLUMNS;  // 20
constexpr i32 kRows = SCROLL_TILE_ROWS;        // 15
constexpr i32 kTile = TILE_SIZE;               // 32
constexpr f32 kTileF = static_cast<f32>(kTile);
constexpr i32 kCentreX = 320;
constexpr i32 kCentreY = 240;
constexpr f32 kZ = 32767.0f;

constexpr const char* kEventFile = "etc_magic_scr.dat";
constexpr i32 kNoEventCode = -1;

// A tile's start: a quarter turn past the way out from the centre, later
// the farther from the centre it lies.
constexpr u32 kHeadingTurn = 384;
constexpr f32 kDelayPerPixel = 16.0f;
constexpr i32 kStartDelay = 45;
// Its flight by its timer: the burst at 1, slowing, the turn to its cell at
// 100 with a step back, then speeding home.
constexpr i32 kBurst = 1;
constexpr i32 kTurn = 100;
constexpr f32 kBurstPerPixel = 64.0f;
constexpr f32 kBurstBase = 1.0f;
constexpr f32 kSlowing = 0.9375f;
constexpr f32 kStepBack = -16.0f;
constexpr f32 kSpeedUp = 1.25f;
// A landed cell flashes from full alpha down by this much a frame.
constexpr i32 kFlashFade = 32;

// The run's counters: the three sounds, the event's closing label, the end.
constexpr i32 kFirstSoundAt = 35;
constexpr i32 kSecondSoundAt = 145;
constexpr i32 kThirdSoundAt = 190;
constexpr i32 kFirstSound = 0x97;
constexpr i32 kSecondSound = 0x98;
constexpr i32 kThirdSound = 0x99;
constexpr i32 kCloseEventAt = 225;
constexpr u32 kCloseLabel = 0x10000000;
constexpr i32 kDoneAt = 240;
constexpr i32 kMusicFade = 64;

// The background's three channels follow one sine at different phases.
constexpr i32 kPhaseRed = 42;
constexpr i32 kPhaseGreen = 21;
constexpr i32 kPhaseBlue = 0;

constexpr RectF kFlashSource{384.0f, 64.0f, 32.0f, 32.0f};
constexpr u32 kFlashColor = 0xD2AAD2;

u32 Channel(i32 counter, i32 phase) {
  const f32 level = 32.0f * GetSin((counter + phase) * 16) + 96.0f;
  return static_cast<u32>(std::clamp(TruncateToI32(level), 0, 255));
}

// Keeps a flying tile's place inside a range where its integer corners
// cannot overflow; it is far off the screen there and draws nothing.
f32 Bounded(f32 v) { return std::clamp(v, -65536.0f, 65536.0f); }

}  // namespace

void CScrollManager::InitShatter() {
  for (i32 i = 0; i < kColumns; ++i) {
    for (i32 j = 0; j < kRows; ++j) {
      ScrollTile& t = tiles[i][j];
      t.x = t.src_x = kTileF * static_cast<f32>(i);
      t.y = t.src_y = kTileF * static_cast<f32>(j);
      t.target_column = i < kColumns / 2 ? i + kColumns / 2 : i - kColumns / 2;
      t.target_row = j < 8 ? j + 7 : j - 8;
      const i32 dx = kTile * i + kTile / 2 - kCentreX;
      const i32 dy = kTile * j + kTile / 2 - kCentreY;
      t.heading = static_cast<u32>(GetDirection(dx, dy) + kHeadingTurn) % 2048;
      t.speed = 0.0f;
      t.alpha = 0;
      t.timer = TruncateToI32(-GetDistance(dx, dy) / kDelayPerPixel) - kStartDelay;
      t.sense = 0;
    }
  }
  std::fill(&arrived[0][0], &arrived[0][0] + sizeof arrived, u8{0});
  event = std::make_unique<CEventManager>(skin, kNoEventCode, kEventFile);
}

bool CScrollManager::UpdateShatter() {
  for (i32 i = 0; i < kColumns; ++i) {
    for (i32 j = 0; j < kRows; ++j) {
      ScrollTile& t = tiles[i][j];
      ++t.timer;
      if (arrived[t.target_column][t.target_row]) {
        t.alpha = std::max(t.alpha - kFlashFade, 0);
        continue;
      }
      if (t.timer < kBurst) continue;
      const f32 targetX = kTileF * static_cast<f32>(t.target_column);
      const f32 targetY = kTileF * static_cast<f32>(t.target_row);
      if (t.timer == kBurst) {
        const f32 dx = t.x + kTileF / 2 - static_cast<f32>(kCentreX);
        const f32 dy = t.y + kTileF / 2 - static_cast<f32>(kCentreY);
        t.speed = GetDistance(TruncateToI32(dx), TruncateToI32(dy)) / kBurstPerPixel + kBurstBase;
      }
      if (t.timer < kTurn) {
        t.speed *= kSlowing;
      } else if (t.timer == kTurn) {
        t.heading = static_cast<u32>(GetDirectionF(targetX - t.x, targetY - t.y));
        t.speed = kStepBack;
      } else {
        t.speed += kSpeedUp;
      }
      const i32 h = static_cast<i32>(t.heading);
      t.x = Bounded(t.x + GetCos(h) * t.speed);
      t.y = Bounded(t.y + GetSin(h) * t.speed);
      if (t.timer < kTurn) continue;
      const f32 ahead = GetCos(h) * (targetX - t.x) + GetSin(h) * (targetY - t.y);
      if (ahead < 0.0f) {
        // Past its cell: it lands there and flashes.
        arrived[t.target_column][t.target_row] = 1;
        t.speed = 0.0f;
        t.alpha = 255;
      }
    }
  }

  if (counter == kFirstSoundAt) PlaySE(kFirstSound);
  if (counter == kSecondSoundAt) PlaySE(kSecondSound);
  if (counter == kThirdSoundAt) PlaySE(kThirdSound);
  for (CChara& c : World->charas) {
    if (c.IsLive()) c.Animate(0);
  }
  if (event) {
    event->Step();
    if (counter == kCloseEventAt) event->CtrlGoto(kCloseLabel);
  }
  if (counter < kDoneAt) return false;
  RequestBGM(static_cast<i32>(WorldMap->bgm), kMusicFade);
  return true;
}

void CScrollManager::DrawShatter() {
  const u32 background = 0xFF000000u | Channel(counter, kPhaseRed) << 16 |
                         Channel(counter, kPhaseGreen) << 8 | Channel(counter, kPhaseBlue);
  Kit3D::Clear(1, background, 1.0f, 0);

  // The pieces of the old screen still in flight.
  for (i32 i = 0; i < kColumns; ++i) {
    for (i32 j = 0; j < kRows; ++j) {
      const ScrollTile& t = tiles[i][j];
      if (arrived[t.target_column][t.target_row]) continue;
      BlitCaptureRect(TruncateToI32(t.src_x), TruncateToI32(t.src_y), TruncateToI32(t.x),
                      TruncateToI32(t.y), kTile, kTile);
    }
  }

  // The new block shows where pieces have landed.
  const u8* mask = &arrived[0][0];
  for (i32 layer = TILE_LAYER_COUNT - 1; layer >= 0; --layer) {
    WorldMap->DrawLayer(layer, 0, 0, mask);
  }

  // The flash of each fresh landing.
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < kColumns; ++i) {
    for (i32 j = 0; j < kRows; ++j) {
      const ScrollTile& t = tiles[i][j];
      if (t.alpha <= 0 || !arrived[t.target_column][t.target_row]) continue;
      dst.Set(kTileF * static_cast<f32>(t.target_column), kTileF * static_cast<f32>(t.target_row),
              kTileF, kTileF);
      const u32 alpha = static_cast<u32>(std::min(t.alpha, 255));
      CSprite2D::QueueQuad(skin, dst, kZ, kFlashSource, alpha << 24 | kFlashColor);
    }
  }
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(2);
    Kit3D::SetTextureFilter(0);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }
  Kit3D::SetBlendType(1);

  World->DrawCharas(0, 0, KIND_CHARA);
  World->hud.Draw(0);
  if (event) {
    event->DrawItemNameWindow();
    event->DrawText();
  }
}
