// Kind 5: the view falls from the block above into the new block.
#include "field/scroll_manager.h"

bool CScrollManager::UpdateFall() { return ArrivalWalk(); }
void CScrollManager::DrawFall() {}
