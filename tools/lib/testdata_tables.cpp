// The lookup tables of the test data set. The game reads them as streams, so
// they are stored as they are.

#include "tools/lib/math_table_writer.h"
#include "tools/lib/testdata.h"

void AddTableFiles(std::vector<PackItem>* items) {
  items->push_back({"dat\\dir.dat", MakeDirectionTable(), false});
  items->push_back({"dat\\dis.dat", MakeDistanceTable(), false});
  items->push_back({"dat\\sin.dat", MakeSinTable(), false});
  items->push_back({"dat\\cos.dat", MakeCosTable(), false});
}
