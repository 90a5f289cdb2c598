#pragma once
// Where the kit's Japanese Gothic font lies on this machine.

#include <string>

namespace KitDraw {

// IPAGothic as fontconfig finds it, else its usual Debian path; empty when
// neither is there.
const std::string& GothicFontPath();

}  // namespace KitDraw
