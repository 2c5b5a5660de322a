// A library of which several copies lie in different folders, each telling
// which one it is.
extern "C" __attribute__((visibility("default"))) const char* kovTestPlace() { return KOV_TEST_PLACE; }
