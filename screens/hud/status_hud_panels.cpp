// The status display's right-hand panels: the block minimap, the boss gauge
// and the room timer.

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/field.h"
#include "screens/hud/status_hud.h"

namespace {

constexpr i32 kSeBossGauge = 0x1A;  // ticks while the gauge fills
constexpr i32 kGaugeWidth = 512;
constexpr i32 kTimerUnit = 120;  // frames per unit the room timer shows

// The large digits 0-9 of the room timer: source x and width in row 0.
constexpr f32 kBigDigitX[10] = {0, 32, 48, 80, 104, 136, 160, 184, 208, 232};
constexpr f32 kBigDigitW[10] = {32, 16, 32, 24, 32, 24, 24, 24, 24, 24};

// Alpha of a panel that opens and closes: k counts frames since the change.
i32 OpenAlpha(i32 k, bool shown, i32 step) {
  return shown ? std::min(step * k, 255) : 255 - 10 * k;
}

// The boss's share of the gauge's 512 pixels. Without a boss, or when the
// maximum (number 129) is 0 or less, the gauge is empty; HP above the
// maximum fills it and no more.
i32 BossFill() {
  if (!BossChara) return 0;
  const i64 max = GameFlags->GetNum(NUM_BOSS_MAXHP);
  if (max <= 0) return 0;
  const i64 v = i64{BossChara->hp} * kGaugeWidth / max;
  return static_cast<i32>(std::clamp<i64>(v, 0, kGaugeWidth));
}

}  // namespace

void CStatusHud::DrawMinimap() {
  const i32 t = open_counter;
  const f32 f =
      std::clamp(
          GetDistance(TruncateToI32(548.0f - player_x), TruncateToI32(416.0f - player_y)) / 256.0f,
          0.0625f, 0.875f) *
      alpha_scale;
  const i32 y0 = std::max(0, 16 - t / 2);
  const f32 lift = static_cast<f32>(y0 / 2);

  dst.Set(456, static_cast<f32>(352 + y0), 184, 128);
  src.Set(0, 128, 184, 128);
  Queue(static_cast<f32>(std::min(8 * t, 192)) * f);

  // The cells swirl in around the current block: each starts at its distance
  // from it, turned, and closes in.
  for (i32 i = 0; i < MAP_GRID * MAP_GRID; ++i) {
    const i32 c = i / MAP_GRID;
    const i32 r = i % MAP_GRID;
    const i32 dc = c - block_column;
    const i32 dr = r - block_row;
    f32 e = GetDistance(dc, dr) * 16.0f;
    ApproachZeroF(&e, static_cast<f32>(3 * t));
    const i32 angle = GetDirection(dc, dr) + (t - 32) * 12;
    dst.Set(static_cast<f32>(484 + 16 * c) + GetCos(angle) * e,
            static_cast<f32>(384 + 8 * r) + lift + GetSin(angle) * e, 16, 8);
    const bool visited = GameFlags->GetBit(BIT_VISITED + i);
    const bool marked = GameFlags->GetBit(BIT_MAP_MARK + i);
    src.Set(!visited ? 104 : marked ? 120 : 88, 72, 16, 8);
    Queue(t < 1 ? 0.0f : std::max(0.0f, 160.0f - 4.0f * e) * f);
  }

  const f32 pulse = t < 30 ? static_cast<f32>(8 * t) : 160.0f - 95.0f * GetSin((t - 30) * 12);
  dst.Set(static_cast<f32>(480 + 16 * block_column),
          static_cast<f32>(384 + 8 * block_row) + lift - 4, 24, 16);
  src.Set(232, 240, 24, 16);
  Queue(pulse * f);

  const i32 marker = GameFlags->GetNum(F_MAPST_DEST);
  if (marker >> 8 & 0xFF) {
    dst.Set(static_cast<f32>(480 + 16 * (marker & 15)),
            static_cast<f32>(384 + 8 * (marker >> 4 & 15)) + lift - 4, 24, 16);
    src.Set(232, 224, 24, 16);
    Queue(static_cast<f32>(std::clamp((t - 16) * 12, 0, 255)) * f);
  }
}

void CStatusHud::DrawBossGauge() {
  const i32 k = boss_counter;
  const bool shown = boss_shown != 0;
  const i32 alpha = OpenAlpha(k, shown, 10);
  if (shown && k < 128 && k % 4 == 0) PlaySE(kSeBossGauge);
  if (alpha <= 0) return;

  const f32 v = static_cast<f32>(BossFill());
  const f32 fill = shown ? v * std::min(static_cast<f32>(k) / 128.0f, 1.0f) : v;
  const i32 q = shown ? std::max(0, 15 - k / 2) : k / 2;
  const f32 qf = static_cast<f32>(q);
  const f32 a = static_cast<f32>(alpha) * alpha_scale *
                std::clamp(GetDistance(0, TruncateToI32(32.0f - player_y)) / 192.0f, 0.25f, 1.0f);

  dst.Set(115, qf + 48, 458, 8);
  src.Set(184, 168, 8, 8);
  Queue(a);
  dst.Set(572, qf + 38, 64, 18);
  src.Set(192, 158, 64, 18);
  Queue(a);
  dst.Set(577, static_cast<f32>(34 - q / 2), 56, 16);
  src.Set(152, 56, 56, 16);
  Queue(a);
  dst.Set(116, qf + 48, static_cast<f32>(kGaugeWidth) - fill, 8);
  src.Set(248, 176, 8, 8);
  Queue(a);
  dst.Set(628 - fill, qf + 48, fill, 8);
  src.Set(248, 184, 8, 8);
  Queue(a);
}

void CStatusHud::DrawRoomTimer() {
  const i32 k = timer_counter;
  const bool shown = timer_shown != 0;
  const i32 alpha = OpenAlpha(k, shown, 16);
  if (alpha <= 0) return;
  const f32 z = static_cast<f32>(shown ? std::max(0, 30 - 2 * k) : k);
  const f32 a = static_cast<f32>(alpha) * alpha_scale * Fade(562.0f, 54.0f);

  dst.Set(492 - z, 38, 84, 16);
  src.Set(64, 56, 84, 16);
  Queue(a);

  // Two digits; the tens only when there are any, a negative time as 0.
  u8 digits[SPLIT_DIGIT_COUNT];
  SplitDigits(digits, std::max(0, GameFlags->GetNum(NUM_f_time) / kTimerUnit));
  for (i32 j = 0; j < 2 && digits[j] != NO_DIGIT; ++j) {
    const u8 d = digits[j];
    dst.Set(620 - kBigDigitW[d] / 2 - static_cast<f32>(28 * j) + z, 34, kBigDigitW[d], 40);
    src.Set(kBigDigitX[d], 0, kBigDigitW[d], 40);
    Queue(a);
  }
}
