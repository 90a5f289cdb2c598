// Event-script assembly: one layout per command from the game's own opcode
// list, fields encoded little-endian in layout order, marks patched in at the
// end.

#include "tools/lib/event_asm.h"

#include <cstdint>
#include <cstring>

#include "app/data_reader.h"

namespace evasm {
namespace {

constexpr u8 kCommandStart = '<';
constexpr u8 kCommandEnd = '>';
constexpr u8 kLabelStart = '*';

void Put(std::vector<u8>& out, u64 v, u32 width) {
  for (u32 i = 0; i < width; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

// The width N of a "tN" field starting at f; f is left on its last digit.
u32 TextWidth(const char*& f) {
  u32 n = 0;
  while (f[1] >= '0' && f[1] <= '9') n = n * 10 + static_cast<u32>(*++f - '0');
  return n;
}

}  // namespace

EvAsm& EvAsm::Label(u32 code) {
  code_.push_back(kLabelStart);
  Put(code_, code, 4);
  return *this;
}

EvAsm& EvAsm::Mark(const std::string& name) {
  if (name.empty()) {
    Fail("a mark needs a name");
  } else if (!marks_.emplace(name, Here()).second) {
    Fail("mark \"" + name + "\" named twice");
  }
  return *this;
}

EvAsm& EvAsm::Raw(const std::vector<u8>& bytes) {
  code_.insert(code_.end(), bytes.begin(), bytes.end());
  return *this;
}

EvAsm& EvAsm::Text(const std::string& sjis) {
  const std::string where = "text at " + std::to_string(Here());
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const u8 c = static_cast<u8>(sjis[i]);
    if (c == kLabelStart || c == kCommandStart) {
      Fail(where + ": a half-width '*' or '<' would be read as a label or command");
      return *this;
    }
    if (c >= 0x80 && ++i == sjis.size()) {
      Fail(where + ": a lead byte without its trail byte");
      return *this;
    }
  }
  code_.insert(code_.end(), sjis.begin(), sjis.end());
  return *this;
}

EvAsm& EvAsm::Emit(Cmd cmd, const std::vector<Arg>& args) {
  const CommandInfo* entry = FindCommand(cmd);
  const std::string where = std::string(entry ? entry->name : "opcode " + std::to_string(cmd)) +
                            " at " + std::to_string(Here());
  if (!entry) {
    Fail(where + ": no such command");
    return *this;
  }
  u32 wanted = 0;
  for (const char* f = entry->layout; *f; ++f) {
    if (*f == 't') TextWidth(f);
    if (*f != 'x') ++wanted;
  }
  if (args.size() != wanted) {
    Fail(where + ": takes " + std::to_string(wanted) + " arguments, given " +
         std::to_string(args.size()));
    return *this;
  }

  std::vector<u8> bytes = {kCommandStart, cmd};
  std::vector<Fixup> fixups;
  std::size_t next = 0;
  for (const char* f = entry->layout; *f; ++f) {
    if (*f == 'x') {
      Put(bytes, 0, 4);
      continue;
    }
    const Arg& a = args[next++];
    const std::string field = where + ", argument " + std::to_string(next);
    const bool isNumber = a.kind() == Arg::NUMBER;
    switch (*f) {
      case 'i':
        if (a.kind() == Arg::TEXT && a.text() == "-") {
          Put(bytes, static_cast<u32>(DASH_VALUE), 4);
        } else if (isNumber && a.number() >= INT32_MIN && a.number() <= INT32_MAX) {
          Put(bytes, static_cast<u32>(a.number()), 4);
        } else {
          Fail(field + ": an i32 number or \"-\"");
          return *this;
        }
        break;
      case 'u':
        if (!isNumber || a.number() < INT32_MIN || a.number() > UINT32_MAX) {
          Fail(field + ": a u32 number");
          return *this;
        }
        Put(bytes, static_cast<u64>(a.number()), 4);
        break;
      case 'j':
        if (a.kind() == Arg::TEXT) {
          fixups.push_back({static_cast<u32>(Here() + bytes.size()), a.text(), where});
          Put(bytes, 0, 4);
        } else if (isNumber && a.number() >= INT32_MIN && a.number() <= INT32_MAX) {
          Put(bytes, static_cast<u32>(a.number()), 4);
        } else {
          Fail(field + ": a jump target is a mark or an offset");
          return *this;
        }
        break;
      case 'b':
        if (!isNumber || a.number() < 0 || a.number() > 0xFF) {
          Fail(field + ": a byte is a number 0..255");
          return *this;
        }
        bytes.push_back(static_cast<u8>(a.number()));
        break;
      case 'f': {
        if (a.kind() == Arg::TEXT) {
          Fail(field + ": an f32 is a number");
          return *this;
        }
        const f32 v = static_cast<f32>(isNumber ? static_cast<double>(a.number()) : a.real());
        u32 bits = 0;
        std::memcpy(&bits, &v, 4);
        Put(bytes, bits, 4);
        break;
      }
      case 't': {
        const u32 width = TextWidth(f);
        if (a.kind() != Arg::TEXT || a.text().size() > width ||
            a.text().find('\0') != std::string::npos) {
          Fail(field + ": a text of at most " + std::to_string(width) + " bytes");
          return *this;
        }
        const std::size_t at = bytes.size();
        bytes.insert(bytes.end(), width, 0);
        std::memcpy(bytes.data() + at, a.text().data(), a.text().size());
        break;
      }
    }
  }
  bytes.push_back(kCommandEnd);
  code_.insert(code_.end(), bytes.begin(), bytes.end());
  fixups_.insert(fixups_.end(), fixups.begin(), fixups.end());
  return *this;
}

bool EvAsm::Offset(const std::string& mark, u32* out) const {
  auto it = marks_.find(mark);
  if (it == marks_.end()) return false;
  if (out) *out = it->second;
  return true;
}

bool EvAsm::Assemble(std::vector<u8>* out, std::string* error) const {
  if (!error_.empty()) {
    if (error) *error = error_;
    return false;
  }
  std::vector<u8> code = code_;
  for (const Fixup& fix : fixups_) {
    u32 target = 0;
    if (!Offset(fix.mark, &target)) {
      if (error) *error = fix.where + ": unknown mark \"" + fix.mark + "\"";
      return false;
    }
    for (u32 i = 0; i < 4; ++i) code[fix.at + i] = static_cast<u8>(target >> (8 * i));
  }
  *out = std::move(code);
  return true;
}

void EvAsm::Fail(const std::string& what) {
  if (error_.empty()) error_ = what;
}

}  // namespace evasm
