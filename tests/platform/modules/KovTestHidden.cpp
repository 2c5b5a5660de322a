// A library kept in a folder that neither the linker nor its dependants search.
extern "C" __attribute__((visibility("default"))) int kovTestHiddenValue() { return 7; }
