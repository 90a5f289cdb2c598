// Chara-code assembly: one layout per command, fields encoded little-endian
// in layout order, labels patched in at the end.

#include "tools/lib/chara_asm.h"

#include <cstdint>

namespace chasm {
namespace {

// Field letters of a layout: d destination, o operand, b byte, l label,
// w u32 word, t char[16] text; a digit n is n bytes that nothing reads.
struct CommandLayout {
  // The byte written after "<", which FindCommand matches against.
  u8 opcode;
  const char* name;
  // The field letters in file order; the argument list must match the letters that are not digits,
  // one for one.
  const char* layout;
};

// Searched linearly by opcode. For example, SET_STATUS "ooo5o" is three operands (15 bytes), five
// unread bytes and one more operand (5), so CommandLength gives 3 + 25 = 28.
constexpr CommandLayout kCommands[] = {
    {SET, "SET", "do"},
    {ADD, "ADD", "do"},
    {SUB, "SUB", "do"},
    {ADD_MAX, "ADD_MAX", "doo"},
    {SUB_MIN, "SUB_MIN", "doo"},
    {MUL, "MUL", "do"},
    {SIN, "SIN", "do"},
    {COS, "COS", "do"},
    {SET_STATUS, "SET_STATUS", "ooo5o"},
    {POS_PLAYER, "POS_PLAYER", "oo"},
    {POS_TARGET, "POS_TARGET", "oo"},
    {POS_POINT, "POS_POINT", "oooo"},
    {TARGET_PLAYER, "TARGET_PLAYER", ""},
    {TARGET_NEAR_ALLY, "TARGET_NEAR_ALLY", ""},
    {TARGET_NEAR_ENEMY, "TARGET_NEAR_ENEMY", ""},
    {TARGET_NEAR_CODE, "TARGET_NEAR_CODE", "o"},
    {GET_DIR, "GET_DIR", "doooo"},
    {DIR_TO_TARGET, "DIR_TO_TARGET", "do"},
    {GET_INPUT_DIR, "GET_INPUT_DIR", "d"},
    {GET_DIST, "GET_DIST", "doooo"},
    {DIST_TO_TARGET, "DIST_TO_TARGET", "d"},
    {ROUND_DIR, "ROUND_DIR", "o"},
    {VEL_TO_POLAR, "VEL_TO_POLAR", "o"},
    {CHANGE_MOTION, "CHANGE_MOTION", "b"},
    {CHANGE_MOTION_SYNC, "CHANGE_MOTION_SYNC", "b"},
    {SET_MAPFLUG, "SET_MAPFLUG", "oo"},
    {GET_STUCK, "GET_STUCK", "d4"},
    {MAPSTAYCHARA, "MAPSTAYCHARA", ""},
    {ITEMBOX_CHARA, "ITEMBOX_CHARA", ""},
    {SHOT, "SHOT", "oooooow"},
    {SWORD, "SWORD", ""},
    {EFFECT, "EFFECT", "ooo"},
    {SPAWN_CHARA, "SPAWN_CHARA", "oooo"},
    {SE, "SE", "o"},
    {BGM, "BGM", "oo"},
    {DROP_COIN, "DROP_COIN", "o"},
    {DROP_EXP, "DROP_EXP", ""},
    {KILL_ENEMIES, "KILL_ENEMIES", ""},
    {GOTO, "GOTO", "l"},
    {WAIT, "WAIT", "o"},
    {STOP, "STOP", ""},
    {END, "END", ""},
    {BOSS, "BOSS", "o"},
    {EVENT, "EVENT", "t"},
    {IF, "IF", "dbol"},
    {IF_MOTION, "IF_MOTION", "bbl"},
    {IF_FRAMEFLAG, "IF_FRAMEFLAG", "ol"},
    {IF_FRAMEFLAG2, "IF_FRAMEFLAG2", "ol"},
    {IF_MOTION_OK, "IF_MOTION_OK", "ol"},
    {IF_MAPFLUG, "IF_MAPFLUG", "ol"},
    {IF_MAPATTR, "IF_MAPATTR", "ol"},
    {HALT, "HALT", "9"},
    {IF_KEY, "IF_KEY", "bbl"},
    {USE_MP, "USE_MP", "l"},
    {IF_PLAYER_FRAMEFLAG, "IF_PLAYER_FRAMEFLAG", "l"},
    {IF_FACING, "IF_FACING", "ol"},
    {NOP, "NOP", ""},
    {LOOP, "LOOP", "o4"},
    {LOOP_END, "LOOP_END", ""},
    {DEBG, "DEBG", "o"},
};

// Width of the EVENT text field, also used for the check in Emit.
constexpr u32 kTextSize = 16;
constexpr u8 kCommandStart = '<';
constexpr u8 kCommandEnd = '>';
// Marker items begin with '*' instead of '<'.
constexpr u8 kMarkerStart = '*';

const CommandLayout* FindCommand(u8 opcode) {
  for (const CommandLayout& s : kCommands) {
    if (s.opcode == opcode) return &s;
  }
  return nullptr;
}

// Byte width per field letter. A digit gives its own value as a filler width, so HALT's "9" is
// nine zero bytes and the whole command is 12 bytes.
u32 FieldSize(char f) {
  switch (f) {
    case 'd':
    case 'b':
      return 1;
    case 'o':
      return 5;
    case 'l':
    case 'w':
      return 4;
    case 't':
      return kTextSize;
    default:
      return static_cast<u32>(f - '0');
  }
}

// Digit letters are filler and take no argument; every other letter consumes one.
bool TakesArg(char f) { return f < '0' || f > '9'; }

}  // namespace

// The motion family is tried first, so a name that also appears elsewhere in the table resolves to
// its motion number.
bool CharaScriptConstant(const std::string& name, i32* value) {
  const ScriptConstant* row = FindScriptConstant(name, ScriptFamily::MOTIONS);
  if (!row) row = FindScriptConstant(name);
  if (!row) return false;
  *value = row->value;
  return true;
}

// For example, GET_DIR "doooo" is 3 + 1 + 4 * 5 = 24 bytes.
u32 CommandLength(u8 opcode) {
  const CommandLayout* entry = FindCommand(opcode);
  if (!entry) return 0;
  u32 length = 3;  // "<", the opcode and ">"
  for (const char* f = entry->layout; *f; ++f) length += FieldSize(*f);
  return length;
}

const char* CommandName(u8 opcode) {
  const CommandLayout* entry = FindCommand(opcode);
  return entry ? entry->name : nullptr;
}

ChAsm& ChAsm::Label(const std::string& name) {
  // An empty or repeated name is recorded as the first mistake rather than stopping the chain.
  image_.Name(name);
  return *this;
}

// A marker is 5 bytes with no fixups: '*' and value, little-endian.
ChAsm& ChAsm::Marker(u32 value) {
  std::vector<u8> bytes = {kMarkerStart};
  PutLittleEndian(bytes, value, 4);
  image_.Append(bytes);
  return *this;
}

ChAsm& ChAsm::Raw(const std::vector<u8>& bytes) {
  image_.Append(bytes);
  return *this;
}

ChAsm& ChAsm::Emit(Cmd cmd, const std::vector<Arg>& args) {
  const CommandLayout* entry = FindCommand(cmd);
  // Prefixes every message, e.g. "IF at 40", or "opcode 200 at 40" when the opcode has no command.
  const std::string where = std::string(entry ? entry->name : "opcode " + std::to_string(cmd)) +
                            " at " + std::to_string(Here());
  if (!entry) {
    image_.Fail(where + ": no such command");
    return *this;
  }
  u32 wanted = 0;
  // Counts only the letters that take an argument: IF "dbol" wants 4, LOOP "o4" wants 1.
  for (const char* f = entry->layout; *f; ++f) wanted += TakesArg(*f) ? 1 : 0;
  if (args.size() != wanted) {
    image_.Fail(where + ": takes " + std::to_string(wanted) + " arguments, given " +
                std::to_string(args.size()));
    return *this;
  }

  // Fixup offsets below are counted from this item start, including the '<' and opcode bytes;
  // Append rebases them to the image.
  std::vector<u8> bytes = {kCommandStart, cmd};
  std::vector<AsmImage::Fixup> fixups;
  std::size_t next = 0;
  for (const char* f = entry->layout; *f; ++f) {
    if (!TakesArg(*f)) {
      bytes.insert(bytes.end(), FieldSize(*f), 0);
      continue;
    }
    const Arg& given = args[next++];
    // next was already advanced, so argument numbers in messages count from 1.
    const std::string field = where + ", argument " + std::to_string(next);
    // A name in an operand or byte is the script constant's value.
    Arg a = given;
    // Only operand and byte fields translate names; text for a label field stays a label name, and
    // text for a text field stays text.
    if ((*f == 'o' || *f == 'b') && given.kind() == Arg::TEXT) {
      i32 value = 0;
      if (!CharaScriptConstant(given.text(), &value)) {
        image_.Fail(field + ": \"" + given.text() + "\" is not a script constant");
        return *this;
      }
      // After translation the argument is a plain number, so the range checks below apply to the
      // constant's value.
      a = Arg(value);
    }
    switch (*f) {
      case 'd':
        // A destination is a value id, never a number: a plain number here
        // is almost surely an operand put in the wrong place.
        if (a.kind() != Arg::OPERAND || a.operand().n != 0 || (a.operand().kind & 0x7F) == 0) {
          image_.Fail(field + ": a destination is V::x or Tgt(V::x)");
          return *this;
        }
        bytes.push_back(a.operand().kind);
        break;
      case 'o':
        if (a.kind() == Arg::OPERAND) {
          bytes.push_back(a.operand().kind);
          PutLittleEndian(bytes, static_cast<u32>(a.operand().n), 4);
        } else if (a.kind() == Arg::NUMBER && a.number() >= INT32_MIN && a.number() <= INT32_MAX) {
          // Kind 0 marks a literal number in the operand.
          bytes.push_back(0);
          PutLittleEndian(bytes, static_cast<u32>(a.number()), 4);
        } else {
          image_.Fail(field + ": an operand is an i32 number or a value");
          return *this;
        }
        break;
      case 'b':
        if (a.kind() != Arg::NUMBER || a.number() < 0 || a.number() > 0xFF) {
          image_.Fail(field + ": a byte is a number 0..255");
          return *this;
        }
        bytes.push_back(static_cast<u8>(a.number()));
        break;
      case 'l':
        if (a.kind() == Arg::TEXT) {
          // The fixup points at the 4 zero bytes about to be appended; for GOTO that is offset 2,
          // after '<' and the opcode.
          fixups.push_back({static_cast<u32>(bytes.size()), a.text(), where});
          PutLittleEndian(bytes, 0, 4);
          break;
        }
        // A numeric label argument is checked and written exactly like a word, as an offset taken
        // as it stands.
        [[fallthrough]];
      case 'w':
        // The range is checked on the i64 number, so values from 0 to UINT32_MAX pass and
        // negatives are refused.
        if (a.kind() != Arg::NUMBER || a.number() < 0 || a.number() > UINT32_MAX) {
          image_.Fail(field + ": a label or word is a u32 number" +
                      (*f == 'l' ? " or a label" : ""));
          return *this;
        }
        PutLittleEndian(bytes, static_cast<u64>(a.number()), 4);
        break;
      case 't': {
        // The field must be text of at most 16 bytes with no NUL, which PutTextField checks before
        // appending.
        if (a.kind() != Arg::TEXT || !PutTextField(bytes, a.text(), kTextSize)) {
          image_.Fail(field + ": a text of at most 16 bytes");
          return *this;
        }
        break;
      }
    }
  }
  // Every failing case above returns before this point, so a bad command appends no bytes and Here
  // does not advance.
  bytes.push_back(kCommandEnd);
  image_.Append(bytes, fixups);
  return *this;
}

}  // namespace chasm
