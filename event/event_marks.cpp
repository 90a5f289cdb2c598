// The message window's live marks: the choice highlight, the key-wait cursor
// and the two faces beside the window.

#include "event/event_manager.h"

void CEventManager::UpdateChoiceCursor() {}
void CEventManager::UpdateKeyWaitCursor() {}
void CEventManager::UpdateFaces() {}
void CEventManager::DrawChoiceHighlight() {}
void CEventManager::DrawKeyWaitCursor() {}
void CEventManager::DrawFaces() {}
