// A plug-in library for the bridge's tests. It answers every operation from
// what it received and traces each call, with the number of input elements,
// as a fine record under "KovTestEchoPluginN" and the operation's name, so
// that a test sees in the Java logger which operation a request reached.
//
// Plug-in properties steer it:
//   "plugin-domain-name"  the name of the domains it reports;
//   "echo-fail-in"        an operation that throws instead of answering,
//   "echo-fail-with"      how: "native" (KOVNativeException KOVT0001E, return
//                         code 4012), "no-rc" (the same with return code 0),
//                         "std" (std::runtime_error, its what() in UTF-8
//                         beyond the basic multilingual plane), "other" (an int);
//                         with "echo-fail-in" = "initPlugin" the start fails;
//   "echo-null-plugin"    "true": getPlugin answers null.
// Each executed request comes back as one request event from getEventXML.
#include <list>
#include <stdexcept>

#include "KOVEventList.h"
#include "KOVNativeEventPublisher.h"
#include "KOVNativeException.h"
#include "KOVNativePlugin.h"
#include "KOVPropertyList.h"
#include "KOVRequestEvent.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KovTestEchoPluginN";

UnicodeString propertyOf(const KOVPropertyList& properties, const char16_t* name)
{
    UnicodeString value;
    for (const KOVProperty& property : properties) {
        if (property.getName() == UnicodeString(name)) {
            value = property.getValue();
        }
    }
    return value;
}

UnicodeString countOf(std::size_t elements)
{
    return UnicodeString(u"received ") + UnicodeString(std::to_string(elements).c_str(), "");
}

class KovTestEchoPlugin : public KOVNativePlugin {
public:
    ~KovTestEchoPlugin() override = default;

    void start(const KOVPropertyList& startProperties)
    {
        properties = startProperties;
        received("initPlugin", properties.size());
    }

    bool answersNull() const { return propertyOf(properties, u"echo-null-plugin") == u"true"; }

    const KOVDomain initDomain() const override { return domain("initDomain"); }

    void termDomain() const override { received("termDomain", 0); }

    const KOVDomain getDomain() const override { return domain("getDomain"); }

    const KOVDomain checkHealth() const override { return domain("checkHealth"); }

    const KOVResourceList enumResByKey(const KOVResourceKeyList& keys) const override
    {
        received("enumResByKey", keys.size());
        return resourcesOf(keys, u"enumResByKey");
    }

    const KOVRelationList enumRelByFilter(const KOVFilterCriteriaList& filter) const override
    {
        received("enumRelByFilter", filter.size());
        KOVRelationList relations;
        for (const KOVFilterCriteria& criterion : filter) {
            relations.add(KOVRelation(criterion.getName(), u"enumRelByFilter", KOVResourceKey(), KOVResourceKey()));
        }
        return relations;
    }

    void executeRequest(const KOVRequestList& requests) const override
    {
        received("executeRequest", requests.size());
        executed.insert(executed.end(), requests.begin(), requests.end());
    }

    const KOVResourceList enumerateGroupMembers(const KOVResourceKeyList& groups) const override
    {
        received("enumerateGroupMembers", groups.size());
        return resourcesOf(groups, u"enumerateGroupMembers");
    }

    const KOVResourceList enumResByFilter(const KOVFilterCriteriaList& filter) const override
    {
        received("enumResByFilter", filter.size());
        KOVResourceList resources;
        for (const KOVFilterCriteria& criterion : filter) {
            KOVResource resource;
            resource.setResourceName(criterion.getName());
            resource.setDescription(u"enumResByFilter");
            resources.add(resource);
        }
        return resources;
    }

    const UnicodeString getEventXML() const override
    {
        received("getEventXML", executed.size());
        if (executed.empty()) {
            return UnicodeString();
        }
        KOVEventList events;
        for (const KOVRequest& request : executed) {
            auto* event = new KOVRequestEvent;
            event->setEventType(u"executeRequest");
            event->setRequest(request);
            events.add(event);
        }
        executed.clear();
        return KOVNativeEventPublisher().getEventXML(&events);
    }

    void initEventPublisher() override { received("initEventPublisher", 0); }

    void termEventPublisher() override { received("termEventPublisher", 0); }

    const KOVResourceList createResources(const KOVResourceList& resources) const override
    {
        received("createResources", resources.size());
        return resources;
    }

private:
    void received(const char* operation, std::size_t elements) const
    {
        logger.fine(TRACE_CLASS, operation, countOf(elements));
        failIfAsked(operation);
    }

    // Throws as the properties ask when the operation is the one named.
    void failIfAsked(const char* operation) const
    {
        if (propertyOf(properties, u"echo-fail-in") != UnicodeString(operation, "")) {
            return;
        }
        const UnicodeString how = propertyOf(properties, u"echo-fail-with");
        if (how == u"std") {
            throw std::runtime_error("echo plug-in asked to fail \xF0\x9F\x98\x80");
        }
        if (how == u"other") {
            throw 42;
        }
        throw KOVNativeException(TRACE_CLASS, operation, __FILE__, __LINE__, u"asked to fail",
                                 how == u"no-rc" ? 0 : 4012, u"com.norvak.kov.test.nls", u"KovTestMessages",
                                 u"KOVT0001E", {UnicodeString(operation, "")});
    }

    KOVDomain domain(const char* operation) const
    {
        received(operation, 0);
        KOVDomain answer(propertyOf(properties, u"plugin-domain-name"));
        answer.setDomainState(UnicodeString(operation, ""));
        return answer;
    }

    static KOVResourceList resourcesOf(const KOVResourceKeyList& keys, const char16_t* operation)
    {
        KOVResourceList resources;
        for (const KOVResourceKey& key : keys) {
            KOVResource resource(key.getDomainName(), key.getNodeName(), key.getResourceName(),
                                 key.getResourceClass());
            resource.setDescription(operation);
            resources.add(resource);
        }
        return resources;
    }

    KOVPropertyList properties;
    mutable std::list<KOVRequest> executed;
};

KovTestEchoPlugin& echoPlugin()
{
    static KovTestEchoPlugin plugin;
    return plugin;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void initPlugin(KOVPropertyList* properties)
{
    echoPlugin().start(*properties);
}

extern "C" __attribute__((visibility("default"))) KOVNativePlugin* getPlugin()
{
    return echoPlugin().answersNull() ? nullptr : &echoPlugin();
}
