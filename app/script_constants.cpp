// The script constant table's checks, made once while the program compiles:
// a row that would not hold what its source says stops the build.

#include "app/script_constants.h"

namespace {

using namespace script_constants_detail;

constexpr bool FitsI16(i32 v) { return v >= -32768 && v <= 32767; }

constexpr i32 NameLength(const char* name) {
  i32 n = 0;
  while (name[n]) ++n;
  return n;
}

// Every name leaves room for its terminating zero; only row 159 has none.
constexpr bool NamesFit() {
  for (std::size_t r = 0; r < std::size(kScriptConstantSources); ++r) {
    const i32 length = NameLength(kScriptConstantSources[r].name);
    if (length >= 16 || (length == 0) != (r == 159)) return false;
  }
  return true;
}
static_assert(NamesFit(), "a script constant's name must have 1 to 15 bytes");

// A price row holds minus the price after taking its low 16 bits: the price
// must come through them unchanged, and its negation must fit an i16.
constexpr bool PricesFit() {
  for (const ScriptConstantSource& source : kScriptConstantSources) {
    if (source.articleRow < 0) continue;
    const i32 price = ArticlePrice(source.articleKind, source.articleRow);
    if (!FitsI16(price) || !FitsI16(-price) || NegatedPrice(price) != -price) return false;
  }
  return true;
}
static_assert(PricesFit(), "an article price does not fit a script constant once negated");

constexpr bool ValuesFit() {
  for (const ScriptConstantSource& source : kScriptConstantSources) {
    if (source.articleRow < 0 && !FitsI16(source.value)) return false;
  }
  return true;
}
static_assert(ValuesFit(), "a script constant's value does not fit an i16");

// The price rows are exactly the price family.
constexpr bool PriceRowsInPlace() {
  const ScriptRowRange prices = ScriptRowsOf(ScriptFamily::PRICES);
  for (i32 r = 0; r < SCRIPT_CONSTANT_WRITTEN_ROWS; ++r) {
    const bool isPrice = kScriptConstantSources[r].articleRow >= 0;
    if (isPrice != (r >= prices.first && r <= prices.last)) return false;
  }
  return true;
}
static_assert(PriceRowsInPlace(), "the price rows must be the price family's rows");

// The families follow one another from row 0 to the last written row, with
// only the empty row 159 between the value ids and the motions.
constexpr bool FamiliesCoverTheRows() {
  i32 next = 0;
  for (const ScriptRowRange& family : kScriptFamilyRows) {
    if (next == 159) ++next;
    if (family.first != next || family.last < family.first) return false;
    next = family.last + 1;
  }
  return next == SCRIPT_CONSTANT_WRITTEN_ROWS;
}
static_assert(FamiliesCoverTheRows(), "the script constant families must cover rows 0 to 352");

}  // namespace
