// A character's box edge against the other characters' bodies. Each body the
// edge runs into blocks the end of the edge it lies toward, is pushed along
// by the mover, and, when the heroine walks into a character with a talk
// event, starts that talk.

#include <cmath>

#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"

namespace {

// The fields of one axis: the one the edge moves along and the one across it.
struct Axis {
  f32 CChara::*pos;
  f32 CChara::*back;   // box extent toward smaller coordinates
  f32 CChara::*ahead;  // box extent toward larger coordinates
  f32 CChara::*move;
  f32 CChara::*nock;
};
constexpr Axis AXIS_X{&CChara::pos_x, &CChara::hitrect_sx, &CChara::hitrect_ex, &CChara::move_x,
                      &CChara::nock_x};
constexpr Axis AXIS_Y{&CChara::pos_y, &CChara::hitrect_sy, &CChara::hitrect_ey, &CChara::move_y,
                      &CChara::nock_y};

constexpr u8 BLOCKED_NEAR = 0x02;
constexpr u8 BLOCKED_FAR = 0x20;
// The heroine talks only while her knock-back along the edge's axis is
// smaller than this: a blow that throws her into someone starts no talk.
constexpr f32 TALK_MAX_NOCK = 0.0625f;

f32 Low(const CChara& c, const Axis& a) { return c.*a.pos - c.*a.back; }
f32 High(const CChara& c, const Axis& a) { return c.*a.pos + c.*a.ahead; }

// The mover pushes o along its axis: a heavier mover sets o's knock-back so
// that, once o's friction has taken one weight step off, o keeps pace with
// it; a mover no heavier adds half its velocity and a quarter of its
// knock-back.
void Push(const CChara& c, CChara& o, const Axis& a) {
  if (c.weight > o.weight) {
    const f32 v = c.*a.move;
    o.*a.nock = v > 0.0f ? v + o.weight : v - o.weight;
  } else {
    o.*a.nock += c.*a.move / 2.0f + c.*a.nock / 4.0f;
  }
}

// The edge at `edge` along `along` spans the mover's box across `across`.
u8 CollideEdge(CChara* c, f32 edge, const Axis& along, const Axis& across) {
  if (!(c->flug_hit & FLUG_HIT_MAP2)) return 0;
  // Solid bodies block everyone; a solid mover is blocked by every body that
  // tests itself against the others, too.
  const u16 blockers = (c->flug_hit & FLUG_HIT_SOLID) ? (FLUG_HIT_SOLID | FLUG_HIT_MAP2)
                                                        : FLUG_HIT_SOLID;
  const bool player = c == PlayerChara && c->IsLive();
  u8 r = 0;
  for (CChara& o : World->charas) {
    if (&o == c || !o.IsLive() || o.kind != KIND_CHARA || !(o.flug_hit & blockers)) continue;
    if (!(Low(o, along) < edge && edge < High(o, along))) continue;
    if (!(Low(o, across) < High(*c, across) && Low(*c, across) < High(o, across))) continue;

    if (Low(o, across) > Low(*c, across) && High(o, across) > High(*c, across)) {
      r |= BLOCKED_FAR;
    } else if (Low(*c, across) > Low(o, across) && High(*c, across) > High(o, across)) {
      r |= BLOCKED_NEAR;
    } else {
      r |= BLOCKED_NEAR | BLOCKED_FAR;
    }

    Push(*c, o, along);

    if (CurrentRequest.mode == NONE && player && o.flug_ev != 0 &&
        std::fabs(c->*along.nock) < TALK_MAX_NOCK) {
      World->StartTalk(&o);
    }
  }
  return r;
}

}  // namespace

u8 CharaCollideX(CChara* c, f32 x) { return CollideEdge(c, x, AXIS_X, AXIS_Y); }
u8 CharaCollideY(CChara* c, f32 y) { return CollideEdge(c, y, AXIS_Y, AXIS_X); }
