#pragma once
// Event-script opcodes by command name, with each command's whole length and
// argument layout: one list for the interpreter (lengths) and for the tools
// that write scripts (names and layouts).
//
// Layout letters, for the arguments from the third byte on:
//   i  i32 (the value -32768, written "-", keeps a value or takes a default)
//   e  i32 read as text as well: "-" is the text "-" (a talk number)
//   u  u32
//   j  i32 jump target: a byte offset from the start of the script
//   b  u8
//   f  f32
//   x  four bytes that nothing reads
//   tN char[N] text, N in decimal

#include "platform/kit_types.h"

namespace EventOp {
enum Cmd : u8 {
  MSG_OPEN = 1,
  MSG_CLOSE = 2,
  ITEMNAME_OPEN = 3,
  ITEMNAME_CLOSE = 4,
  PICTURE = 5,
  TITLE = 6,
  WEAPON_SHOP = 7,
  AUCTION = 8,
  LEVELUP = 9,
  ANC = 10,
  WATCH = 11,
  GAMEOVER = 12,
  DUNGEON_TITLE = 13,
  FACE = 14,
  FACE_PARAM = 15,
  FACE_HIDE = 16,
  KEY_WAIT = 17,
  ANYKEY_WAIT = 18,
  KEY_CONFIG = 19,
  KEY_APPLY = 20,
  SCREEN_MODE = 21,
  PAGE = 22,
  NEWLINE = 23,
  TEXT_SPEED = 24,
  TEXT_COLOR = 25,
  FONT_SIZE = 26,
  WINDOW_POS = 27,
  CHOICE_BEGIN = 28,
  CHOICE_ADD = 29,
  CHOICE_WAIT = 30,
  NUMBER = 31,
  GOTO = 32,
  IF_BIT_SET = 33,
  IF_AREA = 34,
  IF_AREAFLAG = 35,
  IF_VALUE = 36,
  IF_CHARA = 37,
  IF_BIT = 38,
  NOP = 39,
  LOOP = 40,
  LOOP_END = 41,
  SET_BIT = 42,
  WAIT = 43,
  STOP = 44,
  END = 45,
  CALL_EVENT = 48,
  AREA = 49,
  LOAD = 50,
  EV_SWITCH = 51,
  CLEAR_STEP_EVENT = 52,
  SET_RESTART = 53,
  SPAWN_CHARA = 64,
  CHARA_DEL = 65,
  EFFECT = 66,
  SHOTS_TO_COINS = 67,
  CHARA_STOPALL = 68,
  CHARA_MAP = 69,
  CHARA_SET = 70,
  CHARA_STEP = 71,
  CHARA_ANIMATE = 72,
  CHARA_RUN = 73,
  ALLY = 74,
  SET_MAPFLUG = 75,
  SET_VALUE = 76,
  ADD_VALUE = 77,
  BIT = 78,
  SE = 80,
  BGM = 81,
  BGM_VOLUME = 82,
  GAME_END = 84,
  DEBG = 85,
};

// Opcodes run from 0 to 95; the byte after '<' is one of them.
constexpr int kOpcodeCount = 96;

struct CommandInfo {
  u8 opcode;
  const char* name;
  u8 length;  // '<', the opcode, the arguments and the closing byte
  const char* layout;
};

inline constexpr CommandInfo kCommands[] = {
    {MSG_OPEN, "MSG_OPEN", 3, ""},
    {MSG_CLOSE, "MSG_CLOSE", 3, ""},
    {ITEMNAME_OPEN, "ITEMNAME_OPEN", 7, "i"},
    {ITEMNAME_CLOSE, "ITEMNAME_CLOSE", 3, ""},
    {PICTURE, "PICTURE", 3, ""},
    {TITLE, "TITLE", 7, "x"},
    {WEAPON_SHOP, "WEAPON_SHOP", 7, "i"},
    {AUCTION, "AUCTION", 7, "i"},
    {LEVELUP, "LEVELUP", 7, "i"},
    {ANC, "ANC", 7, "i"},
    {WATCH, "WATCH", 7, "i"},
    {GAMEOVER, "GAMEOVER", 7, "i"},
    {DUNGEON_TITLE, "DUNGEON_TITLE", 7, "i"},
    {FACE, "FACE", 23, "bbbbt16"},
    {FACE_PARAM, "FACE_PARAM", 19, "iixi"},
    {FACE_HIDE, "FACE_HIDE", 5, "bb"},
    {KEY_WAIT, "KEY_WAIT", 3, ""},
    {ANYKEY_WAIT, "ANYKEY_WAIT", 3, ""},
    {KEY_CONFIG, "KEY_CONFIG", 7, "i"},
    {KEY_APPLY, "KEY_APPLY", 3, ""},
    {SCREEN_MODE, "SCREEN_MODE", 7, "i"},
    {PAGE, "PAGE", 3, ""},
    {NEWLINE, "NEWLINE", 3, ""},
    {TEXT_SPEED, "TEXT_SPEED", 7, "f"},
    {TEXT_COLOR, "TEXT_COLOR", 15, "iii"},
    {FONT_SIZE, "FONT_SIZE", 7, "i"},
    {WINDOW_POS, "WINDOW_POS", 11, "ii"},
    {CHOICE_BEGIN, "CHOICE_BEGIN", 3, ""},
    {CHOICE_ADD, "CHOICE_ADD", 7, "j"},
    {CHOICE_WAIT, "CHOICE_WAIT", 3, ""},
    {NUMBER, "NUMBER", 11, "ii"},
    {GOTO, "GOTO", 7, "j"},
    {IF_BIT_SET, "IF_BIT_SET", 11, "ij"},
    {IF_AREA, "IF_AREA", 11, "uj"},
    {IF_AREAFLAG, "IF_AREAFLAG", 11, "uj"},
    {IF_VALUE, "IF_VALUE", 23, "iiiij"},
    {IF_CHARA, "IF_CHARA", 11, "ij"},
    {IF_BIT, "IF_BIT", 19, "iiij"},
    {NOP, "NOP", 3, ""},
    {LOOP, "LOOP", 11, "ix"},
    {LOOP_END, "LOOP_END", 3, ""},
    {SET_BIT, "SET_BIT", 8, "ub"},
    {WAIT, "WAIT", 7, "i"},
    {STOP, "STOP", 3, ""},
    {END, "END", 3, ""},
    {CALL_EVENT, "CALL_EVENT", 35, "t32"},
    {AREA, "AREA", 23, "iiiii"},
    {LOAD, "LOAD", 7, "i"},
    {EV_SWITCH, "EV_SWITCH", 11, "ii"},
    {CLEAR_STEP_EVENT, "CLEAR_STEP_EVENT", 3, ""},
    {SET_RESTART, "SET_RESTART", 19, "iiii"},
    {SPAWN_CHARA, "SPAWN_CHARA", 19, "iiii"},
    {CHARA_DEL, "CHARA_DEL", 7, "i"},
    {EFFECT, "EFFECT", 16, "biii"},
    {SHOTS_TO_COINS, "SHOTS_TO_COINS", 3, ""},
    {CHARA_STOPALL, "CHARA_STOPALL", 3, ""},
    {CHARA_MAP, "CHARA_MAP", 72, "biiiit24t24e"},
    {CHARA_SET, "CHARA_SET", 23, "iiiii"},
    {CHARA_STEP, "CHARA_STEP", 7, "i"},
    {CHARA_ANIMATE, "CHARA_ANIMATE", 7, "i"},
    {CHARA_RUN, "CHARA_RUN", 7, "i"},
    {ALLY, "ALLY", 7, "i"},
    {SET_MAPFLUG, "SET_MAPFLUG", 11, "ii"},
    {SET_VALUE, "SET_VALUE", 15, "iii"},
    {ADD_VALUE, "ADD_VALUE", 15, "iii"},
    {BIT, "BIT", 15, "iii"},
    {SE, "SE", 7, "i"},
    {BGM, "BGM", 11, "ii"},
    {BGM_VOLUME, "BGM_VOLUME", 15, "iii"},
    {GAME_END, "GAME_END", 3, ""},
    {DEBG, "DEBG", 11, "ii"},
};

// The bytes a layout's arguments take.
constexpr u32 LayoutBytes(const char* layout) {
  u32 total = 0;
  for (const char* f = layout; *f; ++f) {
    switch (*f) {
      case 'b':
        total += 1;
        break;
      case 't': {
        u32 n = 0;
        while (f[1] >= '0' && f[1] <= '9') n = n * 10 + static_cast<u32>(*++f - '0');
        total += n;
        break;
      }
      default:
        total += 4;
        break;
    }
  }
  return total;
}

// Every layout fills its command exactly: two leading bytes, the arguments and
// the closing byte.
constexpr bool LayoutsFitLengths() {
  for (const CommandInfo& c : kCommands) {
    if (c.length != 3 + LayoutBytes(c.layout)) return false;
  }
  return true;
}
static_assert(LayoutsFitLengths());

struct LengthTable {
  u8 length[kOpcodeCount] = {};
};
constexpr LengthTable MakeLengthTable() {
  LengthTable t;
  for (const CommandInfo& c : kCommands) t.length[c.opcode] = c.length;
  return t;
}
inline constexpr LengthTable kLengths = MakeLengthTable();

// The whole length of a command, 0 for an opcode without one (also 96 and up).
constexpr u32 CommandLength(u32 opcode) {
  return opcode < static_cast<u32>(kOpcodeCount) ? kLengths.length[opcode] : 0;
}

// The command's entry, or null for an opcode without one.
constexpr const CommandInfo* FindCommand(u32 opcode) {
  for (const CommandInfo& c : kCommands) {
    if (c.opcode == opcode) return &c;
  }
  return nullptr;
}

}  // namespace EventOp
