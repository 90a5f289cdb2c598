#pragma once
// The game's side of the application frame: the callbacks the kit drives,
// the set-up, the loop that runs one frame per pass and the fatal-error scopes.

#include "platform/kit_types.h"

bool GameInit();
bool GameMsgProc(u32 message, u32 wParam, i32 lParam);
void GameMain(int argc, char** argv);
void OnDeviceLost();
void OnDeviceReset();

// Set by a device reset; the frame then re-renders the captured screen.
extern u8 RedrawRequest;
// Set by the event command that ends the game; checked at the end of a frame.
extern u8 QuitRequest;
