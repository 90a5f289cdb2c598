// Checked flag-store access.

#include "app/flag_index.h"

#include "app/fatal_error.h"
#include "app/flag_store.h"

namespace {

// Returns the index unchanged, so a call can wrap it inline; the limit comes from GameFlags, which
// must already be built.
i32 CheckBit(i32 index) {
  if (index < 0 || index >= GameFlags->bitCount) ThrowFatal("フラグ番号 %d は範囲外です。", index);
  return index;
}

i32 CheckNum(i32 index) {
  if (index < 0 || index >= GameFlags->numCount) ThrowFatal("変数番号 %d は範囲外です。", index);
  return index;
}

}  // namespace

// The check runs before the store call, so the store's quiet out-of-range answers are never
// reached through these functions.
bool GetCheckedBit(i32 index) { return GameFlags->GetBit(CheckBit(index)); }
void SetCheckedBit(i32 index, bool on) { GameFlags->SetBit(CheckBit(index), on); }
i32 GetCheckedNum(i32 index) { return GameFlags->GetNum(CheckNum(index)); }
void SetCheckedNum(i32 index, i32 value) { GameFlags->SetNum(CheckNum(index), value); }

i32 CheckedBitIndex(i32 index) { return CheckBit(index); }
i32 CheckedNumIndex(i32 index) { return CheckNum(index); }
