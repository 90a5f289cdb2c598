// testdata: builds the game's test data set.
//
//   testdata OUTDIR
//
// writes OUTDIR/data1.bin, every file of it made by code (tools/lib/testdata*).

#include <cstdio>
#include <string>

#include "tools/lib/testdata.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: testdata OUTDIR\n");
    return 2;
  }
  std::string error;
  if (!BuildTestData(argv[1], &error)) {
    std::fprintf(stderr, "testdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
