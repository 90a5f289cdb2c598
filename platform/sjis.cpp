// Shift-JIS text to UTF-8 at the edge of the kit, where SDL wants UTF-8.

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/kit_internal.h"

namespace KitInternal {

std::string SjisToUtf8(const char* sjis) {
  std::string out;
  if (!sjis) return out;
  // CP932 rather than SHIFT_JIS: the latter refuses the NEC and IBM rows.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return sjis;
  size_t inLeft = std::strlen(sjis);
  char* in = const_cast<char*>(sjis);
  char buf[256];
  while (inLeft > 0) {
    char* outp = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
    out.append(buf, static_cast<size_t>(outp - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or cut-off character: show it as '?' and go on.
      out.push_back('?');
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace KitInternal
