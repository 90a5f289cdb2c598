// The window skin of the test data set (being drawn).

#include "tools/lib/testdata.h"

void AddStatusFiles(std::vector<PackItem>* /*items*/) {}
