// The 24 chara entries: loading one from its frame file and motion file,
// unloading, and the checked lookup of frame records.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/file_system.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "platform/kit3d.h"

// Parallel to FrameTable and EntrySprites below: slot i of each belongs to the entry in
// CharaEntries[i], and a slot whose code is CODE_FREE is taken by the next load that asks for any
// slot.
CharaEntry CharaEntries[CHARA_ENTRY_COUNT];
FrameInfo FrameTable[CHARA_ENTRY_COUNT][FRAMES_PER_ENTRY];
CSprite2D* EntrySprites[CHARA_ENTRY_COUNT][ENTRY_TEXTURE_COUNT];
// The frame file name of the last CODE_PLAYER entry loaded, cut to 31 characters.
char PlayerFrameFile[32];

namespace {

// Formatted with the chara code in hex and then a file name; both the frame file and the motion
// file use it.
const char* const kMissingFile = "キャラコード%xの、フレーム情報dat %sが見つかりません";

// Offsets of the entry header in the frame file.
constexpr u32 H_CODE = 0;
constexpr u32 H_BYTE = 1;
constexpr u32 H_FLUG_HIT = 2;
constexpr u32 H_CODE_BUF = 4;
constexpr u32 H_HITRECT = 48;  // sx, sy, ex, ey
constexpr u32 H_HITAREA_CENT = 64;
constexpr u32 H_HITAREA_SIZE = 68;
constexpr u32 H_HP = 72;
constexpr u32 H_MP = 76;
constexpr u32 H_ATTACK = 80;
constexpr u32 H_DEFENCE = 84;
constexpr u32 H_WEIGHT = 88;
constexpr u32 H_MONEY = 92;
constexpr u32 H_FRAMES = 96;  // frame_stopA .. frame_die, u16 each

// A stream closed whatever way the reader leaves.
struct OpenStream {
  // The second argument of OpenFile is passed as true on every open here; a null record means the
  // file was not found.
  explicit OpenStream(const char* name) : record(CFileSystem::OpenFile(name, true)) {}
  ~OpenStream() {
    if (record) CFileSystem::CloseFile(record);
  }
  OpenStream(const OpenStream&) = delete;
  OpenStream& operator=(const OpenStream&) = delete;
  FileRecord* record;
};

// The stored bytes of a stream, all of them or a fatal error.
std::vector<u8> ReadStream(FileRecord* record, u8 code, const char* fileName) {
  // The buffer is sized to the whole file, so a short read is the only way to end with fewer bytes
  // than the vector holds.
  std::vector<u8> data(CFileSystem::GetFileSize(record));
  if (CFileSystem::ReadFile(record, static_cast<u32>(data.size()), data.data()) != data.size()) {
    ThrowFatal("キャラコード%xの、%sを最後まで読み込めませんでした。", code, fileName);
  }
  return data;
}

void ReadFrame(DataReader& r, u32 at, FrameInfo* f) {
  f->direc_idx = r.U8(at + 0);
  f->direc_max = r.U8(at + 1);
  f->phase = r.U8(at + 2);
  f->direc_frames = r.U8(at + 3);
  f->blend = r.U8(at + 4);
  f->motion = r.U8(at + 5);
  f->motion_mask = r.U16(at + 6);
  f->action_flags = r.U16(at + 8);
  f->next = r.U16(at + 10);
  f->duration = r.U8(at + 12);
  f->texture = r.U8(at + 13);
  f->src_l = r.U8(at + 14);
  f->src_t = r.U8(at + 15);
  f->src_r = r.U8(at + 16);
  f->src_b = r.U8(at + 17);
  f->hot_x = r.I16(at + 18);
  f->hot_y = r.I16(at + 20);
  f->width = r.U16(at + 22);
  f->height = r.U16(at + 24);
  f->shot_frame = r.U16(at + 26);
  f->shot_code_start = r.U32(at + 28);
  f->se = r.U32(at + 32);
  f->effect_type = r.U8(at + 36);
  r.Bytes(at + 37, 3, f->unused);
  f->effect_code_start = r.U32(at + 40);
}

// A path that would not fit names no file at all.
void FormatPath(char* out, const char* folder, const char* name) {
  // For example, folder "frame" and name "a.dat" give "frame\a.dat".
  const int n = std::snprintf(out, FS_PATH_SIZE, "%s\\%s", folder, name);
  if (n < 0 || n >= static_cast<int>(FS_PATH_SIZE)) out[0] = '\0';
}

}  // namespace

const FrameInfo& GetFrameInfo(u32 slot, u32 frame) {
  // The bound is the entry's own frame_count, not FRAMES_PER_ENTRY, so the zeroed records past the
  // file's end are refused too.
  if (slot >= static_cast<u32>(CHARA_ENTRY_COUNT) || frame >= CharaEntries[slot].frame_count) {
    ThrowFatal("エントリ%uのフレーム番号 %x は、フレーム情報datにありません。", slot, frame);
  }
  return FrameTable[slot][frame];
}

// Returns the first slot holding code, or -1. LoadCharaEntry also uses it with CODE_FREE to find a
// free slot.
i32 FindCharaEntry(u8 code) {
  for (i32 i = 0; i < CHARA_ENTRY_COUNT; ++i) {
    if (CharaEntries[i].code == code) return i;
  }
  return -1;
}

void ReadFrameFile(const u8* data, u32 size, u8 code, const char* fileName, CharaEntry* entry,
                   FrameInfo frames[FRAMES_PER_ENTRY],
                   char names[ENTRY_TEXTURE_COUNT][FrameFile::NAME_SIZE + 1]) {
  // Taken as 0 when size is below FrameFile::FRAMES, so the unsigned subtraction cannot wrap; the
  // size test below then rejects the file.
  const u32 frameBytes = size >= FrameFile::FRAMES ? size - FrameFile::FRAMES : 0;
  // For example, a file of FrameFile::FRAMES + 3 * FRAME_SIZE bytes gives count 3. One byte more
  // fails the remainder test.
  const u32 count = frameBytes / FrameFile::FRAME_SIZE;
  if (size < FrameFile::FRAMES || frameBytes % FrameFile::FRAME_SIZE != 0 ||
      count > static_cast<u32>(FRAMES_PER_ENTRY)) {
    ThrowFatal("キャラコード%xの、フレーム情報dat %sの大きさ %u バイトが正しくありません。", code,
               fileName, size);
  }
  DataReader r(data, size);
  // The code-buffer field is the entry's own; a file that fills it asks for a
  // second chara code on top of the motion file.
  if (r.U32(H_CODE_BUF) != 0) {
    ThrowFatal("エントリ作成中、2重にモーション定義を読み込もうとしました。");
  }
  // Built apart from *entry and copied in only at the end, so *entry is left untouched while the
  // header and frames are being read.
  CharaEntry e{};
  e.code = code;
  r.U8(H_CODE);  // the file's own code byte gives way to the caller's
  e.header_byte = r.U8(H_BYTE);
  e.flug_hit = r.U16(H_FLUG_HIT);
  e.hitrect_sx = r.F32(H_HITRECT);
  e.hitrect_sy = r.F32(H_HITRECT + 4);
  e.hitrect_ex = r.F32(H_HITRECT + 8);
  e.hitrect_ey = r.F32(H_HITRECT + 12);
  e.hitarea_cent = r.F32(H_HITAREA_CENT);
  e.hitarea_size = r.F32(H_HITAREA_SIZE);
  e.hp = r.I32(H_HP);
  e.mp = r.I32(H_MP);
  e.attack = r.I32(H_ATTACK);
  e.defence = r.I32(H_DEFENCE);
  e.weight = r.F32(H_WEIGHT);
  e.money = r.I32(H_MONEY);
  // Pointers in file order: the m-th u16 after H_FRAMES goes to the m-th motion field.
  u16* motionFrames[MOTION_COUNT] = {&e.frame_stopA,   &e.frame_stopB,   &e.frame_moveA,
                                     &e.frame_moveB,   &e.frame_moveC,   &e.frame_moveD,
                                     &e.frame_actionA, &e.frame_actionB, &e.frame_actionC,
                                     &e.frame_actionD, &e.frame_damage,  &e.frame_die};
  for (u32 m = 0; m < MOTION_COUNT; ++m) *motionFrames[m] = r.U16(H_FRAMES + 2 * m);
  e.frame_count = static_cast<u16>(count);

  for (u32 i = 0; i < static_cast<u32>(ENTRY_TEXTURE_COUNT); ++i) {
    // Each name is a fixed NAME_SIZE-byte field. The extra byte per row of names gives room for a
    // terminator.
    r.Text(FrameFile::NAMES + i * FrameFile::NAME_SIZE, FrameFile::NAME_SIZE, names[i]);
  }
  for (u32 i = 0; i < count; ++i) {
    ReadFrame(r, FrameFile::FRAMES + i * FrameFile::FRAME_SIZE, &frames[i]);
  }
  // Records past the file's end read as empty frames.
  std::memset(static_cast<void*>(frames + count), 0,
              (FRAMES_PER_ENTRY - count) * sizeof(FrameInfo));
  *entry = e;
}

void LoadCharaEntry(u8 code, const char* frameFile, const char* motionFile, i8 slot) {
  i32 s = -1;
  // Slot -1 means any slot. A loaded entry with the same code is unloaded first, together with the
  // characters on it, so that code is never held by two slots.
  if (slot == -1) {
    i32 old = FindCharaEntry(code);
    if (old >= 0) UnloadCharaEntry(static_cast<i8>(old));
    s = FindCharaEntry(CODE_FREE);
  } else if (slot >= 0 && slot < CHARA_ENTRY_COUNT && CharaEntries[slot].code == CODE_FREE) {
    s = slot;
  }
  if (s < 0) return;

  char path[FS_PATH_SIZE];
  FormatPath(path, "frame", frameFile);
  char names[ENTRY_TEXTURE_COUNT][FrameFile::NAME_SIZE + 1];
  {
    OpenStream frame(path);
    if (!frame.record) ThrowFatal(kMissingFile, code, frameFile);
    std::vector<u8> data = ReadStream(frame.record, code, frameFile);
    ReadFrameFile(data.data(), static_cast<u32>(data.size()), code, frameFile, &CharaEntries[s],
                  FrameTable[s], names);
  }
  CharaEntry& e = CharaEntries[s];
  for (i32 i = 0; i < ENTRY_TEXTURE_COUNT; ++i) {
    // An empty name leaves that texture and its sprite out, and SpriteOf then gives null for
    // frames that use it.
    if (names[i][0] == '\0') continue;
    FormatPath(path, "chara", names[i]);
    if (!e.textures[i]) e.textures[i] = CTexture::CreateFromFile(path, 14, 0xFF000000u, 0);
    if (!EntrySprites[s][i]) {
      EntrySprites[s][i] = CSprite2D::Create(6, 1, false);
      CSprite2D::SetTexture(EntrySprites[s][i], 0, e.textures[i]);
    }
  }
  // Only the player's frame file name is kept, for later use elsewhere.
  if (code == CODE_PLAYER) {
    std::snprintf(PlayerFrameFile, sizeof PlayerFrameFile, "%s", frameFile);
  }

  FormatPath(path, "motion", motionFile);
  OpenStream motion(path);
  if (!motion.record) ThrowFatal(kMissingFile, code, motionFile);
  std::vector<u8> code_bytes = ReadStream(motion.record, code, motionFile);
  // One byte more than the file so that an empty file still owns a buffer.
  e.code_buf = static_cast<u8*>(std::malloc(code_bytes.size() + 1));
  if (!e.code_buf)
    ThrowFatal("キャラコード%xの、モーション定義 %sを置くメモリがありません。", code, motionFile);
  // Skipped for an empty file because data() of an empty vector may be null.
  if (!code_bytes.empty()) std::memcpy(e.code_buf, code_bytes.data(), code_bytes.size());
  // The size recorded excludes the extra byte that was allocated.
  e.code_size = static_cast<u32>(code_bytes.size());
}

void UnloadCharaEntry(i8 slot) {
  // An out-of-range slot, including the -1 that FindCharaEntry gives, does nothing.
  if (slot < 0 || slot >= CHARA_ENTRY_COUNT) return;
  CharaEntry& e = CharaEntries[slot];
  if (World) {
    for (CChara& c : World->charas) {
      // Characters whose stay equals the entry's code are deleted before its code buffer and
      // textures are let go.
      if (c.IsLive() && c.kind == KIND_CHARA && c.stay == e.code) c.Delete();
    }
  }
  e.code = CODE_FREE;
  std::free(e.code_buf);
  e.code_buf = nullptr;
  e.code_size = 0;
  for (i32 i = 0; i < ENTRY_TEXTURE_COUNT; ++i) {
    ReleaseHandle(e.textures[i]);
    ReleaseHandle(EntrySprites[slot][i]);
  }
}

void UnloadAreaEntries() {
  for (i32 i = 0; i < CHARA_ENTRY_COUNT; ++i) {
    u8 code = CharaEntries[i].code;
    // Keeps the player's entry and every code from CODE_SHOT to CODE_ART1 inclusive, and unloads
    // all other slots.
    if (code == CODE_PLAYER || (code >= CODE_SHOT && code <= CODE_ART1)) continue;
    UnloadCharaEntry(static_cast<i8>(i));
  }
}
