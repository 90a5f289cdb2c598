// The framed windows: message, picture and item-name windows, their tiles,
// borders and picture pieces, opening and closing frame by frame.

#include "event/event_manager.h"

bool CEventManager::AnimMessageWindow(u8 /*open*/) { return true; }
bool CEventManager::AnimItemNameWindow(u8 /*open*/) { return true; }
bool CEventManager::AnimPictureWindow(u8 /*open*/) { return true; }
void CEventManager::DrawMessageWindow() {}
void CEventManager::DrawPictureWindow() {}
void CEventManager::DrawItemNameWindow() {}
