// Event-script assembly: one layout per command from the game's own opcode
// list, fields encoded little-endian in layout order, marks patched in at the
// end.

#include "tools/lib/event_asm.h"

#include <cstdint>
#include <cstring>

namespace evasm {
namespace {

// These bytes open and close each command record, and '*' opens a label item. Text refuses them as
// half-width bytes because the script reader would take them as the start of a command or a label.
constexpr u8 kCommandStart = '<';
constexpr u8 kCommandEnd = '>';
constexpr u8 kLabelStart = '*';

// The width N of a "tN" field starting at f; f is left on its last digit.
u32 TextWidth(const char*& f) {
  // This reads the digits that follow a 't' by peeking at f[1]. For "t16", with f on 't', it
  // returns 16 and leaves f on '6', so the caller's ++f moves past the whole field. With no digits
  // it returns 0 and f stays on 't'.
  u32 n = 0;
  while (f[1] >= '0' && f[1] <= '9') n = n * 10 + static_cast<u32>(*++f - '0');
  return n;
}

}  // namespace

bool EventScriptConstant(const std::string& name, i32* value) {
  const ScriptConstant* row = FindScriptConstant(name);
  // On a miss *value is left untouched.
  if (!row) return false;
  *value = row->value;
  return true;
}

EvAsm& EvAsm::Label(u32 code) {
  // A label item is five bytes: '*' and then the code, low byte first. For example, 0x10001 gives
  // 2A 01 00 01 00.
  std::vector<u8> bytes = {kLabelStart};
  PutLittleEndian(bytes, code, 4);
  image_.Append(bytes);
  return *this;
}

EvAsm& EvAsm::Mark(const std::string& name) {
  image_.Name(name);
  return *this;
}

EvAsm& EvAsm::Raw(const std::vector<u8>& bytes) {
  image_.Append(bytes);
  return *this;
}

EvAsm& EvAsm::Text(const std::string& sjis) {
  // The offset is taken before anything is appended, so an error names where the text would have
  // started.
  const std::string where = "text at " + std::to_string(Here());
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const u8 c = static_cast<u8>(sjis[i]);
    if (c == kLabelStart || c == kCommandStart) {
      image_.Fail(where + ": a half-width '*' or '<' would be read as a label or command");
      return *this;
    }
    // Any byte of 0x80 or above counts as a lead byte, and the ++i skips its trail byte so that
    // byte is never tested against '*' or '<'. A lead byte in the last position fails.
    if (c >= 0x80 && ++i == sjis.size()) {
      image_.Fail(where + ": a lead byte without its trail byte");
      return *this;
    }
  }
  // The string is appended only after every byte has passed, so a failed Text adds nothing.
  image_.Append(std::vector<u8>(sjis.begin(), sjis.end()));
  return *this;
}

EvAsm& EvAsm::Emit(Cmd cmd, const std::vector<Arg>& args) {
  const CommandInfo* entry = FindCommand(cmd);
  const std::string where = std::string(entry ? entry->name : "opcode " + std::to_string(cmd)) +
                            " at " + std::to_string(Here());
  if (!entry) {
    image_.Fail(where + ": no such command");
    return *this;
  }
  // This counts the fields that take an argument, which is every layout letter except 'x'. A "tN"
  // field counts once because TextWidth steps over its digits. For example, "iuxt16" wants 3
  // arguments.
  u32 wanted = 0;
  for (const char* f = entry->layout; *f; ++f) {
    if (*f == 't') TextWidth(f);
    if (*f != 'x') ++wanted;
  }
  if (args.size() != wanted) {
    image_.Fail(where + ": takes " + std::to_string(wanted) + " arguments, given " +
                std::to_string(args.size()));
    return *this;
  }

  std::vector<u8> bytes = {kCommandStart, cmd};
  // Each fixup records the offset of its 4-byte slot within this command's bytes, together with
  // the mark name and the location text for error messages.
  std::vector<AsmImage::Fixup> fixups;
  std::size_t next = 0;
  for (const char* f = entry->layout; *f; ++f) {
    if (*f == 'x') {
      PutLittleEndian(bytes, 0, 4);
      continue;
    }
    const Arg& given = args[next++];
    // next has already been incremented, so arguments are numbered from 1 in messages.
    const std::string field = where + ", argument " + std::to_string(next);
    // A name in a numeric field is the script constant's value; a talk
    // number's "-" stays text.
    Arg a = given;
    // A 'j' field is not numeric, so text there is read as a mark name rather than a constant. An
    // 'f' field is not numeric either, so text there fails below.
    const bool numeric = *f == 'i' || *f == 'u' || *f == 'b' || (*f == 'e' && given.text() != "-");
    if (numeric && given.kind() == Arg::TEXT) {
      i32 value = 0;
      if (!EventScriptConstant(given.text(), &value)) {
        image_.Fail(field + ": \"" + given.text() + "\" is not a script constant");
        return *this;
      }
      a = Arg(value);
    }
    const bool isNumber = a.kind() == Arg::NUMBER;
    switch (*f) {
      case 'i':
        if (isNumber && a.number() >= INT32_MIN && a.number() <= INT32_MAX) {
          // A negative value is stored as its two's complement; for example, -1 becomes FF FF FF
          // FF.
          PutLittleEndian(bytes, static_cast<u32>(a.number()), 4);
        } else {
          image_.Fail(field + ": an i32 number or a script constant");
          return *this;
        }
        break;
      case 'e':
        if (a.kind() == Arg::TEXT && a.text() == "-") {
          // The talk-number "-" takes the same four bytes as a number.
          bytes.insert(bytes.end(), {'-', 0, 0, 0});
        } else if (isNumber && a.number() >= INT32_MIN && a.number() <= INT32_MAX) {
          PutLittleEndian(bytes, static_cast<u32>(a.number()), 4);
        } else {
          image_.Fail(field + ": an i32 number, a script constant or \"-\"");
          return *this;
        }
        break;
      case 'u':
        // The range runs from INT32_MIN to UINT32_MAX, so both -1 and 0xFFFFFFFF are accepted and
        // both encode as FF FF FF FF.
        if (!isNumber || a.number() < INT32_MIN || a.number() > UINT32_MAX) {
          image_.Fail(field + ": a u32 number or a script constant");
          return *this;
        }
        PutLittleEndian(bytes, static_cast<u64>(a.number()), 4);
        break;
      case 'j':
        if (a.kind() == Arg::TEXT) {
          // The offset is taken before the zero placeholder is written, so it points at the slot
          // that will hold the mark's offset.
          fixups.push_back({static_cast<u32>(bytes.size()), a.text(), where});
          PutLittleEndian(bytes, 0, 4);
        } else if (isNumber && a.number() >= INT32_MIN && a.number() <= INT32_MAX) {
          PutLittleEndian(bytes, static_cast<u32>(a.number()), 4);
        } else {
          image_.Fail(field + ": a jump target is a mark or an offset");
          return *this;
        }
        break;
      case 'b':
        if (!isNumber || a.number() < 0 || a.number() > 0xFF) {
          image_.Fail(field + ": a byte is a number 0..255");
          return *this;
        }
        bytes.push_back(static_cast<u8>(a.number()));
        break;
      case 'f': {
        if (a.kind() == Arg::TEXT) {
          image_.Fail(field + ": an f32 is a number");
          return *this;
        }
        // An integer passes through double to f32, so integers above 2^24 may be rounded.
        const f32 v = static_cast<f32>(isNumber ? static_cast<double>(a.number()) : a.real());
        u32 bits = 0;
        std::memcpy(&bits, &v, 4);
        PutLittleEndian(bytes, bits, 4);
        break;
      }
      case 't': {
        // This advances f past the digits so the outer loop does not read them as layout letters.
        const u32 width = TextWidth(f);
        if (a.kind() != Arg::TEXT || !PutTextField(bytes, a.text(), width)) {
          image_.Fail(field + ": a text of at most " + std::to_string(width) + " bytes");
          return *this;
        }
        break;
      }
    }
  }
  bytes.push_back(kCommandEnd);
  // The bytes and fixups reach the image only after every field has succeeded, so a failed command
  // leaves the image unchanged.
  image_.Append(bytes, fixups);
  return *this;
}

}  // namespace evasm
