// Helpers the field fixture's parts share.

#include <cstdio>
#include <cstdlib>

#include "tools/lib/testdata_field.h"

// Names the part and the writer's message on stderr, then aborts, so a refused description stops
// the build.
void FixtureRefused(const std::string& name, const std::string& error) {
  std::fprintf(stderr, "testdata: %s: %s\n", name.c_str(), error.c_str());
  std::abort();
}

void AddFixtureFile(std::vector<PackItem>* items, const std::string& name, std::vector<u8> data,
                    bool compress) {
  items->push_back(PackItem{name, std::move(data), compress});
}

std::vector<u8> FixtureFrameFile(const FrameFileDesc& desc, const std::string& name) {
  std::vector<u8> out;
  std::string error;
  // MakeFrameFile reports failure by returning false with error filled; FixtureRefused never
  // returns, so out is only returned after success.
  if (!MakeFrameFile(desc, &out, &error)) FixtureRefused(name, error);
  return out;
}

std::vector<u8> FixtureCode(const chasm::ChAsm& code, const std::string& name) {
  std::vector<u8> out;
  std::string error;
  if (!code.Assemble(&out, &error)) FixtureRefused(name, error);
  return out;
}

void AddFixtureEvent(std::vector<PackItem>* items, const std::string& name,
                     const evasm::EvAsm& script) {
  std::vector<u8> out;
  std::string error;
  if (!script.Assemble(&out, &error)) FixtureRefused(name, error);
  AddFixtureFile(items, "event\\" + name, std::move(out));
}
