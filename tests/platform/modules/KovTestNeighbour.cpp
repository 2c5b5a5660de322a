// A library that lies only beside kovtestcaller, in no folder that is searched.
extern "C" __attribute__((visibility("default"))) const char* kovTestNeighbourName() { return "neighbour"; }
