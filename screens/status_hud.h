#pragma once
// The status display drawn over the field, and the owner of the window skin
// (status.bmp and the one sprite every window draws its frames with) and of
// the game-mode runners. The world holds the one instance.
//
// This step gives the object with its skin; Update and Draw are filled in
// with the display's own step, and each runner is defined with its mode.

#include "platform/kit_types.h"

class CTexture;
class CSprite2D;

class CStatusHud {
 public:
  CStatusHud();   // status.bmp and the skin sprite bound to it
  ~CStatusHud();  // releases both
  CStatusHud(const CStatusHud&) = delete;
  CStatusHud& operator=(const CStatusHud&) = delete;

  // Once per frame of field play: (x, y) is the heroine's hit centre.
  void Update(f32 x, f32 y);
  // Once per drawn frame, after the field; dim draws at half alpha.
  void Draw(u8 dim);

  // The game-mode runners: true when the mode has finished.
  bool RunMenuMode();
  bool RunScrollMode(u32 param);
  bool RunBlockClearMode(u32 param);
  bool RunEventMode();
  bool RunDeathMode();

  CTexture* texture = nullptr;
  CSprite2D* skin = nullptr;  // 4096 vertices, status.bmp on stage 0
  f32 alpha_scale = 1.0f;     // 1.0, or 0.5 while Draw dims
};
