// A plug-in library whose plug-in object holds no state: every operation
// answers empty and getEventXML answers "" (no event). Threads may call it
// while it is being started, so a test of the bridge's own thread safety sees
// no race of the plug-in's.
#include "KOVNativePlugin.h"
#include "KOVPropertyList.h"

namespace {

class KovTestIdlePlugin : public KOVNativePlugin {
public:
    ~KovTestIdlePlugin() override = default;

    const KOVDomain initDomain() const override { return KOVDomain(); }
    void termDomain() const override {}
    const KOVDomain getDomain() const override { return KOVDomain(); }
    const KOVDomain checkHealth() const override { return KOVDomain(); }
    const KOVResourceList enumResByKey(const KOVResourceKeyList&) const override { return KOVResourceList(); }
    const KOVRelationList enumRelByFilter(const KOVFilterCriteriaList&) const override { return KOVRelationList(); }
    void executeRequest(const KOVRequestList&) const override {}
    const KOVResourceList enumerateGroupMembers(const KOVResourceKeyList&) const override
    {
        return KOVResourceList();
    }
    const KOVResourceList enumResByFilter(const KOVFilterCriteriaList&) const override { return KOVResourceList(); }
    const icu::UnicodeString getEventXML() const override { return icu::UnicodeString(); }
    void initEventPublisher() override {}
    void termEventPublisher() override {}
    const KOVResourceList createResources(const KOVResourceList&) const override { return KOVResourceList(); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void initPlugin(KOVPropertyList*) {}

extern "C" __attribute__((visibility("default"))) KOVNativePlugin* getPlugin()
{
    static KovTestIdlePlugin plugin;
    return &plugin;
}
