// A library that lies only beside kovtestcaller, on no search path.
extern "C" __attribute__((visibility("default"))) const char* kovTestNeighbourName() { return "neighbour"; }
