/*
 * Reads and writes single bits and numbers of system.dat through the flag store's file calls. Each
 * save and load first checks that the file is a valid image and rebuilds it from the live store
 * when it is not, so a missing file is recreated before it is accessed.
 */
#include "app/system_data.h"

#include <cstdio>
#include <cstring>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"

namespace {

constexpr const char* kUnknownTypeText = "SaveSysData関数で、不明なtype値が渡されました。";

// Runs before every access, so a deleted or damaged system.dat is recreated from the live store.
void EnsureSystemData() {
  if (!GameFlags->IsValidFile(SYSTEM_DATA_FILE)) CreateSystemData();
}

}  // namespace

std::string SaveFileName(i32 slot) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d.dat", SAVE_FILE_PREFIX, slot + 1);
  return name;
}

void CreateSystemData() {
  GameFlags->SetNum(SYS_GOGAGE, 0);
  GameFlags->SaveFile(SYSTEM_DATA_FILE);
}

bool SaveSysData(i8 type, i32 index, const void* value) {
  EnsureSystemData();
  if (type == SYSDATA_BIT) {
    if (!value) return false;
    const bool on = *static_cast<const u8*>(value) != 0;
    return GameFlags->SetBitInFile(SYSTEM_DATA_FILE, index, on);
  }
  if (type == SYSDATA_NUMBER) {
    if (!value) return false;
    i32 number = 0;
    // Copying the bytes makes no assumption about how the caller's pointer is aligned.
    std::memcpy(&number, value, sizeof number);
    return GameFlags->SetNumInFile(SYSTEM_DATA_FILE, index, number);
  }
  ThrowFatal("%s", kUnknownTypeText);
}

i32 LoadSysData(i8 type, i32 index) {
  EnsureSystemData();
  if (type == SYSDATA_BIT) return GameFlags->GetBitFromFile(SYSTEM_DATA_FILE, index) ? 1 : 0;
  if (type == SYSDATA_NUMBER) return GameFlags->GetNumFromFile(SYSTEM_DATA_FILE, index);
  ThrowFatal("%s", kUnknownTypeText);
}
