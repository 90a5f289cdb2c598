// The event manager's life, its step over the script items and the label
// search. Every item is checked to lie inside the script before it is read:
// a damaged or mistyped script ends in a message naming the file and the
// offset, never in a read past the buffer or a step that never returns.

#include "event/event_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/input.h"
#include "app/monotonic_clock.h"
#include "app/save_file_io.h"
#include "event/sub_screen.h"
#include "platform/kit3d.h"

CEventManager::Command EventCommandTable[EventOp::kOpcodeCount];

namespace {

constexpr u8 kLabelStart = '*';
constexpr u8 kCommandStart = '<';
constexpr u32 kLabelLength = 5;
// A step runs until a command waits. A script whose jumps never reach a
// waiting command would hold the game in one step for ever, so a step that has
// run past its bounds ends in a script error. The bounds are time, not a count
// of items: a loop of any count runs to its end. The processor time the step
// spends bounds a runaway loop of commands, while the time the system makes it
// wait (a settings file synced on a slow disk, a screen-mode switch) counts
// only against the much longer elapsed bound. A real step runs a page of text
// and commands, far below both even in the sanitizer build on a busy machine,
// so a script that reaches a waiting command never meets them, on any machine.
EventStepLimits StepLimits = EVENT_STEP_LIMITS;
// The clocks are read after every command and, between them, after every so
// many items.
constexpr u32 kItemsPerClockCheck = 256;
constexpr size_t kNameSize = sizeof(CEventManager::name);

void FillCommandTable() {
  using namespace EventOp;
  CEventManager::Command* t = EventCommandTable;
  // The framed windows.
  t[MSG_OPEN] = &CEventManager::Cmd_MSG_OPEN;
  t[MSG_CLOSE] = &CEventManager::Cmd_MSG_CLOSE;
  t[ITEMNAME_OPEN] = &CEventManager::Cmd_ITEMNAME_OPEN;
  t[ITEMNAME_CLOSE] = &CEventManager::Cmd_ITEMNAME_CLOSE;
  t[PICTURE] = &CEventManager::Cmd_PICTURE;
  // The sub-screens.
  t[TITLE] = &CEventManager::Cmd_TITLE;
  t[WEAPON_SHOP] = &CEventManager::Cmd_WEAPON_SHOP;
  t[AUCTION] = &CEventManager::Cmd_AUCTION;
  t[LEVELUP] = &CEventManager::Cmd_LEVELUP;
  t[ANC] = &CEventManager::Cmd_ANC;
  t[WATCH] = &CEventManager::Cmd_WATCH;
  t[GAMEOVER] = &CEventManager::Cmd_GAMEOVER;
  t[DUNGEON_TITLE] = &CEventManager::Cmd_DUNGEON_TITLE;
  // Text, faces, waits and choices.
  t[FACE] = &CEventManager::Cmd_FACE;
  t[FACE_PARAM] = &CEventManager::Cmd_FACE_PARAM;
  t[FACE_HIDE] = &CEventManager::Cmd_FACE_HIDE;
  t[KEY_WAIT] = &CEventManager::Cmd_KEY_WAIT;
  t[ANYKEY_WAIT] = &CEventManager::Cmd_ANYKEY_WAIT;
  t[PAGE] = &CEventManager::Cmd_PAGE;
  t[NEWLINE] = &CEventManager::Cmd_NEWLINE;
  t[TEXT_SPEED] = &CEventManager::Cmd_TEXT_SPEED;
  t[TEXT_COLOR] = &CEventManager::Cmd_TEXT_COLOR;
  t[FONT_SIZE] = &CEventManager::Cmd_FONT_SIZE;
  t[WINDOW_POS] = &CEventManager::Cmd_WINDOW_POS;
  t[CHOICE_BEGIN] = &CEventManager::Cmd_CHOICE_BEGIN;
  t[CHOICE_ADD] = &CEventManager::Cmd_CHOICE_ADD;
  t[CHOICE_WAIT] = &CEventManager::Cmd_CHOICE_WAIT;
  t[NUMBER] = &CEventManager::Cmd_NUMBER;
  // Flow.
  t[GOTO] = &CEventManager::Cmd_GOTO;
  t[NOP] = &CEventManager::Cmd_NOP;
  t[WAIT] = &CEventManager::Cmd_WAIT;
  t[STOP] = &CEventManager::Cmd_STOP;
  t[END] = &CEventManager::Cmd_END;
  // Conditions, loops, flags and values, hand-overs and settings.
  t[KEY_CONFIG] = &CEventManager::Cmd_KEY_CONFIG;
  t[KEY_APPLY] = &CEventManager::Cmd_KEY_APPLY;
  t[SCREEN_MODE] = &CEventManager::Cmd_SCREEN_MODE;
  t[IF_BIT_SET] = &CEventManager::Cmd_IF_BIT_SET;
  t[IF_AREA] = &CEventManager::Cmd_IF_AREA;
  t[IF_AREAFLAG] = &CEventManager::Cmd_IF_AREAFLAG;
  t[IF_VALUE] = &CEventManager::Cmd_IF_VALUE;
  t[IF_CHARA] = &CEventManager::Cmd_IF_CHARA;
  t[IF_BIT] = &CEventManager::Cmd_IF_BIT;
  t[LOOP] = &CEventManager::Cmd_LOOP;
  t[LOOP_END] = &CEventManager::Cmd_LOOP_END;
  t[SET_BIT] = &CEventManager::Cmd_SET_BIT;
  t[CALL_EVENT] = &CEventManager::Cmd_CALL_EVENT;
  t[AREA] = &CEventManager::Cmd_AREA;
  t[LOAD] = &CEventManager::Cmd_LOAD;
  t[EV_SWITCH] = &CEventManager::Cmd_EV_SWITCH;
  t[CLEAR_STEP_EVENT] = &CEventManager::Cmd_CLEAR_STEP_EVENT;
  t[SET_RESTART] = &CEventManager::Cmd_SET_RESTART;
  // Characters, effects, allies and the block's flag word.
  t[SPAWN_CHARA] = &CEventManager::Cmd_SPAWN_CHARA;
  t[CHARA_DEL] = &CEventManager::Cmd_CHARA_DEL;
  t[EFFECT] = &CEventManager::Cmd_EFFECT;
  t[SHOTS_TO_COINS] = &CEventManager::Cmd_SHOTS_TO_COINS;
  t[CHARA_STOPALL] = &CEventManager::Cmd_CHARA_STOPALL;
  t[CHARA_MAP] = &CEventManager::Cmd_CHARA_MAP;
  t[CHARA_SET] = &CEventManager::Cmd_CHARA_SET;
  t[CHARA_STEP] = &CEventManager::Cmd_CHARA_STEP;
  t[CHARA_ANIMATE] = &CEventManager::Cmd_CHARA_ANIMATE;
  t[CHARA_RUN] = &CEventManager::Cmd_CHARA_RUN;
  t[ALLY] = &CEventManager::Cmd_ALLY;
  t[SET_MAPFLUG] = &CEventManager::Cmd_SET_MAPFLUG;
  t[SET_VALUE] = &CEventManager::Cmd_SET_VALUE;
  t[ADD_VALUE] = &CEventManager::Cmd_ADD_VALUE;
  t[BIT] = &CEventManager::Cmd_BIT;
  // Sound.
  t[SE] = &CEventManager::Cmd_SE;
  t[BGM] = &CEventManager::Cmd_BGM;
  t[BGM_VOLUME] = &CEventManager::Cmd_BGM_VOLUME;
  t[GAME_END] = &CEventManager::Cmd_GAME_END;
  t[DEBG] = &CEventManager::Cmd_DEBG;
}

}  // namespace

CEventManager::CEventManager(CSprite2D* skinSprite, i32 code, const char* eventName)
    : skin(skinSprite) {
  ComputeTextLayout();
  static bool tableFilled = false;
  if (!tableFilled) {
    FillCommandTable();
    tableFilled = true;
  }

  char path[FS_PATH_SIZE];
  std::snprintf(path, sizeof path, "event\\%s", eventName ? eventName : "");
  // Event names come from scripts and character data: a name too long for
  // its field is not an event, nor one that leaves the game's folders (the
  // file system finds no such file).
  FileRecord* file = nullptr;
  if (eventName && std::strlen(eventName) < kNameSize) {
    std::memcpy(name, eventName, std::strlen(eventName) + 1);
    file = CFileSystem::OpenFile(path, true);
  }
  if (!file) ThrowFatal("イベントdat %sが見つかりません code = %x", path, static_cast<u32>(code));
  scriptSize = CFileSystem::GetFileSize(file);
  script = static_cast<u8*>(std::malloc(scriptSize ? scriptSize : 1));
  const u32 read = script ? CFileSystem::ReadFile(file, scriptSize, script) : 0;
  CFileSystem::CloseFile(file);
  if (!script || read != scriptSize) {
    std::free(script);
    script = nullptr;
    ThrowFatal("イベントdat %sが見つかりません code = %x", path, static_cast<u32>(code));
  }
}

CEventManager::~CEventManager() {
  for (CSubScreen*& s : subScreens) {
    delete s;
    s = nullptr;
  }
  std::free(script);
  ReleaseHandle(textTexture);
  ReleaseHandle(textSprite);
  ReleaseHandle(font);
  for (i32 side = 0; side < FACE_SIDES; ++side) {
    ReleaseHandle(faceTexture[side]);
    ReleaseHandle(faceSprite[side]);
  }
  ReleaseHandle(pictureTexture);
  ReleaseHandle(pictureSprite);
}

void CEventManager::ScriptError(u32 at, const char* what) const {
  ThrowFatal("イベントdat event\\%s の %x バイト目で、%s", name, at, what);
}

u32 CEventManager::CommandLengthAt(u32 at) const {
  if (scriptSize - at < 2) ScriptError(at, "命令がスクリプトの終わりで切れています。");
  const u8 opcode = script[at + 1];
  const u32 length = EventOp::CommandLength(opcode);
  if (length == 0) ScriptError(at, "未定義の命令コードが見つかりました。");
  if (length > scriptSize - at) ScriptError(at, "命令がスクリプトの終わりで切れています。");
  return length;
}

void SetEventStepLimits(EventStepLimits limits) { StepLimits = limits; }

u8 CEventManager::Step() {
  textClock += 1.0f;
  // Settings written in place during the step reach the disk in one sync per
  // file when the step ends, however it ends.
  const FileSyncBatch syncs;
  const i64 processorStart = ThreadProcessorMilliseconds();
  const i64 elapsedStart = MonotonicMilliseconds();
  const auto checkTime = [&] {
    if (ThreadProcessorMilliseconds() - processorStart > static_cast<i64>(StepLimits.processorMs) ||
        MonotonicMilliseconds() - elapsedStart > static_cast<i64>(StepLimits.elapsedMs)) {
      ScriptError(pc, "命令が待たずに続き、ステップが終わりません。");
    }
  };
  for (u32 items = 1;; ++items) {
    if (items % kItemsPerClockCheck == 0) checkTime();
    if (pc >= scriptSize) ScriptError(pc, "スクリプトの終わりを越えました。");
    const u8 c = script[pc];
    if (c == kLabelStart) {
      if (scriptSize - pc < kLabelLength) ScriptError(pc, "ラベルがスクリプトの終わりで切れています。");
      pc += kLabelLength;
    } else if (c == kCommandStart) {
      CommandLengthAt(pc);
      const Command handler = EventCommandTable[script[pc + 1]];
      if (!handler) ScriptError(pc, "未定義の命令コードが見つかりました。");
      if (!(this->*handler)()) return finished;
      checkTime();
    } else {
      if (c >= 0x80 && scriptSize - pc < 2) ScriptError(pc, "文字がスクリプトの終わりで切れています。");
      if (!OutputChar()) return finished;
    }
  }
}

void CEventManager::CtrlGoto(u32 code) {
  u32 i = 0;
  while (i < scriptSize) {
    const u8 c = script[i];
    if (c == kLabelStart) {
      if (scriptSize - i < kLabelLength) ScriptError(i, "ラベルがスクリプトの終わりで切れています。");
      DataReader in(script, scriptSize);
      if (in.U32(i + 1) == code) {
        waitCount = 0;
        pc = i + kLabelLength;
        return;
      }
      i += kLabelLength;
    } else if (c == kCommandStart) {
      if (scriptSize - i < 2) ScriptError(i, "命令がスクリプトの終わりで切れています。");
      if (script[i + 1] >= EventOp::kOpcodeCount) {
        ThrowFatal("インデックスの検索中、未定義のコードが見つかりました。\nおそらく変換ミスです。");
      }
      i += CommandLengthAt(i);
    } else if (c >= 0x80) {
      i += 2;
    } else {
      i += 1;
    }
  }
  ThrowFatal("関数CtrlGoto()内で、インデックス %x が見つかりません。", code);
}

i32 CEventManager::ArgI32(u32 offset) const {
  DataReader in(script, scriptSize);
  return in.I32(pc + offset);
}

u32 CEventManager::ArgU32(u32 offset) const {
  DataReader in(script, scriptSize);
  return in.U32(pc + offset);
}

u8 CEventManager::ArgU8(u32 offset) const {
  DataReader in(script, scriptSize);
  return in.U8(pc + offset);
}

f32 CEventManager::ArgF32(u32 offset) const {
  DataReader in(script, scriptSize);
  return in.F32(pc + offset);
}

void CEventManager::ArgText(u32 offset, u32 count, char* out) const {
  DataReader in(script, scriptSize);
  in.Text(pc + offset, count, out);
}

void CEventManager::Advance() { pc += CommandLengthAt(pc); }

void CEventManager::JumpTo(i32 target) {
  if (target < 0 || static_cast<u32>(target) >= scriptSize) {
    ScriptError(pc, "飛び先がスクリプトの外です。");
  }
  pc = static_cast<u32>(target);
}

void CEventManager::SetWindowPos(f32 x, f32 y) {
  windowX = x;
  windowY = y;
}

bool CEventManager::IsSkipHeld() const {
  return (skip && IsPressedOrHeld(GetButtonState(3))) ||
         (skipctrl && IsPressedOrHeld(GetSkipKeyState()));
}

void CEventManager::ComputeTextLayout() {
  columns = textWidth / fontSize * 2;
  lines = textHeight / (fontSize + 8);
  stripColumns = 256 / fontSize * 2;
}
