// A library whose dependency cannot be found when it is loaded.
extern "C" int kovTestHiddenValue();

extern "C" __attribute__((visibility("default"))) int kovTestDependentValue() { return kovTestHiddenValue(); }
