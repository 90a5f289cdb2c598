// The shatter (kind 6): placeholder bodies until the shatter is drawn.
#include "field/scroll_manager.h"

void CScrollManager::InitShatter() {}
bool CScrollManager::UpdateShatter() { return true; }
void CScrollManager::DrawShatter() {}
