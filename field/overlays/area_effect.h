#pragma once
// The area overlay effect: the one layer of an area that lies over (or
// between the layers of) the field picture, chosen by the area file's effect
// type and drawn from one chara entry's textures. A member of the world.
//
// What a type does lives in four tables of handlers indexed by the type
// (init, update, front draw, back draw); the effect only dispatches to them.
// Each family of types registers its handlers from FillAreaEffectTables
// (field/overlays/area_effect_table.cpp), which the effect's constructor calls.

#include <memory>

#include "field/map/area_file.h"
#include "platform/kit_types.h"

struct CharaEntry;
class CTexture;
class CSprite2D;
class CAreaEffect;

// The records of the types that keep many moving things. Their layouts
// belong to those types; the effect only owns the storage.
struct OverlayMotes;   // the flock's flyers
struct OverlaySparks;  // the flashes' sparks
struct OverlayPieces;  // the pieces of scenery
struct OverlayDrops;   // the falling particles
struct OverlayGlows;   // the drifting glows
class CSplitRectSet;   // the slideshow's pictures

// Storage a type allocates at its start and the effect frees at the next
// start or at its own end. The type that allocates it passes the matching
// free, so the effect never needs the record's layout.
template <class T>
struct OverlayBufferFree {
  void (*free)(T*) = nullptr;
  void operator()(T* p) const {
    if (free) free(p);
  }
};
template <class T>
using OverlayBuffer = std::unique_ptr<T, OverlayBufferFree<T>>;

// A zeroed T with its free; call it where T is a complete type.
template <class T>
OverlayBuffer<T> MakeOverlayBuffer() {
  return OverlayBuffer<T>(new T(), OverlayBufferFree<T>{[](T* p) { delete p; }});
}

// The effect's entry slot when it draws from no entry.
constexpr u8 AREA_EFFECT_NO_ENTRY = 0xFF;

using AreaEffectInit = void (*)(CAreaEffect* e);
using AreaEffectUpdate = void (*)(CAreaEffect* e, u8 paused);
using AreaEffectDraw = void (*)(CAreaEffect* e, i32 x, i32 y);

// The handler tables; an empty slot does nothing. Slot 0 is never run.
extern AreaEffectInit AreaEffectInits[AREA_EFFECT_TYPE_COUNT];
extern AreaEffectUpdate AreaEffectUpdates[AREA_EFFECT_TYPE_COUNT];
extern AreaEffectDraw AreaEffectFronts[AREA_EFFECT_TYPE_COUNT];
extern AreaEffectDraw AreaEffectBacks[AREA_EFFECT_TYPE_COUNT];

// Empties the four tables and lets every family of types register its
// handlers.
void FillAreaEffectTables();
// The families of types, each registering its handlers from its own files:
// the picture layers and tints, the particle overlays, the set pieces.
void RegisterOverlayLayers();
void RegisterParticleOverlays();
void RegisterOverlaySetPieces();
// Puts one type's handlers into the tables (null leaves that slot empty).
void SetAreaEffectHandlers(u8 type, AreaEffectInit init, AreaEffectUpdate update,
                           AreaEffectDraw front, AreaEffectDraw back);

class CAreaEffect {
 public:
  CAreaEffect();   // fills the handler tables
  ~CAreaEffect();  // releases the sprite and the buffers
  CAreaEffect(const CAreaEffect&) = delete;
  CAreaEffect& operator=(const CAreaEffect&) = delete;

  // Replaces the running effect by `effect_type` drawn from the textures of
  // the chara entry in `entry_slot` (the area loader's last step). A type
  // outside the tables is stored as 0, none; a slot outside the entries
  // draws from no textures.
  void Start(u8 effect_type, u8 entry_slot);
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

  // The entry the effect draws from and its texture k (0..9), as the entry
  // slot holds them now: a later load may replace the entry's textures, so
  // handlers look them up when they draw and keep no pointer to them. Null
  // without an entry.
  CharaEntry* Entry() const;
  CTexture* Texture(u32 k) const;

  // The handlers of the particle overlays (field/overlay_particles*.cpp);
  // type 18 shares type 20's init and update.
  void InitType15();
  void UpdateType15(u8 paused);
  void DrawBackType15(i32 ox, i32 oy);
  void InitType19();
  void UpdateType19(u8 paused);
  void DrawFrontType19(i32 ox, i32 oy);
  void InitType20();
  void UpdateType20(u8 paused);
  void DrawFrontType18(i32 ox, i32 oy);
  void DrawFrontType20(i32 ox, i32 oy);
  void InitType26();
  void UpdateType26(u8 paused);
  void DrawFrontType26(i32 ox, i32 oy);

  u8 type = 0;  // 0 = none
  u8 entry_slot = AREA_EFFECT_NO_ENTRY;
  CSprite2D* sprite = nullptr;  // 4096 vertices, one stage
  f32 x = 0.0f, y = 0.0f;       // scroll position or anchor
  f32 vx = 0.0f, vy = 0.0f;     // velocity or spare floats
  i32 timer = 0;                // phase or countdown
  i32 alpha = 0;                // opacity or level (may run negative)
  i32 extra = 0;                // a second level
  OverlayBuffer<OverlayMotes> motes;
  OverlayBuffer<OverlaySparks> sparks;
  OverlayBuffer<OverlayPieces> pieces;
  OverlayBuffer<OverlayDrops> drops;
  OverlayBuffer<CSplitRectSet> slides;
  OverlayBuffer<OverlayGlows> glows;
  RectF dest;  // scratch rectangles of the quads being queued
  RectF src;

 private:
  // Binds the entry's texture 0 as it is now to the sprite.
  void BindFirstTexture();
};
