// The screen transition's object: construction (capture, leaving the old
// block, loading the new one, placing the heroine and her follower), the
// frame's dispatch by kind, the walk-in and the SCROLL runner.

#include "field/transitions/scroll_manager.h"

#include <algorithm>
#include <cmath>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "screens/hud/status_hud.h"

namespace {

// One row per kind: the fade step, the starting value and the value at which
// the screen switches; the status display mode of the capture (-1: kind 5
// captures the block above itself) and the music fade of the area load.
struct KindRow {
  i32 step, value, limit;
  i8 capture_mode;
  u32 load_fade;
};
constexpr KindRow kKinds[SCROLL_KIND_COUNT] = {
    {24, 0, 0, 0, 60},     // slide
    {0, 0, 0, 2, 60},      // area card
    {255, 0, 255, 2, 60},  // cut
    {10, 0, 255, 2, 60},   // fade through swatch A
    {2, 0, 320, 2, 120},   // slow fade A
    {2, 255, 0, -1, 60},   // fall
    {0, 0, 0, 0, 60},      // shatter
    {10, 0, 800, 2, 60},   // fade through swatch B
    {2, 0, 320, 2, 120},   // slow fade B
    {5, 0, 640, 2, 60},    // long fade A
};

// The new block's offset at the start and the heroine's walk-in, by entry
// direction; 4 and above stand still.
struct DirRow {
  i32 offset_x, offset_y;
  f32 walk_x, walk_y;
};
constexpr DirRow kDirs[4] = {
    {0, -480, 0.0f, 68.0f},
    {640, 0, -36.0f, 0.0f},
    {0, 480, 0.0f, -68.0f},
    {-640, 0, 36.0f, 0.0f},
};
constexpr DirRow kFallDir{0, 480, -192.0f, 0.0f};
constexpr i32 kFirstDirectionless = 4;

constexpr i32 kSlideStartCounter = -4;
constexpr f32 kHeroineWalkStep = 4.0f;
constexpr f32 kFollowerWalkStep = 3.0f;
constexpr f32 kNear = 1.0f;
constexpr u8 kFirstFollowerCode = 2;

// The areas whose blocks the status display's minimap marks as visited.
constexpr u8 kMinimapAreas[] = {0x20, 0x30, 0x40, 0x50, 0x60, 0x61,
                                0x70, 0x80, 0x90, 0xB0, 0xC0, 0xD0};

constexpr i32 kVisitedColumnStride = 8;

constexpr i32 kScreenW = 640;
constexpr i32 kScreenH = 480;
constexpr RectF kWholeScreen{0.0f, 0.0f, 640.0f, 480.0f};
constexpr f32 kSwatchZ = 32767.0f;

// After a slide the heroine's hit flags and her code's state word are set
// afresh for the new block.
constexpr u16 kArrivedFlugHit = 0x30;
constexpr i32 kArrivedStatE = 15;

f32 Toward0(f32 v, f32 step) {
  if (v > step) return v - step;
  if (v < -step) return v + step;
  return 0.0f;
}

// The area card's four kit handles, those that are set.
void ReleaseHandles(CScrollManager* m) {
  if (m->card_tiles) CSprite2D::Release(m->card_tiles);
  if (m->card_sprite) CSprite2D::Release(m->card_sprite);
  if (m->card_bg) CTexture::Release(m->card_bg);
  if (m->card_picture) CTexture::Release(m->card_picture);
  m->card_tiles = nullptr;
  m->card_sprite = nullptr;
  m->card_bg = nullptr;
  m->card_picture = nullptr;
}

}  // namespace

CScrollManager* LiveScrollManager = nullptr;

CChara* ScrollHeroine() {
  CChara* c = PlayerChara;
  return c && c->IsLive() ? c : nullptr;
}

CChara* ScrollFollower() {
  const i32 f = GameFlags->GetNum(NUM_PARTY);
  if (f < kFirstFollowerCode || f >= CODE_ALLY_END) return nullptr;
  CChara* c = AllyCharas[f];
  return c && c->IsLive() ? c : nullptr;
}

CScrollManager::CScrollManager(CSprite2D* skin_sprite, u16 code, i32 kind_number, i32 direction)
    : skin(skin_sprite), map_code(code), kind(kind_number), dir(direction) {
  if (kind < 0 || kind >= SCROLL_KIND_COUNT) {
    ThrowFatal("画面切り替えの種類 %d は定義されていません。", kind);
  }
  const KindRow& row = kKinds[kind];
  step = row.step;
  value = row.value;
  limit = row.limit;
  CField* w = World;
  const u8 area = static_cast<u8>(map_code >> 8);
  const u8 b1 = static_cast<u8>(map_code & 0xF);
  const u8 b2 = static_cast<u8>((map_code >> 4) & 0xF);

  if (kind == SCROLL_FALL) {
    w->LoadArea(area, b1, static_cast<u8>(b2 - 1), row.load_fade);
    w->Redraw(0);
  } else {
    w->Redraw(row.capture_mode);
  }
  show_capture = (kind == SCROLL_SLIDE || kind == SCROLL_FALL) ? 0 : 1;

  w->ClearShots();
  w->ClearEffects();
  w->map.LeaveBlock();
  if ((kind == SCROLL_SLIDE && area == w->map.area) || kind == SCROLL_FALL) {
    w->map.EnterBlock(b1, b2);
  } else {
    w->LoadArea(area, b1, b2, row.load_fade);
  }

  DirRow d{0, 0, 0.0f, 0.0f};
  if (kind == SCROLL_FALL) {
    d = kFallDir;
  } else if (dir >= 0 && dir < kFirstDirectionless) {
    d = kDirs[dir];
  } else {
    w->ClearDrops();
  }
  offset_x = d.offset_x;
  offset_y = d.offset_y;
  walk_x = d.walk_x;
  walk_y = d.walk_y;
  if (kind == SCROLL_SLIDE || kind == SCROLL_FALL) w->area_effect.Scroll(offset_x, offset_y);
  w->ScrollDrops(offset_x, offset_y);

  if (CChara* heroine = ScrollHeroine()) {
    target_x = heroine->pos_x;
    target_y = heroine->pos_y;
    heroine->pos_x += walk_x;
    heroine->pos_y += walk_y;
  }
  w->area_effect.Update(1);

  if (CChara* follower = ScrollFollower()) {
    follower->pos_x += walk_x / 18.0f;
    follower->pos_y += walk_y / 34.0f - 1.0f;
    follower_target_x = follower->pos_x;
    follower_target_y = follower->pos_y;
    follower_walk_x = walk_x;
    follower_walk_y = walk_y;
    follower->pos_x += follower_walk_x;
    follower->pos_y += follower_walk_y;
    if (dir >= 0 && dir < kFirstDirectionless) {
      if (CChara* heroine = ScrollHeroine()) follower->direc = heroine->direc;
      follower->UpdateDirFrame();
    }
  }

  counter = kind == SCROLL_SLIDE ? kSlideStartCounter : 0;
  // A kind's set-up that fails halfway gives back what it took: the
  // destructor does not run for an object that was never made.
  try {
    if (kind == SCROLL_CARD) InitCard();
    if (kind == SCROLL_SHATTER) InitShatter();
  } catch (...) {
    ReleaseHandles(this);
    throw;
  }
  LiveScrollManager = this;
}

CScrollManager::~CScrollManager() {
  if (LiveScrollManager == this) LiveScrollManager = nullptr;
  ReleaseHandles(this);
}

bool CScrollManager::Update() {
  ++counter;
  if (counter < 0) return false;
  if (counter == 1) {
    const CMap& m = World->map;
    MarkVisitedBlock(m.area, m.b1, m.b2);
  }
  bool done = false;
  switch (kind) {
    case SCROLL_SLIDE: done = UpdateSlide(); break;
    case SCROLL_CARD: done = UpdateCard(); break;
    case SCROLL_FALL: done = UpdateFall(); break;
    case SCROLL_SHATTER: done = UpdateShatter(); break;
    default: done = UpdateFade(); break;
  }
  if (!show_capture) World->area_effect.Update(1);
  return done;
}

void CScrollManager::Draw() {
  switch (kind) {
    case SCROLL_SLIDE: DrawSlide(); break;
    case SCROLL_CARD: DrawCard(); break;
    case SCROLL_FALL: DrawFall(); break;
    case SCROLL_SHATTER: DrawShatter(); break;
    default: DrawFade(); break;
  }
}

bool CScrollManager::ArrivalWalk() {
  CChara* heroine = ScrollHeroine();
  CChara* follower = ScrollFollower();
  if (!heroine) {
    walk_started = false;
    return true;
  }
  const bool directed = dir >= 0 && dir < kFirstDirectionless;
  if (!walk_started) {
    walk_started = true;
    if (directed) {
      heroine->ChangeMotion(MOVEB, 1);
      if (follower) follower->ChangeMotion(MOVEA, 1);
    }
  }
  heroine->pos_x = target_x + walk_x;
  heroine->pos_y = target_y + walk_y;
  walk_x = Toward0(walk_x, kHeroineWalkStep);
  walk_y = Toward0(walk_y, kHeroineWalkStep);
  const bool heroine_far = std::fabs(heroine->pos_x - target_x) > kNear ||
                           std::fabs(heroine->pos_y - target_y) > kNear;
  if (heroine_far) {
    heroine->Animate(1);
  } else if (follower) {
    heroine->ChangeMotion(STOPA, 1);
  }

  bool done;
  if (follower) {
    follower->pos_x = follower_target_x + follower_walk_x;
    follower->pos_y = follower_target_y + follower_walk_y;
    follower_walk_x = Toward0(follower_walk_x, kFollowerWalkStep);
    follower_walk_y = Toward0(follower_walk_y, kFollowerWalkStep);
    follower->Animate(1);
    done = std::fabs(follower->pos_x - follower_target_x) < kNear &&
           std::fabs(follower->pos_y - follower_target_y) < kNear;
  } else {
    done = std::fabs(heroine->pos_x - target_x) < kNear &&
           std::fabs(heroine->pos_y - target_y) < kNear;
  }
  if (done) walk_started = false;
  return done;
}

void BlitCaptureRect(i32 src_x, i32 src_y, i32 dst_x, i32 dst_y, i32 w, i32 h) {
  // Each edge cut off either picture is cut off both.
  const i32 left = std::max(0, std::max(-src_x, -dst_x));
  const i32 top = std::max(0, std::max(-src_y, -dst_y));
  src_x += left;
  dst_x += left;
  w -= left;
  src_y += top;
  dst_y += top;
  h -= top;
  w = std::min(w, std::min(kScreenW - src_x, kScreenW - dst_x));
  h = std::min(h, std::min(kScreenH - src_y, kScreenH - dst_y));
  if (w <= 0 || h <= 0) return;
  const KitRect src{src_x, src_y, src_x + w, src_y + h};
  const KitRect dst{dst_x, dst_y, dst_x + w, dst_y + h};
  Kit3D::BlitToBackBuffer(&dst, CaptureSurface, &src);
}

void DrawSkinSwatch(CSprite2D* sprite, const RectF& src, i32 alpha) {
  const u32 a = static_cast<u32>(std::clamp(alpha, 0, 255));
  CSprite2D::ClearQueue(sprite);
  CSprite2D::QueueQuad(sprite, kWholeScreen, kSwatchZ, src, a << 24 | 0xFFFFFFu);
  CSprite2D::FlushQueue(sprite);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    Kit3D::SetTextureFilter(0);
    CSprite2D::Draw(sprite);
    Kit3D::EndScene();
  }
}

void MarkVisitedBlock(u8 area, u8 b1, u8 b2) {
  for (u8 a : kMinimapAreas) {
    if (a == area) {
      GameFlags->SetBit(BIT_VISITED + b1 * kVisitedColumnStride + b2, true);
      GameFlags->SetBit(BIT_HAS_MINIMAP, true);
      return;
    }
  }
  GameFlags->SetBit(BIT_HAS_MINIMAP, false);
}

bool CStatusHud::RunScrollMode(u32 param) {
  bool finished = false;
  i32 kind = 0;
  scroll.Run(
      [&] {
        if (LiveScrollManager) ThrowFatal("スクロール管理クラスを、2重に作成しようとしました。");
        return new CScrollManager(skin, static_cast<u16>((param >> 8) & 0xFFFF),
                                  static_cast<i32>((param >> 4) & 15), static_cast<i32>(param & 15));
      },
      [&](CScrollManager& m) {
        finished = m.Update();
        m.Draw();
        kind = m.kind;
        return finished;
      });
  if (!finished) return false;
  if (kind == SCROLL_SLIDE) {
    if (CChara* heroine = ScrollHeroine()) {
      heroine->flug_hit = kArrivedFlugHit;
      heroine->statE = kArrivedStatE;
    }
  }
  return true;
}
