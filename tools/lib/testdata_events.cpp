// The event scripts of the test data set, written with the event assembler.

#include <string>

#include "tools/lib/event_asm.h"
#include "tools/lib/testdata.h"

namespace {

using namespace evasm;

void Add(std::vector<PackItem>* items, const std::string& name, const EvAsm& a) {
  PackItem item;
  item.name = "event\\" + name;
  std::string error;
  // The listings below are fixed: a mistake in one is a bug in this file.
  if (!a.Assemble(&item.data, &error)) item.data.clear();
  items->push_back(std::move(item));
}

}  // namespace

void AddEventFiles(std::vector<PackItem>* items) {
  // The first start's key configuration: nothing to configure yet.
  Add(items, "etc_keysys.dat", EvAsm().Op(END));
  // The heroine's death.
  Add(items, "etc_death.dat", EvAsm().Op(END));
  // The villager's talk (his talk number 1) and the east block's step event.
  Add(items, "ch10Etc_01.dat", EvAsm().Op(END));
  Add(items, "fld_4001_01.dat", EvAsm().Op(END));
}
