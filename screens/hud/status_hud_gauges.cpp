// The status display's left and top elements: the equipped item and sword,
// the HP and MP cells, money and experience points, and the save lamp.

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "app/article_tables.h"
#include "screens/hud/status_hud.h"

namespace {

constexpr i32 kIconSize = 40;
constexpr i32 kIconsPerRow = 6;
constexpr f32 kItemIconTop = 256.0f;   // two rows of six item icons
constexpr f32 kSwordIconTop = 336.0f;  // and of six sword icons below them

constexpr i32 kCellCount = 10;
constexpr f32 kCellSize = 24.0f;

constexpr i32 kCounterDigits = 10;  // every i32 fits

f32 Clamp255(i32 v) { return static_cast<f32>(std::clamp(v, 0, 255)); }
f32 Clamp255(f32 v) { return std::clamp(v, 0.0f, 255.0f); }

// The source of an equipped article's icon, false for a number outside its
// table (a damaged save): no icon then, rather than a cell outside the rows.
bool IconSource(i32 n, f32 top, RectF* src) {
  if (n < 0 || n >= ARTICLE_ROWS) return false;
  src->Set(static_cast<f32>(n % kIconsPerRow * kIconSize),
           static_cast<f32>(n / kIconsPerRow * kIconSize) + top, kIconSize, kIconSize);
  return true;
}

// One of the two rows of cells with its header: what differs between HP and
// MP. Sources are in status.bmp.
struct Gauge {
  i32 value_flag;
  i32 max_flag;
  i32 unit;          // value of one cell
  bool shakes;       // the partly filled cell follows the shake offsets
  f32 anchor_x;      // of the proximity fade (y 20)
  f32 left;          // x of cell 0 once in place
  i32 cell_slide;    // cell 0's offset at t = 0 (cell i starts 6i further)
  i32 cell_delay;    // frames before cell 0 fades in
  f32 full_x;        // source of a full cell (y 88)
  f32 partial_y;     // source of the filled part (x 376)
  f32 empty_x;       // source of an empty cell (y 128)
  f32 header_x;      // plate x once in place; the rule follows it, the name sits on it
  i32 header_slide;  // the header's offset at t = 0
  i32 header_delay;
  f32 plate_y;  // source (184, plate_y)
  f32 rule_y;   // source (234, rule_y)
  f32 name_y;   // source (96, name_y)
};

constexpr Gauge kGauges[] = {
    {.value_flag = NUM_HP,
     .max_flag = STAT_MAXHP,
     .unit = 24,
     .shakes = true,
     .anchor_x = 244.0f,
     .left = 124.0f,
     .cell_slide = 20,
     .cell_delay = 2,
     .full_x = 0.0f,
     .partial_y = 208.0f,
     .empty_x = 184.0f,
     .header_x = 108.0f,
     .header_slide = 10,
     .header_delay = 2,
     .plate_y = 176.0f,
     .rule_y = 208.0f,
     .name_y = 80.0f},
    {.value_flag = NUM_MP,
     .max_flag = STAT_MAXMP,
     .unit = 384,
     .shakes = false,
     .anchor_x = 510.0f,
     .left = 390.0f,
     .cell_slide = 40,
     .cell_delay = 10,
     .full_x = 24.0f,
     .partial_y = 232.0f,
     .empty_x = 208.0f,
     .header_x = 374.0f,
     .header_slide = 14,
     .header_delay = 6,
     .plate_y = 192.0f,
     .rule_y = 216.0f,
     .name_y = 96.0f},
};

// Money or experience points: a panel and the figure.
struct Counter {
  i32 flag;
  f32 y;          // the panel's row
  f32 anchor_y;   // of the proximity fade (x 106)
  i32 slide_end;  // t at which the panel is in place
  i32 panel_delay;
  f32 name_x;  // once in place; the name slides half as far again
  RectF name;  // source
  f32 unit_x, unit_y;
  RectF unit;      // source
  i32 drop_start;  // digit 0 falls from this height
  i32 digit_delay;
  f32 drift;  // money digits fall from the left (-1), points from the right (+1)
};

constexpr Counter kCounters[] = {
    {.flag = NUM_money,
     .y = 432.0f,
     .anchor_y = 428.0f,
     .slide_end = 24,
     .panel_delay = 4,
     .name_x = 20.0f,
     .name = {216, 40, 40, 16},
     .unit_x = 176.0f,
     .unit_y = 434.0f,
     .unit = {160, 40, 24, 16},
     .drop_start = 32,
     .digit_delay = 2,
     .drift = -1.0f},
    {.flag = NUM_exp,
     .y = 456.0f,
     .anchor_y = 452.0f,
     .slide_end = 32,
     .panel_delay = 10,
     .name_x = 8.0f,
     .name = {0, 56, 64, 16},
     .unit_x = 172.0f,
     .unit_y = 460.0f,
     .unit = {184, 40, 32, 16},
     .drop_start = 48,
     .digit_delay = 6,
     .drift = 1.0f},
};

}  // namespace

void CStatusHud::DrawEquipment() {
  const i32 t = open_counter;
  const f32 ya = static_cast<f32>(std::min(2 * t - 28, 4));
  const f32 yb = static_cast<f32>(std::min(2 * t - 20, 4));
  const f32 fa = Fade(26.0f, ya);
  const f32 fb = Fade(78.0f, yb);
  const f32 a = Clamp255(static_cast<f32>(t - 1) / 28.0f * 256.0f) * alpha_scale * fa;
  const f32 b = Clamp255(static_cast<f32>(t - 1) / 20.0f * 256.0f) * alpha_scale * fb;

  // The labels drop in, stand for a moment and settle at 16 pixels.
  if (t < 23) {
    label_height_a = static_cast<f32>(48 - 3 * (t - 8));
  } else if (t >= 25) {
    label_height_a = static_cast<f32>(std::min(2 * t - 44, 16));
  }
  if (t < 15) {
    label_height_b = static_cast<f32>(48 - 3 * t);
  } else if (t >= 17) {
    label_height_b = static_cast<f32>(std::min(2 * t - 28, 16));
  }

  dst.Set(2, ya, 48, 48);
  src.Set(184, 208, 48, 48);
  Queue(a);
  dst.Set(54, yb, 48, 48);
  Queue(b);
  if (IconSource(GameFlags->GetNum(NUM_eq_item), kItemIconTop, &src)) {
    dst.Set(6, ya + 4, kIconSize, kIconSize);
    Queue(a);
  }
  if (IconSource(GameFlags->GetNum(NUM_eq_sword), kSwordIconTop, &src)) {
    dst.Set(58, yb + 4, kIconSize, kIconSize);
    Queue(b);
  }
  dst.Set(10, 64 - 1.25f * label_height_a, 32, label_height_a);
  src.Set(0, 72, 32, 16);
  Queue(a);
  dst.Set(50, 64 - 1.25f * label_height_b, 56, label_height_b);
  src.Set(32, 72, 56, 16);
  Queue(b);
}

void CStatusHud::DrawGauges() {
  const i32 t = open_counter;
  for (const Gauge& g : kGauges) {
    const f32 f = Fade(g.anchor_x, 20.0f) * alpha_scale;
    const f32 s = static_cast<f32>(std::max(0, g.header_slide - t / 2));
    const f32 header = Clamp255((t - g.header_delay) * 10) * f;
    dst.Set(g.header_x + s, 28, 64, 16);
    src.Set(184, g.plate_y, 64, 16);
    Queue(header * 0.75f);
    dst.Set(g.header_x + 64 + s, 28, 200, 8);
    src.Set(234, g.rule_y, 4, 8);
    Queue(header * 0.75f);
    dst.Set(g.header_x + 8 + s, 32, 40, 16);
    src.Set(96, g.name_y, 40, 16);
    Queue(header);

    // A value below 0 shows as 0: no cell is drawn part-filled backwards.
    const i32 v = std::max(0, GameFlags->GetNum(g.value_flag));
    const i32 m = GameFlags->GetNum(g.max_flag);
    for (i32 i = 0; i < kCellCount; ++i) {
      const f32 o = static_cast<f32>(std::max(0, 6 * i + g.cell_slide - 2 * t));
      const f32 alpha = Clamp255((t - g.cell_delay) * 24 - 80 * i) * f;
      const f32 x = g.left + kCellSize * static_cast<f32>(i) + o;
      if (i < v / g.unit) {
        dst.Set(x, 8, kCellSize, kCellSize);
        src.Set(g.full_x, 88, kCellSize, kCellSize);
        Queue(alpha);
      } else if (i == v / g.unit && v % g.unit != 0) {
        const f32 w = static_cast<f32>(v - g.unit * i) / static_cast<f32>(g.unit) * kCellSize;
        const f32 sx = g.shakes ? shake_x : 0.0f;
        const f32 sy = g.shakes ? shake_y : 0.0f;
        dst.Set(x + sx, 8 + sy, w, kCellSize);
        src.Set(376, g.partial_y, w, kCellSize);
        Queue(alpha);
        dst.Set(x + w + sx, 8 + sy, kCellSize - w, kCellSize);
        src.Set(g.empty_x + w, 128, kCellSize - w, kCellSize);
        Queue(alpha);
      } else if (i < m / g.unit) {
        dst.Set(x, 8, kCellSize, kCellSize);
        src.Set(g.empty_x, 128, kCellSize, kCellSize);
        Queue(alpha);
      }
    }
  }
}

void CStatusHud::DrawCounters() {
  const i32 t = open_counter;
  for (const Counter& c : kCounters) {
    const f32 f = Fade(106.0f, c.anchor_y) * alpha_scale;
    const f32 p = static_cast<f32>(std::min(t - c.slide_end, 0));
    const f32 panel = Clamp255((t - c.panel_delay) * 12) * f;
    dst.Set(2 + p, c.y, 208, 16);
    src.Set(0, 112, 208, 16);
    Queue(panel * 0.75f);
    dst.Set(1.5f * p + c.name_x, c.y, c.name.width, c.name.height);
    src = c.name;
    Queue(panel);
    dst.Set(c.unit_x + p, c.unit_y, c.unit.width, c.unit.height);
    src = c.unit;
    Queue(panel);

    // Units first, no leading zeros; a value below 0 shows a single 0.
    u8 digits[SPLIT_DIGIT_COUNT];
    SplitDigits(digits, std::max(0, GameFlags->GetNum(c.flag)));
    for (i32 j = 0; j < kCounterDigits && digits[j] != NO_DIGIT; ++j) {
      const i32 drop = std::max(0, c.drop_start - 2 * t + 6 * j);
      const f32 alpha = Clamp255((t - c.digit_delay) * 16 - 80 * j) * f;
      dst.Set(156.0f - 16.0f * static_cast<f32>(j) + p + c.drift * static_cast<f32>(drop / 2),
              c.y + static_cast<f32>(drop), 16, 16);
      src.Set(static_cast<f32>(digits[j] * 16), 40, 16, 16);
      Queue(alpha);
    }
  }
}

void CStatusHud::DrawSaveLamp() {
  const f32 a = static_cast<f32>(lamp_alpha) * Fade(52.0f, 72.0f) * alpha_scale;
  dst.Set(4 + lamp_slide2, 62, 96, 16);
  src.Set(256, 240, 96, 16);
  Queue(std::clamp(a, 0.0f, 192.0f));
  dst.Set(10 + lamp_slide1, 60, 48, 16);
  src.Set(376, 192, 48, 16);
  Queue(Clamp255(a));
  dst.Set(62 + lamp_slide1, 68 - 8 * lamp_level, 32, 16 * lamp_level);
  src.Set(save_lamp == 1 ? 424 : 456, 192, 32, 16);
  Queue(Clamp255(a));
}
