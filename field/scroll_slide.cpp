// Kind 0: the new block slides in and pushes the captured old screen out.
#include "field/scroll_manager.h"

bool CScrollManager::UpdateSlide() { return ArrivalWalk(); }
void CScrollManager::DrawSlide() {}
