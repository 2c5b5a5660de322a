#ifndef KOVINTEROPDUMP_H
#define KOVINTEROPDUMP_H

#include <list>
#include <string>

#include <unicode/unistr.h>

#include "KOVCalendar.h"
#include "KOVDomain.h"
#include "KOVDomainList.h"
#include "KOVEvent.h"
#include "KOVEventList.h"
#include "KOVFilterCriteria.h"
#include "KOVFilterCriteriaList.h"
#include "KOVGroupMembershipRelation.h"
#include "KOVHostingNodeRelation.h"
#include "KOVPolicyInfo.h"
#include "KOVPolicyInfoList.h"
#include "KOVProperty.h"
#include "KOVPropertyList.h"
#include "KOVRelation.h"
#include "KOVRelationList.h"
#include "KOVRequest.h"
#include "KOVRequestList.h"
#include "KOVResource.h"
#include "KOVResourceKey.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"
#include "KOVResourceToResourceRelation.h"
#include "KOVTest.h"
#include "KOVTestList.h"

// The canonical dump of a model object that the Java interoperability tool
// prints (format in tests/java/interop/.../InteropTool.java), built here from
// the objects' getters, independently of the writers under test: one
// "PATH=VALUE" line per value, every property in the native order.
class KOVInteropDump {
public:
    template <class Root>
    static std::string of(const Root& root)
    {
        KOVInteropDump dump;
        dump.value("$", root);
        return dump.out;
    }

    // A text as the dump quotes it: printable ASCII as it is, " and \ escaped,
    // every other UTF-16 unit as \uXXXX.
    static std::string quote(const icu::UnicodeString& text);

private:
    void value(const std::string& path, const KOVResourceKey& key);
    void value(const std::string& path, const KOVProperty& property);
    void value(const std::string& path, const KOVFilterCriteria& criteria);
    void value(const std::string& path, const KOVRequest& request);
    void value(const std::string& path, const KOVResource& resource);
    void value(const std::string& path, const KOVTest& test);
    void value(const std::string& path, const KOVRelation& relation);
    void value(const std::string& path, const KOVResourceToResourceRelation& relation);
    void value(const std::string& path, const KOVGroupMembershipRelation& relation);
    void value(const std::string& path, const KOVHostingNodeRelation& relation);
    void value(const std::string& path, const KOVPolicyInfo& policyInfo);
    void value(const std::string& path, const KOVDomain& domain);
    // An event through its dynamic class, which decides its name and last property.
    void value(const std::string& path, const KOVEvent& event);
    void value(const std::string& path, const KOVResourceKeyList& list);
    void value(const std::string& path, const KOVPropertyList& list);
    void value(const std::string& path, const KOVFilterCriteriaList& list);
    void value(const std::string& path, const KOVRequestList& list);
    void value(const std::string& path, const KOVResourceList& list);
    void value(const std::string& path, const KOVTestList& list);
    void value(const std::string& path, const KOVRelationList& list);
    void value(const std::string& path, const KOVPolicyInfoList& list);
    void value(const std::string& path, const KOVDomainList& list);
    void value(const std::string& path, const KOVEventList& list);

    void relation(const std::string& path, const std::string& className, const KOVRelation& relation);
    void eventBase(const std::string& path, const std::string& className, const char* domainNameProperty,
                   const KOVEvent& event);
    template <class List>
    void list(const std::string& path, const std::string& className, const List& list);

    void line(const std::string& path, const std::string& value);
    void text(const std::string& path, const icu::UnicodeString& text);
    void number(const std::string& path, int number);
    void flag(const std::string& path, bool flag);
    void strings(const std::string& path, const std::list<icu::UnicodeString>& strings);
    void calendar(const std::string& path, const KOVCalendar& calendar);

    std::string out;
};

#endif
