// A library that needs a function that no library defines.
extern "C" int kovTestDefinedNowhere();

extern "C" __attribute__((visibility("default"))) int kovTestCallsNowhere() { return kovTestDefinedNowhere(); }
