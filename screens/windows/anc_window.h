#pragma once
// The warp destination window: the sub-screen that ANC opens in the fifth
// slot. A map in two pictures with up to eight destination markers: seven
// shrines, each enabled by its GOD_CLR_ bit, and a way back that is always
// there. The direction keys move the cursor to the nearest enabled marker in
// the pressed direction; the script prints the help for the destination the
// cursor settles on (label 0x10000000 + cursor). Deciding writes the
// destination's map code into number 768, cancelling writes 0; either posts
// 0x10001000 and starts the fade-out, after which the manager deletes the
// window. The window draws no text.

#include "event/sub_screen.h"
#include "platform/kit_types.h"

class CTexture;

constexpr i32 ANC_DESTINATIONS = 8;
constexpr i32 ANC_WAY_BACK = 7;             // the destination no bit enables
constexpr u32 ANC_LABEL_HELP = 0x10000000;  // + the cursor
constexpr u32 ANC_LABEL_CHOSEN = 0x10001000;

// The map code each destination writes into number 768 on decide.
extern const i32 AncDestinationCode[ANC_DESTINATIONS];

class CAncWindow : public CSubScreen {
 public:
  CAncWindow(CEventManager* manager, CSprite2D* skin);
  ~CAncWindow() override;

  // 0 open with input; any other value closes the window.
  void SetState(i32 value) override;
  // Open and fully faded in.
  bool IsFinished() override;
  // True once closing and faded out.
  bool Update() override;
  void Draw() override;

  void Input();
  void AnimateCursor();
  bool AnimateWindow();
  void AnimateMarkers();

  CTexture* picture0 = nullptr;
  CTexture* picture1 = nullptr;
  CSprite2D* sprite0 = nullptr;
  CSprite2D* sprite1 = nullptr;
  i8 state = 0;
  i32 cursor = ANC_WAY_BACK;
  i32 lastCursor = ANC_WAY_BACK;
  i32 helpCursor = -1;
  u8 enabled[ANC_DESTINATIONS] = {};
  i32 barPhase[ANC_DESTINATIONS] = {};
  i32 barAlpha[ANC_DESTINATIONS] = {};
  f32 gridX[ANC_DESTINATIONS] = {};
  f32 gridY[ANC_DESTINATIONS] = {};
  i8 side = 0;
  i32 inputDelay = 10;
  i32 barDelay = 10;
  i32 alpha = 0;
  f32 slide = 8.0f;
  f32 markerX[ANC_DESTINATIONS] = {};
  f32 markerY[ANC_DESTINATIONS] = {};
  f32 markerSrcX[ANC_DESTINATIONS] = {};
  f32 markerSrcY[ANC_DESTINATIONS] = {};
  f32 markerW[ANC_DESTINATIONS] = {};
  f32 markerH[ANC_DESTINATIONS] = {};
  f32 markerSlide[ANC_DESTINATIONS] = {};
  i32 markerAlpha[ANC_DESTINATIONS] = {};
  i8 sideGroup[ANC_DESTINATIONS] = {};

 private:
  void MoveVertically(i8 y, i8 x);
  void MoveHorizontally(i8 x, i8 y);
  void DrawBackground();
  void DrawMarkers();
};

// Puts the warp window's maker into SubScreenMakers[SLOT_ANC].
void RegisterAncWindow();
