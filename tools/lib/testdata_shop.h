#pragma once
// The weapon shop of the test data set: the shopkeeper's talk (his talk
// number FIELD_SHOPKEEPER_EV, event file SHOP_EVENT) opens the shop and
// answers every label the window can post. A description label shows the
// article's line; a purchase request pays the price (the article table's,
// taken as a negative amount), sets the article's owned bit and goes back to
// WEAPON_SHOP 0; too little money and already owned each show a line;
// leaving says goodbye and closes the shop with WEAPON_SHOP 2; the closed
// label ends the talk.

#include <vector>

#include "tools/lib/event_asm.h"
#include "tools/lib/pack_writer.h"

constexpr const char* SHOP_EVENT = "ch10Etc_02.dat";

evasm::EvAsm ShopEvent();

void AddShopFiles(std::vector<PackItem>* items);
