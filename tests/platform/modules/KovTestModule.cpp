// A library found through the dynamic linker's search path.
extern "C" __attribute__((visibility("default"))) int kovTestModuleAnswer() { return 42; }
