#pragma once
// The adventure record: the sub-screen WATCH opens in the sixth slot when the
// heroine uses her watch. Over the frozen, dimmed field a panel of skin tiles
// flips in along a double spiral, a border runs round it stroke by stroke,
// and the record shows: a header in the colour of the difficulty and eight
// lines (play time, steps, sword swings, damage taken, magic used, money and
// experience earned, saves). Decide or cancel jumps the script to
// 0x20000000; the script closes the window with WATCH and any other value.

#include "event/sub_screen.h"
#include "platform/kit_types.h"

class CFont;
class CTexture;

constexpr i32 WATCH_COLUMNS = 11;
constexpr i32 WATCH_ROWS = 9;
constexpr i32 WATCH_LINES = 9;   // the header and the eight labels
constexpr i32 WATCH_VALUES = 8;  // the play time and the seven records
constexpr i32 WATCH_RECORDS = 7;
// The border's last step: the bottom-right corner, where both strokes meet.
constexpr u8 WATCH_BORDER_STEPS = 22;
constexpr u32 WATCH_LABEL_CLOSED = 0x20000000;
// From this much play time on (1000 hours) the record shows a word instead.
constexpr i64 WATCH_IDLE_SECONDS = 3600000;
// The counters stop here; a record is shown within 0 and this.
constexpr i32 WATCH_RECORD_MAX = 99999999;

// The tile delay (alpha starts at -16 times it) and the sense of each
// tile's start turn, by row and column: the spiral the panel flips in along.
extern const u8 WatchTileOrder[WATCH_ROWS][WATCH_COLUMNS];
extern const i8 WatchTileSense[WATCH_ROWS][WATCH_COLUMNS];

// The seconds played as of now: number 774 and the time since number 775,
// in 64 bits.
i64 WatchPlaySeconds();

class CWatchWindow : public CSubScreen {
 public:
  CWatchWindow(CEventManager* manager, CSprite2D* skin);
  ~CWatchWindow() override;

  // 0 open; any other value closes the window.
  void SetState(i32 value) override;
  // Always true: WATCH 0 goes on at once and the script waits for the label.
  bool IsFinished() override;
  // True once a closing window has gone (the manager then deletes it).
  bool Update() override;
  void Draw() override;

  void CheckClose();
  bool Animate();

  CTexture* textTexture = nullptr;
  CFont* font = nullptr;
  CSprite2D* sprite = nullptr;
  i8 state = 0;

  f32 tileX[WATCH_COLUMNS][WATCH_ROWS] = {};
  f32 tileY[WATCH_COLUMNS][WATCH_ROWS] = {};
  f32 tileSrcX[WATCH_COLUMNS][WATCH_ROWS] = {};
  f32 tileSrcY[WATCH_COLUMNS][WATCH_ROWS] = {};
  f32 tileW[WATCH_COLUMNS][WATCH_ROWS] = {};
  f32 tileH[WATCH_COLUMNS][WATCH_ROWS] = {};
  i32 tileTurn[WATCH_COLUMNS][WATCH_ROWS] = {};
  i32 tileAlpha[WATCH_COLUMNS][WATCH_ROWS] = {};

  u8 borderFrom = 0;
  u8 borderTo = 0;
  i32 borderAlpha = 0;

  f32 lineX[WATCH_LINES] = {};
  f32 lineY[WATCH_LINES] = {};
  f32 lineSlide[WATCH_LINES] = {};
  i32 lineAlpha[WATCH_LINES] = {};

  // The play time as the last draw showed it.
  i32 seconds = 0;
  i32 minutes = 0;
  i32 hours = 0;
  i32 record[WATCH_RECORDS] = {};

  f32 valueX[WATCH_VALUES] = {};
  f32 valueY[WATCH_VALUES] = {};
  f32 valueSlide[WATCH_VALUES] = {};
  i32 valueAlpha[WATCH_VALUES] = {};

 private:
  void AnimateOpen();
  bool AnimateClosing();
  void DrawPanel();
  void DrawTexts();
  void DrawPlayTime(f32 x, f32 y, i32 alpha);
};

// Puts the adventure record's maker into SubScreenMakers[SLOT_WATCH].
void RegisterWatchWindow();
