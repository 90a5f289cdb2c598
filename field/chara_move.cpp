// Movement of characters, shots and effects (being written).

#include "field/chara.h"

void CChara::Move(u8 /*collide*/) {
  repos_x = pos_x;
  repos_y = pos_y;
  pos_x += move_x;
  pos_y += move_y;
  pos_z += move_z;
}

void CChara::MoveCollide(f32 /*mx*/, f32 /*my*/) {}

u8 MapCollideX(CChara* /*c*/, f32 /*x*/, u8 /*outside*/) { return 0; }
u8 MapCollideY(CChara* /*c*/, f32 /*y*/, u8 /*outside*/) { return 0; }
u8 CharaCollideX(CChara* /*c*/, f32 /*x*/) { return 0; }
u8 CharaCollideY(CChara* /*c*/, f32 /*y*/) { return 0; }
