// A plug-in library that lacks its "getPlugin" entry point.
class KOVPropertyList;

extern "C" __attribute__((visibility("default"))) void initPlugin(KOVPropertyList*) {}
