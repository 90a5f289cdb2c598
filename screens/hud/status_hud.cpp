// The status display's object: the skin, the per-frame update, the restart on
// block entry, the banner's start and the order Draw queues its elements in.

#include "screens/hud/status_hud.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "field/map/block_clear.h"
#include "field/transitions/scroll_manager.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"
#include "screens/menu/save_refusal.h"
#include "screens/menu/status_menu.h"

namespace {

constexpr f32 kQuadZ = 32767.0f;
constexpr i32 kShakeFrames = 10;
constexpr f32 kLampStep = 0.125f;
constexpr f32 kLampFlipLevel = 0.0625f;  // the lamp turns over once shrunk to this
constexpr i32 kLampAlphaStep = 12;
constexpr i32 kClosedCounter = 65536;  // boss and timer panels long since closed
constexpr i32 kSeClearBanner = 24;
constexpr i32 kSeFailBanner = 29;
constexpr i32 kClearBannerFrames = 75;
constexpr i32 kFailBannerFrames = 120;
constexpr i32 kRowsOnAt = 20;  // banner frames left when a clear's reward rows start
// Each reward row waits this long after the banner starts before it counts up.
constexpr i32 kRowDelays[RESULT_ROW_COUNT] = {-20, -36, -52, -58, -64, -70, -76};

// The frame counters stop after about twelve days in one block: the drawing
// multiplies them by up to 24, which must stay inside an i32.
constexpr i32 kCounterCap = 1 << 26;

void CountUp(i32* counter) {
  if (*counter < kCounterCap) ++*counter;
}

u32 CurrentMapflug() { return WorldMap ? WorldMap->mapflug : 0; }

u8 SavingAllowed() { return SaveRefusalReason() == SAVE_ALLOWED ? 1 : 0; }

}  // namespace

CStatusHud::CStatusHud() {
  texture = CTexture::CreateFromFile("status.bmp", 14, 0xFF000000, 0);
  skin = CSprite2D::Create(4096, 1, false);
  CSprite2D::SetTexture(skin, 0, texture);
}

CStatusHud::~CStatusHud() {
  // The runners' objects draw with the skin: they go first.
  block_clear.Reset();
  menu.Reset();
  event.Reset();
  ReleaseHandle(skin);
  ReleaseHandle(texture);
}

void CStatusHud::Update(f32 x, f32 y) {
  const u32 mapflug = CurrentMapflug();
  if (mapflug & MAPFLUG_HUD_FROZEN) return;

  CountUp(&open_counter);
  CountUp(&boss_counter);
  CountUp(&timer_counter);
  player_x = x;
  player_y = y;

  // A lost hit point shakes the partly filled HP cell for a few frames.
  const i32 hp = GameFlags->GetNum(NUM_HP);
  if (hp < last_hp) shake_frames = kShakeFrames;
  if (shake_frames >= 1) {
    shake_x = static_cast<f32>(GameRand() % 24 - 12);
    shake_y = static_cast<f32>(GameRand() % 24 - 12);
    --shake_frames;
  } else {
    shake_x = 0.0f;
    shake_y = 0.0f;
  }
  last_hp = hp;

  // The lamp shrinks away, turns over to the new state and grows back.
  const u8 allowed = SavingAllowed();
  if (save_lamp != allowed) {
    lamp_level -= kLampStep;
    if (lamp_level <= kLampFlipLevel) save_lamp = allowed;
  } else {
    lamp_level = std::min(lamp_level + kLampStep, 1.0f);
  }
  lamp_alpha = std::min(lamp_alpha + kLampAlphaStep, 255);
  lamp_slide1 = std::min(lamp_slide1 + 1.0f, 0.0f);
  lamp_slide2 = std::min(lamp_slide2 + 1.0f, 0.0f);

  // Another block puts the reward rows away.
  const i32 code = GameFlags->GetNum(NUM_HERO_DEST_MAP);
  const u8 column = static_cast<u8>(code & 15);
  const u8 row = static_cast<u8>(code >> 4 & 15);
  if (column != block_column || row != block_row) result_rows_on = 0;
  block_column = column;
  block_row = row;

  // The boss gauge and the timer panel open and close with their bits.
  const bool boss = GameFlags->GetBit(BIT_BOSS_GAUGE);
  if (boss != (boss_shown != 0)) {
    boss_counter = 0;
    boss_shown = boss ? 1 : 0;
  }
  const bool timer = GameFlags->GetBit(BIT_ROOM_TIMER);
  if (timer != (timer_shown != 0)) {
    timer_counter = 0;
    timer_shown = timer ? 1 : 0;
  }

  if (banner_on) {
    if (BannerTimer > INT_MIN) --BannerTimer;
    if (BannerTimer == kRowsOnAt && (mapflug & MAPFLUG_CLEAR)) result_rows_on = 1;
  }
  for (i32 i = 0; i < RESULT_ROW_COUNT; ++i) {
    if (result_rows_on) {
      if (ResultRowTimers[i] < 2 * i + 40) ++ResultRowTimers[i];
    } else if (ResultRowTimers[i] > 0) {
      --ResultRowTimers[i];
    }
  }
}

void CStatusHud::Reset() {
  open_counter = 0;
  boss_counter = kClosedCounter;
  timer_counter = kClosedCounter;
  last_hp = 0;
  shake_frames = 0;
  boss_shown = 0;
  timer_shown = 0;
  save_lamp = SavingAllowed();
  lamp_alpha = -48;
  lamp_slide1 = -16.0f;
  lamp_slide2 = -12.0f;
  lamp_level = 1.0f;
  result_rows_on = 0;
  BannerTimer = 0;
  std::fill(std::begin(ResultRowTimers), std::end(ResultRowTimers), 0);
  GameFlags->SetBit(BIT_BOSS_GAUGE, false);
}

void CStatusHud::StartBanner() {
  const u32 mapflug = CurrentMapflug();
  if (mapflug & MAPFLUG_CLEAR) {
    InitBannerA();
    PlaySE(kSeClearBanner);
    BannerTimer = kClearBannerFrames;
  } else if (mapflug & MAPFLUG_FAIL) {
    InitBannerB();
    PlaySE(kSeFailBanner);
    BannerTimer = kFailBannerFrames;
  }
  banner_on = 1;
  result_rows_on = 0;
  std::copy(std::begin(kRowDelays), std::end(kRowDelays), ResultRowTimers);
}

void CStatusHud::Draw(u8 dim) {
  alpha_scale = dim ? 0.5f : 1.0f;

  Kit3D::SetTextureFilter(0);
  CSprite2D::ClearQueue(skin);
  DrawEquipment();
  DrawGauges();
  DrawCounters();
  DrawSaveLamp();
  if (GameFlags->GetBit(BIT_HAS_MINIMAP)) DrawMinimap();
  DrawBossGauge();
  DrawRoomTimer();
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }

  if (!banner_on) return;
  if (BannerTimer > 0) DrawBanner();
  if (BannerTimer < kRowsOnAt) DrawResultRows();
}

f32 CStatusHud::Fade(f32 ax, f32 ay) const {
  const f32 d = GetDistance(TruncateToI32(ax - player_x), TruncateToI32(ay - player_y));
  return std::clamp(d / 192.0f, 0.25f, 1.0f);
}

void CStatusHud::Queue(f32 alpha) {
  const i32 a = TruncateToI32(alpha);
  if (a <= 0) return;
  const u32 color = static_cast<u32>(a & 0xFF) << 24 | 0xFFFFFF;
  CSprite2D::QueueQuad(skin, dst, kQuadZ, src, color);
}
