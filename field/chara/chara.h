#pragma once
// Characters, shots and effects. Every moving thing of the field is one
// CChara record; it takes its pictures, frames and chara code from one of 24
// chara entries, each loaded from a frame file (entry header, texture names,
// FrameInfo records) and a motion file (the entry's chara code).
//
// Records refer to their entry by slot and to frames and code by number and
// offset, never by pointer into an entry's buffers, so a record copied into a
// room snapshot or outliving a reload of its entry can never reach freed
// memory; every lookup is checked where it is made.

#include "platform/kit_types.h"

class CTexture;
class CSprite2D;

constexpr i32 CHARA_ENTRY_COUNT = 24;
constexpr i32 ENTRY_TEXTURE_COUNT = 10;
constexpr i32 FRAMES_PER_ENTRY = 1024;

// The frame file: the 120-byte entry header, ten char[32] texture names, then
// 44-byte FrameInfo records to the end of the file.
namespace FrameFile {
constexpr u32 HEADER_SIZE = 120;
constexpr u32 NAMES = 120;
constexpr u32 NAME_SIZE = 32;
constexpr u32 FRAMES = NAMES + ENTRY_TEXTURE_COUNT * NAME_SIZE;  // 440
constexpr u32 FRAME_SIZE = 44;
}  // namespace FrameFile

// Chara codes: 0 a free record, 1 the heroine, 2..15 allies, 16 shots, 17
// effects, 18 and 19 the arts; every other code an ordinary area character.
constexpr u8 CODE_FREE = 0;
constexpr u8 CODE_PLAYER = 1;
constexpr u8 CODE_ALLY_END = 16;  // allies are codes below this
constexpr u8 CODE_SHOT = 16;
constexpr u8 CODE_EFFECT = 17;
constexpr u8 CODE_ART0 = 18;
constexpr u8 CODE_ART1 = 19;

// Record kinds, fixed per pool record.
constexpr u8 KIND_CHARA = 0;
constexpr u8 KIND_SHOT = 1;
constexpr u8 KIND_EFFECT = 2;

// Motions 0..11; frame_stopA + motion is its value id.
enum Motion : u32 {
  STOPA = 0,
  STOPB,
  MOVEA,
  MOVEB,
  MOVEC,
  MOVED,
  ACTIONA,
  ACTIONB,
  ACTIONC,
  ACTIOND,
  DAMAGE,
  DIE,
};
constexpr u32 MOTION_COUNT = 12;

// flug_hit bits the record's own code keeps (the hit bits are the field's).
constexpr u16 FLUG_HIT_SOLID = 0x2;
constexpr u16 FLUG_HIT_MAP1 = 0x10;
constexpr u16 FLUG_HIT_MAP2 = 0x20;
constexpr u16 FLUG_HIT_ENEMY = 0x1000;  // counted in the map's enemy count

// FrameInfo::motion_mask bits beside the allowed motions 0..11.
constexpr u16 MOTION_MASK_MOVES = 0x4000;        // moves by its velocity
constexpr u16 MOTION_MASK_DIRECTIONAL = 0x8000;  // one run of frames per direction
// FrameInfo::next that deletes the record at the end of the frame.
constexpr u16 FRAME_NEXT_DELETE = 0xFFFF;

// One frame of an entry, as the frame file lays it out.
struct FrameInfo {
  u8 direc_idx;                   // direction index of this frame within its motion
  u8 direc_max;                   // number of directions of the motion
  u8 phase;                       // index of this frame within its direction's run
  u8 direc_frames;                // frames per direction
  u8 blend;                       // 1 alpha, 2 additive, 4 multiply (others keep the last)
  u8 motion;                      // motion 0..11 of this frame
  u16 motion_mask;                // bit n allows ChangeMotion(n); MOTION_MASK_* above
  u16 action_flags;               // 0x4 sword swing, 0x100 tested on the heroine, ...
  u16 next;                       // next frame number; FRAME_NEXT_DELETE deletes
  u8 duration;                    // ticks
  u8 texture;                     // texture index 0..9 of the entry
  u8 src_l, src_t, src_r, src_b;  // source rectangle in 2-pixel units
  i16 hot_x, hot_y;               // hot spot in pixels
  u16 width, height;              // drawn size at scale 1.0
  u16 shot_frame;                 // shot spawned on the first tick, 0 none
  u32 shot_code_start;            // code start of that shot
  u32 se;                         // sound played on the first tick, 0 none
  u8 effect_type;                 // effect spawned on the first tick, 0 none
  u8 unused[3];
  u32 effect_code_start;  // code start of an effect whose first frame this is
};
static_assert(sizeof(FrameInfo) == FrameFile::FRAME_SIZE);

// One chara entry: its code, textures and code, and the defaults a new
// record takes over (the frame file's 120-byte header).
struct CharaEntry {
  u8 code;         // 0 = free slot
  u8 header_byte;  // kept, never read
  u16 flug_hit;
  u8* code_buf;                             // the chara code (owned, from std::malloc)
  u32 code_size;                            // its length in bytes
  CTexture* textures[ENTRY_TEXTURE_COUNT];  // owned references
  f32 hitrect_sx, hitrect_sy, hitrect_ex, hitrect_ey;
  f32 hitarea_cent, hitarea_size;
  i32 hp, mp;
  i32 attack, defence;
  f32 weight;
  i32 money;
  u16 frame_stopA, frame_stopB, frame_moveA, frame_moveB, frame_moveC, frame_moveD;
  u16 frame_actionA, frame_actionB, frame_actionC, frame_actionD, frame_damage, frame_die;
  u16 frame_count;  // FrameInfo records loaded into the entry's block
};

class CChara;
// A chara-code command handler: true goes on with the item at the (new) pc
// in this turn, false ends the record's turn.
using CharaCommand = bool (*)(CChara*);

// One character, shot or effect. A plain record: pools, templates and room
// snapshots copy it whole. Fields that chara code and scripts reach carry
// their value names.
class CChara {
 public:
  // --- the entry header copy (entry_code .. frame_die) ---
  u8 fresh = 0;  // 1 from set-up until the end of the record's first field frame
  u8 stay = 0;   // chara code; 0 = the record is free
  u8 kind = 0;   // KIND_CHARA, KIND_SHOT or KIND_EFFECT
  u8 entry_slot = 0;
  u8 entry_code = 0;
  u8 header_byte = 0;
  u16 flug_hit = 0;
  f32 hitrect_sx = 0, hitrect_sy = 0, hitrect_ex = 0, hitrect_ey = 0;
  f32 hitarea_cent = 0;  // height of the hit circle's centre above the position
  f32 hitarea_size = 0;  // radius of the hit circle
  i32 hp = 0, mp = 0;
  i32 attack = 0, defence = 0;
  f32 weight = 0;  // knock-back friction and pushing weight
  i32 money = 0;   // what this character drops
  u16 frame_stopA = 0, frame_stopB = 0, frame_moveA = 0, frame_moveB = 0, frame_moveC = 0,
      frame_moveD = 0;
  u16 frame_actionA = 0, frame_actionB = 0, frame_actionC = 0, frame_actionD = 0, frame_damage = 0,
      frame_die = 0;
  // --- animation ---
  u16 cur_frame = 0;    // the current FrameInfo of the entry's block (checked when set)
  u16 stopA_frame = 0;  // the frame_stopA FrameInfo (checked when set)
  i16 frame_num = 0;
  i16 frame_time = 0;  // ticks spent in the current frame
  // --- chara code: offsets from the start of the entry's code ---
  u32 pc = 0;
  u32 code_start = 0;  // where a new record starts (templates)
  u16 wait = 0;        // remaining frames of a WAIT
  i16 count = 0;       // the LOOP counter
  u32 loop_start = 0;  // the command after the LOOP
  // --- state ---
  u8 motion = 0;
  u8 flug_reset = 0;         // restored from a room snapshot
  u8 flug_stop = 0;          // 0x80/0x40 hit in the last field frame; low nibble hit-flash frames
  u8 flug_invi = 0;          // invulnerability frames left
  i32 flug_ev = 0;           // talk event number
  CChara* target = nullptr;  // what operands of kind 0x80 read; a shot's or effect's parent
  f32 pos_x = 0, pos_y = 0, pos_z = 0;
  f32 repos_x = 0, repos_y = 0;
  f32 wide_x = 0, wide_y = 0;
  f32 move_x = 0, move_y = 0, move_z = 0;
  f32 nock_x = 0, nock_y = 0;
  u32 angle = 0;  // movement angle, 2048 a turn
  f32 speed = 0;
  u32 direc = 0;  // facing, 2048 a turn
  i32 statA = 0, statB = 0, statC = 0, statD = 0, statE = 0;
  u16 rand_max = 0;
  i32 trans = 0;  // alpha 0..255

  bool IsLive() const { return stay != CODE_FREE; }

  // --- records, entries and frames ---
  // Fixes the record's kind and frees it. The first call of the run also
  // creates the shot and effect batches, clears the entries and fills the
  // command and value tables.
  void Init(u8 kind);
  // A kind-0 record from CreateTemplate, or restored whole from a snapshot.
  void Setup(const CChara* tmpl, u8 restore);
  // A shot or effect from SpawnTemplate; stays free when no entry has the
  // template's code.
  void SetupObject(const CChara* tmpl);
  void Delete();
  void DeleteIfEnemy();
  // One animation tick: first-tick spawns and sound, timing, next frame.
  void Animate(u8 countInvuln);
  // Another motion, keeping the facing; without force only when the
  // current frame allows it.
  void ChangeMotion(u32 motion, u8 force);
  void SetFrame(u32 frame, u8 resetTimer);
  // A directional frame turned to face direc.
  void UpdateDirFrame();
  // The STOPA frame that faces direc.
  u16 GetDirFrame() const;
  // move_x, move_y from angle and speed.
  void SetVelocityFromAngle();
  // One frame of movement: repos_x, repos_y keep the old position; shots and
  // effects (collide 0) fly by their velocity, characters move against the
  // map and each other through MoveCollide.
  void Move(u8 collide);
  // A character's step by (mx, my) plus its knock-back, blocked by walls and
  // bodies, sliding around corners and pushing lighter bodies.
  void MoveCollide(f32 mx, f32 my);

  // --- drawing ---
  // Queues a character's quad into its entry sprite (ox, oy: the field's
  // drawing offsets); Flush renders that sprite.
  void Draw(i32 ox, i32 oy);
  void Flush();
  // Queue a shot or an effect into the batch of its frame's blend.
  void DrawShot(i32 ox, i32 oy);
  void DrawEffect(i32 ox, i32 oy);
  // The current FrameInfo.
  const FrameInfo& Frame() const;

  // --- chara code ---
  // Runs the record's code until a command ends its turn.
  void RunCode();
  // A 5-byte operand: kind 0 the number; 1..127 a value of this record plus
  // the number; with 0x80 a value of the target plus the number (0 without a
  // target).
  i32 GetOperand(const u8* operand);
  // A destination byte: value id 1..127 of this record, | 0x80 of the target.
  // Reads give 0 and writes are skipped without a target.
  i32 ReadDest(u8 dest);
  void WriteDest(u8 dest, i32 value);
  // The bytes of the command at pc; RunCode has checked that the whole
  // command lies inside the code.
  const u8* Command() const;
  // pc past the command at pc.
  void NextCommand();
  // pc to a label: an offset from the start of the entry's code (checked
  // when the next item is read).
  void JumpTo(u32 label);

  static bool Cmd_WAIT(CChara* c);
  static bool Cmd_DEBG(CChara* c);
  static bool Cmd_SET_MAPFLUG(CChara* c);
  static bool Cmd_MAPSTAYCHARA(CChara* c);
  static bool Cmd_ITEMBOX_CHARA(CChara* c);
};
static_assert(sizeof(CChara) <= 256, "a record fits the 256 bytes it always had");

// Edge tests of a character moving to x (the vertical edge of its box at x)
// or y (the horizontal edge at y). Low nibble: the near end and the middle of
// the edge (top, or left), high nibble: the far end (bottom, or right).
// The map tests report the attribute's collision bits the character's class
// stops at; `outside` is what lies off the block (0 for the heroine, 0x33 for
// everyone else). The body tests report 2 per blocked end, push the bodies
// they meet and start the heroine's talks.
u8 MapCollideX(CChara* c, f32 x, u8 outside);
u8 MapCollideY(CChara* c, f32 y, u8 outside);
u8 CharaCollideX(CChara* c, f32 x);
u8 CharaCollideY(CChara* c, f32 y);

// Render the shot or effect batches in the order alpha, multiply, additive.
void FlushShotBatches();
void FlushEffectBatches();

// The frame record `frame` of entry `slot`: a slot outside 0..23 or a frame
// the entry's frame file does not hold is a fatal error.
const FrameInfo& GetFrameInfo(u32 slot, u32 frame);
// First entry slot with the code, -1 when none.
i32 FindCharaEntry(u8 code);

// Loads an entry into slot (0..23, only when free) or, with -1, replaces the
// entry of the code (its live characters are deleted) and takes the first
// free slot. Nothing happens when there is no such slot.
void LoadCharaEntry(u8 code, const char* frameFile, const char* motionFile, i8 slot);
// Deletes the live characters of the entry's code and frees everything the
// entry holds.
void UnloadCharaEntry(i8 slot);
// Every entry but those of codes 1, 16, 17, 18 and 19.
void UnloadAreaEntries();

// Frame and motion files already in memory, for the loaders above and for
// tests: each fills the entry or throws the game's fatal message. The frame
// reader also gives the ten texture names.
void ReadFrameFile(const u8* data, u32 size, u8 code, const char* fileName, CharaEntry* entry,
                   FrameInfo frames[FRAMES_PER_ENTRY],
                   char names[ENTRY_TEXTURE_COUNT][FrameFile::NAME_SIZE + 1]);

extern CharaEntry CharaEntries[CHARA_ENTRY_COUNT];
extern FrameInfo FrameTable[CHARA_ENTRY_COUNT][FRAMES_PER_ENTRY];
// One 6-vertex sprite per entry texture, the texture on stage 0.
extern CSprite2D* EntrySprites[CHARA_ENTRY_COUNT][ENTRY_TEXTURE_COUNT];
// Batches of shots (4096 vertices) and effects (2048), one per blend type in
// this order: 1 alpha, 4 multiply, 2 additive.
extern CSprite2D* ShotBatches[3];
extern CSprite2D* EffectBatches[3];
// Filled by the creating functions before Setup and SetupObject.
extern CChara CreateTemplate;
extern CChara SpawnTemplate;
// The frame file last loaded for the heroine (code 1).
extern char PlayerFrameFile[32];
