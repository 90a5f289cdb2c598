// Process entry: hands the game's callbacks to the kit.

#include "app/game_main.h"
#include "field/field_hooks.h"
#include "platform/kit_app.h"

int main(int argc, char** argv) {
  InstallFieldHooks();
  KitGameCallbacks game;
  game.init = GameInit;
  game.msgProc = GameMsgProc;
  game.main = GameMain;
  return KitMain(argc, argv, game);
}
