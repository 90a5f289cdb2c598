// Finds the Japanese Gothic font through fontconfig.

#include "platform/font_file.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstring>

namespace KitDraw {

namespace {

constexpr const char* kFamily = "IPAGothic";
constexpr const char* kKnownPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

std::string FindWithFontconfig() {
  std::string path;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return path;
  // The same family name is asked for here and compared against the match below.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  if (pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* family = nullptr;
      FcChar8* file = nullptr;
      // fontconfig always offers something; only the family asked for will do.
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0) {
        // Copied now because file points into match, which is destroyed just after.
        path = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
}

}  // namespace

const std::string& GothicFontPath() {
  // Runs the search once, on the first call; the result, empty included, is kept for the rest of
  // the program.
  static const std::string path = [] {
    std::string found = FindWithFontconfig();
    // The fixed path is a fallback used only when fontconfig finds nothing and the file can be
    // read.
    if (found.empty() && access(kKnownPath, R_OK) == 0) found = kKnownPath;
    return found;
  }();
  return path;
}

}  // namespace KitDraw
