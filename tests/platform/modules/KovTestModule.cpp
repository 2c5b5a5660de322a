// A library in the common library folder.
extern "C" __attribute__((visibility("default"))) int kovTestModuleAnswer() { return 42; }
