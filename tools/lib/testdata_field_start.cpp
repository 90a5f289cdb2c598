// Where an area load of the test data set's field places the heroine.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/field.h"
#include "tools/lib/testdata_field.h"

void SetFieldStart(u8 b1, i32 x, i32 y) {
  GameFlags->SetNum(NUM_RESTORE_MAPFLUG, -1);
  GameFlags->SetStr(STR_ALLY_FRAME + CODE_PLAYER, PLAYER_FRAME_FILE);
  GameFlags->SetStr(STR_ALLY_MOTION + CODE_PLAYER, "Mtn01Yul.dat");
  GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(FIELD_AREA, b1, 0));
  GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, x);
  GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, y);
}
