// A plug-in library that lacks its "initPlugin" entry point.
class KOVNativePlugin;

extern "C" __attribute__((visibility("default"))) KOVNativePlugin* getPlugin()
{
    return nullptr;
}
