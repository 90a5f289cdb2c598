#pragma once
// The area overlay effect: the one layer of an area that lies over (or
// between the layers of) the field picture, chosen by the area file's effect
// type and drawn from one chara entry's textures. A member of the world.
//
// This step gives the object and its entry points; the effect types and their
// handlers are filled in with the overlay effects' own step, so for now every
// type draws and updates nothing.

#include "platform/kit_types.h"

struct CharaEntry;
class CTexture;
class CSprite2D;

class CAreaEffect {
 public:
  CAreaEffect();
  ~CAreaEffect();  // releases the sprite and the buffers
  CAreaEffect(const CAreaEffect&) = delete;
  CAreaEffect& operator=(const CAreaEffect&) = delete;

  // Replaces the running effect by `effect_type` drawn from `chara_entry`'s
  // textures (the area loader's last step).
  void Start(u8 effect_type, CharaEntry* chara_entry);
  // Frees what the running type allocated.
  void ReleaseBuffers();
  // One frame; paused while a screen transition runs.
  void Update(u8 paused);
  // The layer under map layer 1 and the layer over the effects.
  void DrawBack(i32 ox, i32 oy);
  void DrawFront(i32 ox, i32 oy);
  // Moves world-anchored overlays with the map when a transition slides the
  // world by one block.
  void Scroll(i32 dx, i32 dy);

  u8 type = 0;  // 0 = none
  CharaEntry* entry = nullptr;
  CTexture** textures = nullptr;  // the entry's ten textures
  CSprite2D* sprite = nullptr;    // 4096 vertices, one stage
  f32 x = 0.0f, y = 0.0f;
};
