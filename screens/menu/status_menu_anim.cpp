// The status menu's motion: the cursor highlight, the background tiles and
// frames with the closing check, each panel's fades and slides, the scrolling
// of the long lists and the equip flash.

#include <algorithm>
#include <cmath>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "platform/kit_app.h"
#include "screens/menu/status_menu.h"
#include "screens/window_fade.h"

namespace {

// Grow adds 32 a frame, so a piece starting at 0 passes 255 on its eighth shown frame (8 × 32 =
// 256).
constexpr i32 kFadeStep = 32;
// Fades without a cap of their own stop here: only whether a fade is above
// 255 matters, and the leave values reach 576 at most.
constexpr i32 kFadeBound = 1024;
// Slides stop here, far beyond the screen, so a panel left hidden for days
// cannot lose precision.
constexpr f32 kSlideBound = 1024.0f;
constexpr i32 kRowHeight = 48;
constexpr f32 kViewSpan = 144.0f;  // four rows of 48 in view
constexpr i32 kTileTurn = 768;
constexpr i32 kTileFade = 24;
// Keeps a closing tile's counter small enough that 768 × counter stays inside i32: 2^20 × 768 =
// 805,306,368.
constexpr i32 kCounterBound = 1 << 20;

// Fade without a cap: +32 shown, -32 hidden, held to the bounds.
i32 Grow(i32 fade) { return StepFade(fade, kFadeStep, -kFadeBound * 4, kFadeBound); }
// GrowCapped stops at 255 and ShrinkFloored at 0, for pieces whose fade is read as plain alpha.
i32 GrowCapped(i32 fade) { return StepFade(fade, kFadeStep, INT_MIN, 255); }
i32 Shrink(i32 fade) { return StepFade(fade, -kFadeStep, -kFadeBound * 4, kFadeBound); }
i32 ShrinkFloored(i32 fade) { return StepFade(fade, -kFadeStep, 0, kFadeBound); }

// Every outward slide goes through here, so a hidden panel's offset stops at ±1024 however long it
// stays hidden.
f32 Nudge(f32 slide, f32 by) { return std::clamp(slide + by, -kSlideBound, kSlideBound); }

bool InStates(i32 state, std::initializer_list<i32> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// The scroll eases until the cursor's row is among the four in view.
void EaseScroll(f32* scroll, i32 cursor) {
  // Target is the top of the cursor's row. Example: cursor 6 gives 288; with scroll 0, 0 + 144 <
  // 288, so the goal is 144 and the scroll runs 36, 63, … and snaps to 144 once within 1. A row
  // already in view leaves the scroll alone.
  const f32 t = static_cast<f32>(cursor * kRowHeight);
  if (*scroll > t) {
    *scroll = (t + 3.0f * *scroll) / 4.0f;
    if (std::fabs(*scroll - t) < 1.0f) *scroll = t;
  } else if (*scroll + kViewSpan < t) {
    const f32 goal = t - kViewSpan;
    *scroll = (goal + 3.0f * *scroll) / 4.0f;
    if (std::fabs(*scroll - goal) < 1.0f) *scroll = goal;
  }
}

// Rows scrolled out of view fade quickly, and at once further out.
void FadeOutOfView(MenuPiece* rows, i32 count, f32 scroll) {
  for (i32 i = 0; i < count; ++i) {
    const f32 top = static_cast<f32>(kRowHeight * i);
    // Distance of the row's top beyond the nearer edge of the view; negative inside it. With
    // scroll 0, row 4 (top 192) is 48 out and loses 96 a frame, while row 5 (top 240) is 96 out
    // and goes to 0 at once.
    const f32 outside = std::max(scroll - top, top - (scroll + kViewSpan));
    if (outside > 48.0f) {
      rows[i].fade = 0;
    } else if (outside > 24.0f) {
      rows[i].fade = std::max(0, rows[i].fade - 96);
    }
  }
}

// The tile's turn while opening: none once its counter is 0.
i32 OpeningAngle(i32 counter, bool negative) {
  // Even rows turn one way and odd rows the other, by 768 per count left; the min and max keep the
  // sign fixed.
  const i32 a = kTileTurn * counter;
  return negative ? std::min(0, -a) : std::max(0, a);
}

void OpenTile(MenuTile& t, bool negative) {
  if (t.counter > 0) --t.counter;
  // Alpha is only raised, to 255 − 24 × counter (counter 5 gives 135), and reaches 255 with angle
  // 0 when the counter runs out.
  const i32 target = 255 - kTileFade * t.counter;
  if (t.alpha < target) t.alpha = target;
  t.angle = OpeningAngle(t.counter, negative);
}

void CloseTile(MenuTile& t, bool positive) {
  t.counter = std::min(t.counter + 1, kCounterBound);
  // Unlike opening, closing sets alpha outright, so it falls by 24 a frame and is 0 from counter
  // 11.
  t.alpha = std::clamp(255 - kTileFade * t.counter, 0, 255);
  t.angle = positive ? std::max(0, kTileTurn * t.counter) : std::min(0, -kTileTurn * t.counter);
}

}  // namespace

void CStatusMenu::AnimateCursor() {
  // The delay bottoms out at -1, which is the "no delay" value the tests below look for.
  cursor_delay = std::max(cursor_delay - 1, -1);
  const i32 row = std::clamp(cursor[state], 0, MENU_ROW_COUNT - 1);
  if ((state != prev_state || cursor[state] != prev_cursor) && cursor_delay < 0) {
    // A new state or cursor restarts the highlight at phase 1024, so each move begins its pulse at
    // the same point of the wave.
    cursor_phase[state][row] = 1024;
  }
  for (i32 s = 0; s < MENU_STATE_COUNT; ++s) {
    for (i32 r = 0; r < MENU_ROW_COUNT; ++r) {
      // The sine repeats every 2048, so the phase wraps without a trace.
      cursor_phase[s][r] = (cursor_phase[s][r] + 32) & 2047;
      i32& pulse = cursor_pulse[s][r];
      if (s == state && r == row && cursor_delay < 0) {
        pulse = static_cast<i32>(GetSin(cursor_phase[s][r]) * 64.0f + 96.0f) & 255;
      } else {
        // Rows no longer under the cursor lose 16 a frame down to 0, so an old highlight fades
        // rather than vanishing.
        pulse = std::max(0, pulse - 16);
      }
    }
  }
  // When a delay has just run out, the phase is reset so the pulse starts as it would after a
  // move.
  if (cursor_delay == 0) cursor_phase[state][row] = 1024;
}

void CStatusMenu::AnimateTiles() {
  // States 2 to 13 are the open ones; CLOSED, CLOSING and the two closing-with-transition states
  // run the closing branch.
  const bool open = state >= MENU_TOP && state <= MENU_SAVED;
  if (open) {
    for (i32 c = 0; c < MENU_TILE_COLUMNS; ++c) {
      for (i32 r = 0; r < MENU_TILE_ROWS; ++r) OpenTile(tiles[c][r], r % 2 == 0);
    }
    for (i32 k = 0; k < MENU_STRIP_TILES; ++k) OpenTile(strip[k], k % 2 == 0);
    frame_alpha = std::min(255, frame_alpha + 8);
    for (u8& t : frame_countdown) t = t > 0 ? t - 1 : 0;
    if (portrait.fade < 255) {
      portrait.fade = std::min(255, portrait.fade + 32);
      // The portrait drifts right one pixel a frame only while it fades in.
      if (portrait.fade > 0) portrait.x += 1.0f;
    }
    return;
  }
  for (i32 c = 0; c < MENU_TILE_COLUMNS; ++c) {
    // Tiles more than one column right of their row's index turn one way and the rest the other.
    for (i32 r = 0; r < MENU_TILE_ROWS; ++r) CloseTile(tiles[c][r], r - c < -1);
  }
  for (i32 k = 0; k < MENU_STRIP_TILES; ++k) CloseTile(strip[k], k % 2 == 0);
  frame_alpha = std::max(0, frame_alpha - 16);
  for (u8& t : frame_countdown) t = t > 0 ? t - 1 : 0;
  const auto grow = [](u8& e) { e = e < 255 ? e + 1 : e; };
  // Frame pieces are erased in two chains: piece 1 counts to 12 before pieces 2 and 3 start, and
  // piece 5 counts to 8 before 6 and 7; pieces 3 and 7 keep counting up to 255.
  frame_erase[0] = 1;
  if (frame_erase[1] < 12) ++frame_erase[1];
  if (frame_erase[1] >= 12) {
    frame_erase[2] = 1;
    grow(frame_erase[3]);
  }
  if (frame_erase[5] < 8) ++frame_erase[5];
  if (frame_erase[5] >= 8) {
    frame_erase[6] = 1;
    grow(frame_erase[7]);
  }
  portrait.fade = Shrink(portrait.fade);
  portrait.x = Nudge(portrait.x, -1.0f);
}

bool CStatusMenu::ClosingComplete() const {
  for (i32 r = 0; r < MENU_TILE_ROWS; ++r) {
    // Closing is done when each tile of the last column has counted past 9, that is the tenth
    // closing frame for a tile that was fully open.
    if (tiles[MENU_TILE_COLUMNS - 1][r].counter <= 9) return false;
  }
  return true;
}

void CStatusMenu::AnimateTopPanel() {
  const bool shown = state == MENU_TOP;
  const auto step = [&](MenuPiece& p) {
    if (shown) {
      p.fade = Grow(p.fade);
      if (p.fade > 0) p.slide = SlideTowardZero(p.slide);
    } else {
      p.fade = Shrink(p.fade);
      // A hidden piece slides only while its fade is between 1 and 255: right when the menu
      // closes, left when another panel takes over.
      if (p.fade > 0 && p.fade < 256) p.slide = Nudge(p.slide, state == MENU_CLOSING ? 1.0f : -1.0f);
    }
  };
  for (MenuPiece& p : status_rows) step(p);
  for (MenuPiece& p : top_entries) step(p);
  if (shown) {
    marker_fade = GrowCapped(marker_fade);
    if (marker_fade > 0) {
      const f32 cap = static_cast<f32>(GameFlags->GetNum(NUM_LEVEL_CAP));
      // Eases toward 25 × cap + 48, the point where the formula returns its input; a level cap of
      // 3 settles at 123.
      marker_offset = (25.0f * cap + 5.0f * marker_offset + 48.0f) / 6.0f;
    }
  } else {
    marker_fade = Shrink(marker_fade);
  }
}

void CStatusMenu::AnimateListPanel() {
  const bool shown = state >= MENU_ITEMS && state <= MENU_ARMOR;
  for (MenuPiece& p : list_rows) {
    if (shown) {
      p.fade = GrowCapped(p.fade);
      if (p.fade > 0 && p.slide > 0) p.slide -= 1.0f;
    } else {
      p.fade = ShrinkFloored(p.fade);
      // Slides keep growing after the fade reaches 0, up to the Nudge bound.
      if (p.fade < 255) p.slide = Nudge(p.slide, 1.0f);
    }
  }
  const auto box = [&](i32& fade, f32& slide) {
    if (shown) {
      fade = GrowCapped(fade);
      if (fade > 0 && slide > 0) slide -= 1.0f;
    } else {
      fade = ShrinkFloored(fade);
      if (fade > 0) slide = Nudge(slide, 1.0f);
    }
  };
  box(equipped_box.fade, equipped_box.slide);
  box(list_bar.fade, list_bar.slide);
  // The scroll follows the remembered list's cursor even while the panel is hidden.
  EaseScroll(&list_scroll, cursor[MenuMemory.list_state]);
  FadeOutOfView(list_rows, MENU_ROW_COUNT, list_scroll);
}

void CStatusMenu::AnimateSystemPanel() {
  const bool shown = state == MENU_SYSTEM;
  for (MenuPiece& p : system_entries) {
    if (shown) {
      p.fade = Grow(p.fade);
      if (p.fade > 0) p.slide = SlideTowardZero(p.slide);
    } else {
      p.fade = Shrink(p.fade);
      // Leaving toward CLOSING or TOP slides the entries right, any other state left.
      if (p.fade < 256) p.slide = Nudge(p.slide, InStates(state, {MENU_CLOSING, MENU_TOP}) ? 1.0f : -1.0f);
    }
  }
  // The screen-mode entry names the mode a press would switch to.
  MenuPiece& screen = system_entries[3];
  // Set every frame, so the picture follows a mode switch made while the panel is open.
  if (IsFullScreen()) {
    screen.source_x = 336.0f;
    screen.source_y = 248.0f;
    screen.width = 120.0f;
  } else {
    screen.source_x = 336.0f;
    screen.source_y = 144.0f;
    screen.width = 168.0f;
  }
}

void CStatusMenu::AnimateSlotPanel() {
  const bool listShown = state == MENU_SAVE_SLOTS || state == MENU_LOAD_SLOTS;
  const bool asking = state == MENU_ASK_OVERWRITE || state == MENU_ASK_LOAD;
  const i32 chosen = cursor[MenuMemory.slot_state];
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    MenuPiece& p = slot_rows[i];
    // While a confirmation is asked, the chosen slot's row stays shown and the others fade.
    if (listShown || (asking && i == chosen)) {
      p.fade = GrowCapped(p.fade);
      if (p.fade > 0) p.slide = SlideTowardZero(p.slide);
    } else {
      p.fade = Shrink(p.fade);
      if (p.fade < 256) {
        p.slide = Nudge(p.slide, InStates(state, {MENU_CLOSING, MENU_SYSTEM}) ? 1.0f : -1.0f);
      }
    }
  }
  if (listShown) {
    slot_bar.fade = GrowCapped(slot_bar.fade);
    if (slot_bar.fade > 0) slot_bar.slide = SlideTowardZero(slot_bar.slide);
    slot_header.fade = GrowCapped(slot_header.fade);
    if (slot_header.fade > 0 && slot_header.slide < 0) slot_header.slide += 1.0f;
    // The lift decays by a quarter plus one each frame, floored at 0: 40 becomes 29, then 20.75.
    slot_lift = std::max(0.0f, slot_lift * 3.0f / 4.0f - 1.0f);
  } else {
    slot_bar.fade = ShrinkFloored(slot_bar.fade);
    if (slot_bar.fade > 0) {
      const bool right = InStates(state, {MENU_SYSTEM, MENU_ASK_TITLE, MENU_KEYS});
      slot_bar.slide = Nudge(slot_bar.slide, right ? 1.0f : -1.0f);
    }
    slot_header.fade = Shrink(slot_header.fade);
    if (slot_header.fade < 256) slot_header.slide = Nudge(slot_header.slide, -1.0f);
  }
  // The scroll follows the cursor in every state, so a list left while it
  // still moves goes on scrolling as it fades out.
  EaseScroll(&slot_scroll, chosen);
  if (asking) {
    // The chosen row comes into view and rises above the confirmation.
    const f32 top = static_cast<f32>(chosen * kRowHeight);
    // Snaps rather than eases, so the chosen row is in view at once; slot 5 (top 240) with scroll
    // 0 puts the scroll at 96.
    if (slot_scroll > top) slot_scroll = top;
    if (slot_scroll + kViewSpan < top) slot_scroll = top - kViewSpan;
    const f32 rowY = slot_rows[std::clamp(chosen, 0, SAVE_SLOT_COUNT - 1)].y;
    // Eases a quarter of the way each frame toward the row's screen height less 120.
    slot_lift = ((rowY - 120.0f - slot_scroll) + 3.0f * slot_lift) / 4.0f;
  }
  FadeOutOfView(slot_rows, SAVE_SLOT_COUNT, slot_scroll);
}

void CStatusMenu::AnimateSavedNotice() {
  MenuPiece& p = saved_notice;
  if (state == MENU_SAVED) {
    p.fade = GrowCapped(p.fade);
    if (p.fade > 0 && p.slide > 0) p.slide -= 1.0f;
  } else {
    p.fade = Shrink(p.fade);
    // Unlike the other panels, the notice keeps sliding right whatever its fade, held only by the
    // bound.
    p.slide = Nudge(p.slide, 1.0f);
  }
}

void CStatusMenu::AnimateConfirmPanel() {
  const bool shown = InStates(state, {MENU_ASK_TITLE, MENU_ASK_OVERWRITE, MENU_ASK_LOAD});
  const auto step = [&](MenuPiece& p) {
    if (shown) {
      p.fade = Grow(p.fade);
      if (p.fade > 0 && p.slide > 0) p.slide -= 1.0f;
    } else {
      p.fade = Shrink(p.fade);
      // Pieces slide left toward the saved notice and right toward any other state.
      if (p.fade < 256) p.slide = Nudge(p.slide, state == MENU_SAVED ? -1.0f : 1.0f);
    }
  };
  for (MenuPiece& p : message) step(p);
  for (MenuPiece& p : buttons) step(p);
}

void CStatusMenu::AnimateKeyPanel() {
  const bool shown = state == MENU_KEYS;
  if (shown) {
    key_header.fade = GrowCapped(key_header.fade);
    // The header slides in from above (negative offset) and the captions from the other side.
    if (key_header.fade > 0 && key_header.slide < 0) key_header.slide += 1.0f;
    key_captions.fade = GrowCapped(key_captions.fade);
    if (key_captions.fade > 0 && key_captions.slide > 0) key_captions.slide -= 1.0f;
  } else {
    key_header.fade = Shrink(key_header.fade);
    if (key_header.fade < 256) key_header.slide = Nudge(key_header.slide, -1.0f);
    key_captions.fade = Shrink(key_captions.fade);
    if (key_captions.fade < 256) key_captions.slide = Nudge(key_captions.slide, 1.0f);
  }
  for (MenuPiece& p : key_rows) {
    if (shown) {
      p.fade = Grow(p.fade);
      if (p.fade > 0 && p.slide > 0) p.slide -= 1.0f;
    } else {
      p.fade = Shrink(p.fade);
      if (p.fade < 256) p.slide = Nudge(p.slide, 1.0f);
    }
  }
}

void CStatusMenu::TickEquipFlash() {
  // Counts down to 0, where the flash stops.
  if (flash_frames > 0) --flash_frames;
}
