// Kind 0: the new block slides in and pushes the captured old screen out.
#include <algorithm>

#include "field/field.h"
#include "field/transitions/scroll_manager.h"

namespace {

constexpr i32 kScreenW = 640;
constexpr i32 kScreenH = 480;
constexpr f32 kNobody = -4096.0f;  // the status display's place for no heroine

i32 Toward0(i32 v, i32 step) {
  if (v > step) return v - step;
  if (v < -step) return v + step;
  return 0;
}

}  // namespace

bool CScrollManager::UpdateSlide() {
  offset_x = Toward0(offset_x, step);
  offset_y = Toward0(offset_y, step);
  if (CChara* heroine = ScrollHeroine()) {
    heroine->pos_x = target_x + walk_x;
    heroine->pos_y = target_y + walk_y;
    World->hud.Update(heroine->pos_x + static_cast<f32>(offset_x),
                      heroine->pos_y - heroine->hitarea_cent + static_cast<f32>(offset_y));
  } else {
    World->hud.Update(kNobody, kNobody);
  }
  if (offset_x != 0 || offset_y != 0) return false;
  return ArrivalWalk();
}

void CScrollManager::DrawSlide() {
  World->Draw(offset_x, offset_y);
  // The old screen moves on beside the new block: the strip the new block
  // leaves free shows the old screen's edge that faces it.
  if (offset_x < 0) {
    BlitCaptureRect(0, 0, kScreenW + offset_x, 0, -offset_x, kScreenH);
  } else if (offset_x > 0) {
    BlitCaptureRect(kScreenW - offset_x, 0, 0, 0, offset_x, kScreenH);
  }
  if (offset_y < 0) {
    BlitCaptureRect(0, 0, 0, kScreenH + offset_y, kScreenW, -offset_y);
  } else if (offset_y > 0) {
    BlitCaptureRect(0, kScreenH - offset_y, 0, 0, kScreenW, offset_y);
  }
  World->hud.Draw(0);
}
