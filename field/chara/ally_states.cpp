// Keeping the heroine's and her allies' places in the flag store, and the
// heroine's set-up from her equipment.

#include <cstring>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "field/field.h"
#include "app/article_tables.h"

void CField::StoreAllyStates() {
  for (const CChara& c : charas) {
    if (!c.IsLive() || c.stay >= CODE_ALLY_END) continue;
    const i32 code = c.stay;
    // A standing ally is stored facing the way she stands.
    const bool stands = c.Frame().motion_mask & (1u << STOPA);
    GameFlags->SetNum(NUM_ALLY_FRAME + code, stands ? c.GetDirFrame() : c.frame_num);
    GameFlags->SetNum(NUM_ALLY_X + code, TruncateToI32(c.pos_x));
    GameFlags->SetNum(NUM_ALLY_Y + code, TruncateToI32(c.pos_y));
    GameFlags->SetNum(NUM_ALLY_FLUG_EV + code, c.flug_ev);
  }
}

void CField::ApplyPlayerSetup() {
  const char* wanted = GameFlags->GetNum(NUM_eq_sword) == SWORD_ROW_ALT_FRAMES
                           ? PLAYER_FRAME_FILE_ALT
                           : PLAYER_FRAME_FILE;
  if (std::strcmp(PlayerFrameFile, wanted) != 0) {
    // Rebuilt from the other frame file where she stood, in the same frame.
    // A heroine who is not on the field only gets the other entry: her freed
    // record's place and frame are stale, and she would appear where no one
    // placed her.
    GameFlags->SetStr(STR_ALLY_FRAME + CODE_PLAYER, wanted);
    const bool present = PlayerChara->IsLive();
    const i16 frame = PlayerChara->frame_num;
    const f32 x = PlayerChara->pos_x;
    const f32 y = PlayerChara->pos_y;
    UnloadCharaEntry(PLAYER_ENTRY_SLOT);
    LoadCharaEntry(CODE_PLAYER, GameFlags->GetStr(STR_ALLY_FRAME + CODE_PLAYER),
                   GameFlags->GetStr(STR_ALLY_MOTION + CODE_PLAYER), PLAYER_ENTRY_SLOT);
    if (present) CreateChara(CODE_PLAYER, static_cast<u16>(frame), x, y, 0.0f, nullptr, 0);
  }

  // Written straight into the record: none of the value functions' side
  // effects (the HP mirror, death) are wanted here.
  const ArticleRecord& sword = GetArticle(ARTICLE_SWORD, GameFlags->GetNum(NUM_eq_sword));
  const ArticleRecord& armor = GetArticle(ARTICLE_ARMOR, GameFlags->GetNum(NUM_eq_armor));
  const i32 attackLevel = GameFlags->GetNum(STAT_ATC);
  PlayerChara->hp = GameFlags->GetNum(NUM_HP);
  PlayerChara->mp = GameFlags->GetNum(NUM_MP);
  PlayerChara->attack = WrapAdd(sword.power, WrapAdd(attackLevel, attackLevel));
  PlayerChara->hitarea_size = static_cast<f32>(16 - static_cast<i64>(GameFlags->GetNum(STAT_COL)));
  PlayerChara->defence = armor.power;
  PlayerChara->weight = armor.third;
}
