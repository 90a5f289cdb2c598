#pragma once
// Connects the world to the game loop.

// Fills the game loop's hooks the world answers: building the world when the
// loop starts and destroying it when the loop ends, the field frame, the
// game speed and screen shake at the end of every frame, and re-rendering
// the captured picture after a device reset.
void InstallFieldHooks();
