// The area card (kind 1): placeholder bodies until the card is drawn.
#include "field/scroll_manager.h"

void CScrollManager::InitCard() {}
bool CScrollManager::UpdateCard() { return true; }
void CScrollManager::DrawCard() {}
