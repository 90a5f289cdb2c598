// Kinds 2, 3, 4, 7, 8 and 9: the captured screen under a swatch that thickens
// until the screen switches, then thins away over the live new block.
#include "field/scroll_manager.h"

bool CScrollManager::UpdateFade() { return ArrivalWalk(); }
void CScrollManager::DrawFade() {}
