#pragma once
// The event manager: reads one event script whole and runs it a step at a
// time. A step prints message text, one character per text-speed tick, and
// runs commands until one has to wait (for a key, a window animation, a
// number of frames, a sub-screen) or the script ends. The manager owns the
// message window with its text, faces and choices, the framed picture and
// item-name windows, and eight sub-screen slots for the big windows.
//
// The script is a stream of items from its first byte: a label ('*' and a
// u32 code), a command ('<', the opcode, its arguments, a closing byte; the
// length by opcode), a half-width character (below 0x80) or a two-byte
// Shift-JIS character (0x80 and above). pc and every jump target are byte
// offsets into it.

#include "event/event_opcodes.h"
#include "platform/kit_types.h"

class CSprite2D;
class CTexture;
class CFont;
class CSubScreen;

// The sub-screen slots, one per window class.
enum SubScreenSlot : i32 {
  SLOT_TITLE = 0,
  SLOT_WEAPON_SHOP = 1,
  SLOT_AUCTION = 2,
  SLOT_LEVELUP = 3,
  SLOT_ANC = 4,
  SLOT_WATCH = 5,
  SLOT_GAMEOVER = 6,
  SLOT_DUNGEON_TITLE = 7,
};
constexpr i32 SUB_SCREEN_COUNT = 8;

// What the manager shows.
enum WindowKind : u8 {
  WINDOW_NONE = 0,
  WINDOW_MESSAGE = 1,
  WINDOW_PICTURE = 2,
  WINDOW_ITEMNAME = 3,
  WINDOW_TEXT = 4,        // text only (the title screen)
  WINDOW_FULLSCREEN = 8,  // a full-screen sub-screen draws everything
};

// The switches of EV_SWITCH by index.
enum EventSwitch : i32 {
  SWITCH_SKIP = 0,
  SWITCH_ANI_MOVE = 1,
  SWITCH_PARA_MOVE = 2,
  SWITCH_DRAWSNAP = 3,
  SWITCH_COL_BULLET = 4,
  SWITCH_TEXT_TRANS = 5,
  SWITCH_SKIPCTRL = 6,
};

// The selectors of the commands that act on the flag store or characters;
// any other value is a chara code.
enum EventSelector : i32 {
  SELECTOR_PARTY = 0,    // the ally in number 144
  SELECTOR_FLUG = -1,    // the flag store
  SELECTOR_EV_PNT = -2,  // the talk partner
  SELECTOR_SYSTEM = -3,  // SaveData\system.dat
};

constexpr i32 MESSAGE_TILE_COLUMNS = 15;
constexpr i32 MESSAGE_TILE_ROWS = 3;
constexpr i32 ITEMNAME_TILE_COUNT = 14;
constexpr i32 PICTURE_PIECE_COUNT = 8;
constexpr i32 CHOICE_MAX = 4;
constexpr i32 FACE_SIDES = 2;
constexpr i32 NUMBER_DIGITS = 6;
constexpr f32 MESSAGE_WINDOW_X = 20.0f;
constexpr f32 MESSAGE_WINDOW_Y = 340.0f;
constexpr i32 KEY_WAIT_DELAY = 2;

// Progress of the commands that take several frames. It lives in the manager
// and starts idle, so a manager deleted in the middle of a command passes
// nothing on to the next one.
struct EventCommandProgress {
  u8 msgOpenStarted = 0;
  u8 msgCloseStarted = 0;
  u8 itemOpenStarted = 0;
  u8 itemCloseStarted = 0;
  u8 picturePhase = 0;  // 0 idle, 1 showing, 2 closing
  i32 keyWaitDelay = KEY_WAIT_DELAY;
  i32 anyKeyWaitDelay = KEY_WAIT_DELAY;
  u8 anyKeyReleased = 0;
  i32 choiceWaitDelay = KEY_WAIT_DELAY;
  i32 choiceCountdown = 0;
  u8 numberFirstCall = 1;
  i32 numberDigit = 0;
  char numberText[NUMBER_DIGITS][3] = {};  // a full-width digit or empty
  i32 keyConfigDelay = KEY_WAIT_DELAY;
  u8 keyConfigReleased = 0;
  // The framed windows' animations: set while no animation is under way.
  u8 messageWindowIdle = 1;
  u8 pictureOpenIdle = 1;
  u8 pictureCloseIdle = 1;
};

class CEventManager {
 public:
  using Command = bool (CEventManager::*)();

  // Reads event\<name>; code only names the event in the not-found message.
  CEventManager(CSprite2D* skin, i32 code, const char* name);
  // Deletes the sub-screens still open and releases everything.
  ~CEventManager();
  CEventManager(const CEventManager&) = delete;
  CEventManager& operator=(const CEventManager&) = delete;

  // Runs one step: items until a command waits or the script ends; returns
  // finished. A step that runs past either of its time bounds
  // (SetEventStepLimits) ends in a script error. Edits in place made during
  // the step are synced to disk once, when it ends.
  u8 Step();
  // The per-frame update and drawing while mode EV runs.
  void Update();
  void Draw();
  // Jumps to the first label of the code; a running WAIT ends.
  void CtrlGoto(u32 code);
  u8 GetWindowKind() const { return windowKind; }
  void SetWindowKind(u8 kind) { windowKind = kind; }
  void SetWindowPos(f32 x, f32 y);
  // on: the field is captured once (hudMode 0 no status display, 1 dimmed,
  // 2 normal) and the capture shown instead of the live field.
  void SetFieldFrozen(u8 on, i8 hudMode);
  // The menu button under skip, or the skip key under skipctrl, is down.
  bool IsSkipHeld() const;

  // --- text, choices, key-wait cursor and faces ---
  bool OutputChar();
  void ClearText();
  void DrawText();
  void UpdateChoiceCursor();
  void UpdateKeyWaitCursor();
  void UpdateFaces();
  void DrawChoiceHighlight();
  void DrawKeyWaitCursor();
  void DrawFaces();

  // --- framed windows ---
  bool AnimMessageWindow(u8 open);
  bool AnimItemNameWindow(u8 open);
  bool AnimPictureWindow(u8 open);
  void DrawMessageWindow();
  void DrawPictureWindow();
  void DrawItemNameWindow();

  // --- commands, by opcode ---
  bool Cmd_MSG_OPEN();
  bool Cmd_MSG_CLOSE();
  bool Cmd_ITEMNAME_OPEN();
  bool Cmd_ITEMNAME_CLOSE();
  bool Cmd_PICTURE();
  bool Cmd_TITLE();
  bool Cmd_WEAPON_SHOP();
  bool Cmd_AUCTION();
  bool Cmd_LEVELUP();
  bool Cmd_ANC();
  bool Cmd_WATCH();
  bool Cmd_GAMEOVER();
  bool Cmd_DUNGEON_TITLE();
  bool Cmd_FACE();
  bool Cmd_FACE_PARAM();
  bool Cmd_FACE_HIDE();
  bool Cmd_KEY_WAIT();
  bool Cmd_ANYKEY_WAIT();
  bool Cmd_PAGE();
  bool Cmd_NEWLINE();
  bool Cmd_TEXT_SPEED();
  bool Cmd_TEXT_COLOR();
  bool Cmd_FONT_SIZE();
  bool Cmd_WINDOW_POS();
  bool Cmd_CHOICE_BEGIN();
  bool Cmd_CHOICE_ADD();
  bool Cmd_CHOICE_WAIT();
  bool Cmd_NUMBER();
  bool Cmd_GOTO();
  bool Cmd_NOP();
  bool Cmd_WAIT();
  bool Cmd_STOP();
  bool Cmd_END();
  bool Cmd_IF_BIT_SET();
  bool Cmd_IF_AREA();
  bool Cmd_IF_AREAFLAG();
  bool Cmd_IF_VALUE();
  bool Cmd_IF_CHARA();
  bool Cmd_IF_BIT();
  bool Cmd_LOOP();
  bool Cmd_LOOP_END();
  bool Cmd_SET_BIT();
  bool Cmd_CALL_EVENT();
  bool Cmd_LOAD();
  bool Cmd_EV_SWITCH();
  bool Cmd_SET_RESTART();
  bool Cmd_SET_VALUE();
  bool Cmd_ADD_VALUE();
  bool Cmd_BIT();
  bool Cmd_GAME_END();
  bool Cmd_DEBG();
  bool Cmd_KEY_CONFIG();
  bool Cmd_KEY_APPLY();
  bool Cmd_SCREEN_MODE();
  bool Cmd_AREA();
  bool Cmd_CLEAR_STEP_EVENT();
  bool Cmd_SPAWN_CHARA();
  bool Cmd_CHARA_DEL();
  bool Cmd_EFFECT();
  bool Cmd_SHOTS_TO_COINS();
  bool Cmd_CHARA_STOPALL();
  bool Cmd_CHARA_MAP();
  bool Cmd_CHARA_SET();
  bool Cmd_CHARA_STEP();
  bool Cmd_CHARA_ANIMATE();
  bool Cmd_CHARA_RUN();
  bool Cmd_ALLY();
  bool Cmd_SET_MAPFLUG();
  bool Cmd_SE();
  bool Cmd_BGM();
  bool Cmd_BGM_VOLUME();

  // --- reading the script ---
  // The length of the command at pc, checked to lie inside the script.
  u32 CommandLengthAt(u32 at) const;
  // Arguments of the command at pc, by offset from its '<'.
  i32 ArgI32(u32 offset) const;
  u32 ArgU32(u32 offset) const;
  u8 ArgU8(u32 offset) const;
  f32 ArgF32(u32 offset) const;
  // A char[count] argument up to its first NUL or its whole width; out has
  // count + 1 bytes.
  void ArgText(u32 offset, u32 count, char* out) const;
  // pc past the command at pc.
  void Advance();
  // pc to a target from the script, checked to lie inside it.
  void JumpTo(i32 target);
  // A condition's end: on with the next command when it holds, else to the
  // target at the offset.
  void GoOnIf(bool holds, u32 targetOffset);
  // Throws a script error naming the file and the offset.
  [[noreturn]] void ScriptError(u32 at, const char* what) const;
  // CHARA_MAP's check of a name an ally's entry is loaded from: one that
  // would leave the game's folders is a script error naming it.
  void CheckAllyFileName(const char* file) const;

  // The `PAGE` logic that CHOICE_WAIT also runs: false while the text still
  // fades out.
  bool TurnPage();
  // The window of a slot, made for arg when the slot is empty.
  CSubScreen* OpenSubScreen(i32 slot, i32 arg);
  // ANC and WATCH: open with 0 and wait until the window is finished; any
  // other argument passes to the open window and waits until it has closed.
  bool WaitOnWindow(i32 slot);
  // A running WAIT ends and the text clock starts afresh.
  void ResetWait();
  // Creates the text texture, sprite and font when missing.
  void EnsureTextObjects();
  // Recomputes columns, lines and stripColumns from fontSize.
  void ComputeTextLayout();
  // Waits on the text clock as a character does; false while waiting.
  bool TakeTextTick();
  // Draws a Shift-JIS character (one or two bytes) at (column, line).
  void PutChar(const char* text, bool twoByte);

  CSprite2D* skin = nullptr;
  CSubScreen* subScreens[SUB_SCREEN_COUNT] = {};
  char name[32] = {};  // the event's file name, for error messages
  u8* script = nullptr;
  u32 pc = 0;
  i64 waitCount = 0;  // wide, so that WAIT of the largest count cannot overflow
  u32 scriptSize = 0;
  u8 finished = 0;
  u8 drawsnap = 0;
  u8 windowKind = WINDOW_NONE;
  u8 skip = 1;
  u8 skipctrl = 1;
  u8 para_move = 1;
  u8 ani_move = 1;
  u8 col_bullet = 0;
  u8 text_trans = 0;
  i32 loopCount = 0;
  u32 loopStart = 0;  // 0 until the first LOOP (a loop body never starts at 0)
  CTexture* textTexture = nullptr;
  CFont* font = nullptr;
  CSprite2D* textSprite = nullptr;
  f32 textClock = 0.0f;
  f32 textSpeed = 1.0f;
  u8 textColor[3] = {72, 40, 8};
  i32 fontSize = 24;
  i32 nextFontSize = 24;
  i32 column = 0;
  i32 line = 0;
  f32 windowX = 0.0f;
  f32 windowY = 0.0f;
  i32 textWidth = 528;
  i32 textHeight = 96;
  i32 columns = 44;
  i32 lines = 3;
  i32 stripColumns = 20;
  i32 textAlpha = 255;

  // The framed windows: message and picture tiles by [column][row].
  f32 tileSrcX[MESSAGE_TILE_COLUMNS][MESSAGE_TILE_ROWS] = {};
  f32 tileSrcY[MESSAGE_TILE_COLUMNS][MESSAGE_TILE_ROWS] = {};
  f32 tileSrcW[MESSAGE_TILE_COLUMNS][MESSAGE_TILE_ROWS] = {};
  f32 tileSrcH[MESSAGE_TILE_COLUMNS][MESSAGE_TILE_ROWS] = {};
  i32 tileAngle[16][12] = {};
  i32 tileAlpha[16][12] = {};
  i32 tileCounter[16][12] = {};
  i32 frameCounter = 0;
  // The item-name window.
  u8 itemSide = 0;
  i32 itemTileAngle[ITEMNAME_TILE_COUNT] = {};
  i32 itemTileAlpha[ITEMNAME_TILE_COUNT] = {};
  f32 itemTileSrcX = 0.0f;
  f32 itemTileSrcY = 0.0f;
  i32 itemCounter = 0;
  i32 itemFrameAlpha = 0;
  f32 itemCornerSrcX = 0.0f;
  f32 itemEdgeSrcX = 0.0f;
  f32 itemBarSrcX = 0.0f;
  f32 itemCornerSrcY = 0.0f;
  f32 itemEdgeSrcY = 0.0f;
  f32 itemBarSrcY = 0.0f;
  // The picture window.
  CTexture* pictureTexture = nullptr;
  CSprite2D* pictureSprite = nullptr;
  f32 pieceWidth[PICTURE_PIECE_COUNT] = {72, 64, 52, 68, 36, 76, 72, 32};
  f32 pieceHeight = 0.0f;
  f32 pieceScaleX[PICTURE_PIECE_COUNT] = {};
  f32 pieceScaleY[PICTURE_PIECE_COUNT] = {};
  f32 pieceX[PICTURE_PIECE_COUNT] = {-200, -132, -74, -14, 38, 94, 168, 220};
  f32 pieceSpread = 0.0f;
  f32 pieceSrcX[PICTURE_PIECE_COUNT] = {0, 72, 136, 188, 0, 36, 112, 184};
  f32 pieceSrcY[PICTURE_PIECE_COUNT] = {0, 0, 0, 0, 64, 64, 64, 64};
  i32 pieceAlpha[PICTURE_PIECE_COUNT] = {};
  u8 barStarted = 0;
  i32 barAlpha = 0;
  f32 barScale = 0.0f;
  f32 barHeight = 0.0f;

  // The choice list.
  u8 choiceState = 0;  // 0 none, 1 collecting, 2 choosing, 3 chosen
  i32 choicePrev = 0;
  i32 choiceCursor = 0;
  i32 choiceCount = 0;
  i32 choiceFirstLine = 0;
  u32 choiceTargets[CHOICE_MAX] = {};
  i32 choicePulse = 0;
  i32 choiceAlpha[CHOICE_MAX] = {};
  f32 choiceBarWidth = 0.0f;
  // The key-wait cursor.
  u8 cursorActive = 0;
  i32 cursorFrame = 0;
  i32 cursorSpin = 0;
  i32 cursorPhase = 0;
  i32 cursorAlpha = 0;
  f32 cursorSlide = 0.0f;
  f32 cursorWidth = 0.0f;
  f32 cursorHeight = 0.0f;
  // The two faces, index 0 left and 1 right.
  CTexture* faceTexture[FACE_SIDES] = {};
  CSprite2D* faceSprite[FACE_SIDES] = {};
  u8 faceShown[FACE_SIDES] = {};
  u8 facePending[FACE_SIDES] = {};
  char faceFile[FACE_SIDES][64] = {};
  f32 faceOffset[FACE_SIDES] = {};
  f32 faceBase[FACE_SIDES] = {};
  i32 faceAlpha[FACE_SIDES] = {};
  i32 faceTargetAlpha[FACE_SIDES] = {};
  u8 faceTrans[FACE_SIDES] = {};
  u8 faceSlideOut[FACE_SIDES] = {};
  u8 faceSlideIn[FACE_SIDES] = {};
  u8 facePosition[FACE_SIDES] = {};
  u8 facePendingPosition[FACE_SIDES] = {};

  EventCommandProgress progress;
};

// The handlers by opcode, filled when the first manager is built; null for an
// opcode without a command (and, until their commands land, for some with).
extern CEventManager::Command EventCommandTable[EventOp::kOpcodeCount];

// How long one step may run before it ends in the script error that says the
// script never waits. A runaway loop of commands spends the processor, so the
// game thread's processor time bounds it; time the system makes the thread
// wait (a disk's sync, a display's mode change) does not count there. A loop
// whose commands only wait on the system is bounded by the time that passes,
// far above any stall of a slow disk. The game keeps the defaults; tests and
// fuzz targets set shorter bounds so that a script that never waits ends soon.
struct EventStepLimits {
  u32 processorMs;  // of the thread's processor time
  u32 elapsedMs;    // of the monotonic clock
};
constexpr EventStepLimits EVENT_STEP_LIMITS = {5000, 60000};
void SetEventStepLimits(EventStepLimits limits);
