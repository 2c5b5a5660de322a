// The documents against the JDK's own java.beans.XMLDecoder and XMLEncoder,
// through the interoperability tool of tests/java/interop: the JDK reads what
// KOVEncoder writes, and KOVDecoder reads what XMLEncoder writes, each giving
// the same canonical dump as the objects on the other side.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "KOVDecoder.h"
#include "KOVDomainEvent.h"
#include "KOVEncoder.h"
#include "KOVInteropDump.h"
#include "KOVJdkTool.h"
#include "KOVModelSamples.h"
#include "KOVRelationEvent.h"
#include "KOVRequestEvent.h"
#include "KOVResourceEvent.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;
namespace Samples = KOVModelSamples;
using namespace KOVJdkTool;

namespace {

// ---- the JDK reads what KOVEncoder writes

struct Encoded {
    // Held as UTF-16 text; the test converts it to UTF-8 just before writing the file.
    UnicodeString document;
    std::string dump;
};

// Takes the document and the dump from the same object, so a mismatch with the JDK's dump arises
// on the way through XML and not from two differing samples. Both calls see the argument with its
// static type Root, which is why the event builders below return their concrete classes instead of
// KOVEvent.
template <class Root>
Encoded encoded(const Root& root)
{
    return {KOVEncoder(root).getXMLString(), KOVInteropDump::of(root)};
}

// The sample is kept as a function, so its objects are built inside the running test and not while
// the cases are being registered. In the case table the inner braces fill the KOVTestCase base,
// which supplies the name.
struct NativeCase : KOVTestCase {
    std::function<Encoded()> encode;
};

// The caller has to spell out the class, as in event<KOVEvent>(u"plain"), because it occurs only
// in the return type and cannot be deduced. The object that a derived event carries is added
// afterwards by the builder for that class.
template <class Event>
Event event(const UnicodeString& tag)
{
    Event event;
    Samples::fillEvent(event, tag, true);
    return event;
}

// The C++ class and the type text are chosen independently: the group membership case passes the
// special text instead of a type name, so the text has to survive whatever the class is.
template <class Relation>
Relation relationOf(const UnicodeString& relationType)
{
    Relation relation;
    Samples::fillRelation(relation, u"relation", relationType, true);
    return relation;
}

KOVResourceEvent resourceEvent()
{
    // The event and the resource inside it get different tags, so values that end up in the wrong
    // one of the two show in the dump.
    KOVResourceEvent resourceEvent = event<KOVResourceEvent>(u"resource-event");
    resourceEvent.setResource(Samples::resource(u"carried", true));
    return resourceEvent;
}

KOVDomainEvent domainEvent()
{
    KOVDomainEvent domainEvent = event<KOVDomainEvent>(u"domain-event");
    domainEvent.setDomain(Samples::domain(u"carried", true));
    return domainEvent;
}

KOVRelationEvent relationEvent()
{
    KOVRelationEvent relationEvent = event<KOVRelationEvent>(u"relation-event");
    relationEvent.setRelation(Samples::relation(u"carried", u"typeHostingNode", true));
    return relationEvent;
}

KOVRequestEvent requestEvent()
{
    KOVRequestEvent requestEvent = event<KOVRequestEvent>(u"request-event");
    requestEvent.setRequest(Samples::request(u"carried", true));
    return requestEvent;
}

// Element is deduced from the braces, so the entries must share one type; List has to be named by
// the caller. An event list cannot be built here, since it takes pointers to events of several
// classes.
template <class List, class Element>
List listOf(std::initializer_list<Element> elements)
{
    List list;
    for (const Element& element : elements) {
        list.add(element);
    }
    return list;
}

// Adds no state; it exists to bind the parameter type to the tests below.
class KOVJDKReadsNativeTest : public ::testing::TestWithParam<NativeCase> {
};

} // namespace

// The expected dump comes from the native getters, the actual one from the Java tool after
// XMLDecoder has read the file. The comparison is on the whole text, so order and line ends count
// as well as values.
TEST_P(KOVJDKReadsNativeTest, XMLDecoderYieldsTheEncodedValues)
{
    const Encoded sample = GetParam().encode();
    const std::string document = workFile(std::string(GetParam().name) + ".xml");
    writeFile(document, KOVUnicodeStringUtils::createUTF8StringFromUnicodeString(sample.document));

    const ToolRun run = runTool("decode " + shellQuoted(document), GetParam().name);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Checked in addition to the status because XMLDecoder by default reports a recoverable
    // exception on standard error and carries on with the rest of the document. Messages of the
    // JVM itself, such as the notice it prints when JAVA_TOOL_OPTIONS is set, also make this fail.
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, sample.dump);
}

// A case's name also forms the names of its document and its error file, so it must be unique and
// fit for a file name. A new root class needs a case here and a matching overload in
// KOVInteropDump.
INSTANTIATE_TEST_SUITE_P(
    KOVJavaInteropTest, KOVJDKReadsNativeTest,
    ::testing::Values(
        NativeCase{{"ResourceKey"}, [] { return encoded(Samples::key(u"key", true)); }},
        NativeCase{{"Property"}, [] { return encoded(Samples::property(u"property", true)); }},
        NativeCase{{"FilterCriteria"}, [] { return encoded(Samples::criteria(u"criteria", true)); }},
        NativeCase{{"Request"}, [] { return encoded(Samples::request(u"request", true)); }},
        NativeCase{{"Resource"}, [] { return encoded(Samples::resource(u"resource", true)); }},
        NativeCase{{"Test"}, [] { return encoded(Samples::test(u"test", true)); }},
        NativeCase{{"Relation"}, [] { return encoded(Samples::relation(u"relation", Samples::specialText(), true)); }},
        NativeCase{{"ResourceToResourceRelation"},
                   [] { return encoded(relationOf<KOVResourceToResourceRelation>(u"typeResourceToResource")); }},
        NativeCase{{"GroupMembershipRelation"},
                   [] { return encoded(relationOf<KOVGroupMembershipRelation>(Samples::specialText())); }},
        NativeCase{{"HostingNodeRelation"},
                   [] { return encoded(relationOf<KOVHostingNodeRelation>(u"typeHostingNode")); }},
        NativeCase{{"PolicyInfo"}, [] { return encoded(Samples::policyInfo(u"policy", true)); }},
        NativeCase{{"Domain"}, [] { return encoded(Samples::domain(u"domain", true)); }},
        NativeCase{{"Event"}, [] { return encoded(event<KOVEvent>(u"event")); }},
        NativeCase{{"ResourceEvent"}, [] { return encoded(resourceEvent()); }},
        NativeCase{{"DomainEvent"}, [] { return encoded(domainEvent()); }},
        NativeCase{{"RelationEvent"}, [] { return encoded(relationEvent()); }},
        NativeCase{{"RequestEvent"}, [] { return encoded(requestEvent()); }},
        NativeCase{{"ResourceKeyList"}, [] { return encoded(Samples::keyList(u"keys", 2, true)); }},
        NativeCase{{"PropertyList"}, [] { return encoded(Samples::properties(u"properties", 2, true)); }},
        NativeCase{{"FilterCriteriaList"}, [] { return encoded(Samples::criteriaList(u"criteria", 2, true)); }},
        NativeCase{{"RequestList"}, [] { return encoded(Samples::requestList(u"requests", 2, true)); }},
        NativeCase{{"ResourceList"}, [] { return encoded(Samples::resourceList(u"resources", 2, true)); }},
        NativeCase{{"TestList"},
                   [] { return encoded(listOf<KOVTestList>({Samples::test(u"t0", true), KOVTest()})); }},
        NativeCase{{"RelationList"},
                   [] {
                       // The type of r3 differs from that of r1 only in the case of its first
                       // letter, so both spellings are covered side by side. The default relation
                       // at the end covers an element with nothing set.
                       return encoded(listOf<KOVRelationList>(
                           {Samples::relation(u"r0", u"typeGroupMembership", true),
                            Samples::relation(u"r1", u"typeHostingNode", true),
                            Samples::relation(u"r2", u"typeResourceToResource", true),
                            Samples::relation(u"r3", u"TypeHostingNode", true), KOVRelation()}));
                   }},
        NativeCase{{"PolicyInfoList"},
                   [] { return encoded(listOf<KOVPolicyInfoList>({Samples::policyInfo(u"p0", true)})); }},
        NativeCase{{"DomainList"},
                   [] {
                       // Not a default domain: a getter's copy of a calendar that holds
                       // no value holds the current time, so the dump could not show it.
                       return encoded(listOf<KOVDomainList>({Samples::domain(u"d0", true), Samples::domain(u"d1")}));
                   }},
        NativeCase{{"EventList"},
                   [] {
                       // The list takes pointers, so the elements keep their own classes; copying
                       // them into KOVEvent values would cut off the carried objects. What encoded
                       // returns is plain text that does not refer back to this local list.
                       KOVEventList events;
                       events.add(new KOVResourceEvent(resourceEvent()));
                       events.add(new KOVDomainEvent(domainEvent()));
                       events.add(new KOVRelationEvent(relationEvent()));
                       events.add(new KOVRequestEvent(requestEvent()));
                       events.add(new KOVEvent(event<KOVEvent>(u"plain")));
                       return encoded(events);
                   }}),
    KOVTestCaseName());

// ---- KOVDecoder reads what XMLEncoder writes

namespace {

// The cases of the tool's encode command for the six root classes.
const char* const JAVA_CASES[] = {
    "filter-criteria-list-full", "filter-criteria-list-shared", "filter-criteria-list-escaped",
    "filter-criteria-list-empty", "filter-criteria-list-defaults", "filter-criteria-list-null-values",
    "resource-key-list-full",
    "resource-key-list-shared", "resource-key-list-escaped", "resource-key-list-empty",
    "resource-key-list-defaults", "resource-key-full", "resource-key-escaped", "resource-key-empty",
    "resource-key-lone-surrogates", "request-list-full", "request-list-shared", "request-list-escaped",
    "request-list-empty", "request-list-defaults", "property-list-full", "property-list-shared",
    "property-list-escaped", "property-list-empty", "property-list-defaults", "property-list-whitespace",
    "resource-list-full",
    "resource-list-shared", "resource-list-shared-nested", "resource-list-nested-defaults", "resource-list-escaped",
    "resource-list-empty", "resource-list-defaults", "resource-list-whitespace",
};

// The dump of the member that the root class of the expected dump names.
std::string decodedDump(const KOVDecoder& decoder, const std::string& expectedDump)
{
    // Cuts the first line at its first space or line end and compares the whole result, because
    // "$=KOVResourceKey" is also the beginning of "$=KOVResourceKeyList". Without either character
    // the full text is taken, and an empty dump reaches the last return.
    const std::string root = expectedDump.substr(0, expectedDump.find_first_of(" \n"));
    if (root == "$=KOVFilterCriteriaList") {
        return KOVInteropDump::of(decoder.getKOVFilterCriteriaList());
    }
    if (root == "$=KOVResourceKeyList") {
        return KOVInteropDump::of(decoder.getKOVResourceKeyList());
    }
    if (root == "$=KOVResourceKey") {
        return KOVInteropDump::of(decoder.getKOVResourceKey());
    }
    if (root == "$=KOVRequestList") {
        return KOVInteropDump::of(decoder.getKOVRequestList());
    }
    if (root == "$=KOVPropertyList") {
        return KOVInteropDump::of(decoder.getKOVPropertyList());
    }
    if (root == "$=KOVResourceList") {
        return KOVInteropDump::of(decoder.getKOVResourceList());
    }
    // This text is no dump, so the comparison in the test fails and its message shows the root
    // that was not handled.
    return "no decoder member for " + root;
}

class KOVNativeReadsJDKTest : public ::testing::TestWithParam<const char*> {
};

} // namespace

// One run of the tool yields both sides: the XML document in the file, and on standard output the
// dump of the objects it encoded, which is the expected text.
TEST_P(KOVNativeReadsJDKTest, KOVDecoderYieldsTheObjectsJavaEncoded)
{
    const std::string caseName = GetParam();
    const std::string document = workFile(caseName + ".xml");
    const ToolRun run = runTool("encode " + shellQuoted(caseName) + " " + shellQuoted(document), caseName);
    // Stops here on failure, since without a document readFile returns an empty text and the
    // comparison below would only hide the tool's own message.
    ASSERT_EQ(run.status, 0) << run.errors;

    // Passing c_str() ends the text at the first NUL, which costs nothing here because XML does
    // not permit that character.
    const KOVDecoder decoder(KOVUnicodeStringUtils::createUnicodeStringFromUTF8String(readFile(document).c_str()));
    // The output serves twice: its first line selects the decoder's getter, and the whole of it is
    // the expected value.
    EXPECT_EQ(decodedDump(decoder, run.output), run.output);
}

INSTANTIATE_TEST_SUITE_P(KOVJavaInteropTest, KOVNativeReadsJDKTest, ::testing::ValuesIn(JAVA_CASES),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name) {
                                 // GoogleTest allows only letters, digits and underscores in these
                                 // names, so "resource-key-full" becomes "resource_key_full". The
                                 // names in JAVA_CASES contain no underscore, so two of them
                                 // cannot collide after the change.
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// Keeps JAVA_CASES in step with the tool: a case added, renamed or dropped on one side alone makes
// the sets differ.
TEST(KOVJavaInteropTest, EveryCaseOfTheJavaSideIsRead)
{
    const ToolRun run = runTool("cases", "cases");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Sets make the order of the two lists irrelevant; a name listed twice counts once.
    std::set<std::string> javaCases;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        javaCases.insert(line);
    }
    EXPECT_EQ(javaCases, std::set<std::string>(std::begin(JAVA_CASES), std::end(JAVA_CASES)));
}

// ---- both read the same formatted document alike

namespace {

struct FormattedCase : KOVTestCase {
    std::string root;
};

// Formatting as a person or another writer might leave it: runs of blanks,
// tabs and CR LF between every element, whitespace-only values beside it.
std::string formatted(const std::string& root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<java version=\"17.0.15\" class=\"java.beans.XMLDecoder\">\t \r\n" +
           root + "    \r\n</java>\r\n";
}

std::string kovObject(const std::string& className, const std::string& content)
{
    return "<object class=\"com.norvak.kov.sdk." + className + "\">          " + content + "\t\t</object>";
}

std::string voidProperty(const std::string& name, const std::string& value)
{
    return "\r\n      <void property=\"" + name + "\">\t" + value + "        </void> ";
}

std::string added(const std::string& element)
{
    return "\r\n  <void method=\"add\">  \t  " + element + " \r\n </void>";
}

std::string stringElement(const std::string& content)
{
    return "\r\n   <string>" + content + "</string>\r\n   ";
}

std::string propertyElement(const std::string& name, const std::string& value)
{
    return kovObject("KOVProperty",
                     voidProperty("name", stringElement(name)) + voidProperty("value", stringElement(value)));
}

class KOVBothReadFormattedTest : public ::testing::TestWithParam<FormattedCase> {
};

} // namespace

TEST_P(KOVBothReadFormattedTest, KOVDecoderReadsWhatXMLDecoderReads)
{
    const std::string document = formatted(GetParam().root);
    const std::string jdkDump = jdkDumpOf(document, GetParam().name);
    ASSERT_EQ(jdkDump.compare(0, 2, "$="), 0) << jdkDump;
    EXPECT_EQ(decodedDump(KOVDecoder(UnicodeString::fromUTF8(document)), jdkDump), jdkDump);
}

INSTANTIATE_TEST_SUITE_P(
    KOVJavaInteropTest, KOVBothReadFormattedTest,
    ::testing::Values(
        FormattedCase{{"PropertyValuesOfWhitespace"},
                      kovObject("KOVPropertyList",
                                added(propertyElement("blanks", "        ")) +
                                    added(propertyElement("tab", "\t")) +
                                    added(propertyElement("cr-lf", "&#13;\n")) +
                                    added(propertyElement("blank-cdata", "<![CDATA[   ]]>")) +
                                    added(propertyElement("around-cdata", "  <![CDATA[x]]>  ")) +
                                    added(propertyElement("around-char", " <char code=\"#9\"/> ")) +
                                    added(propertyElement("references", "&#32;&#9;&#32;")) +
                                    added(propertyElement("text", "  x  ")))},
        FormattedCase{{"CriteriaValuesOfWhitespace"},
                      kovObject("KOVFilterCriteriaList",
                                added(kovObject(
                                    "KOVFilterCriteria",
                                    voidProperty("name", stringElement("filterResourceName")) +
                                        voidProperty("operation", stringElement(" ")) +
                                        voidProperty("values",
                                                     "  <array class=\"java.lang.String\" length=\"4\">   "
                                                     "<void index=\"0\">  <string> </string>  </void>   "
                                                     "<void index=\"1\">\t<string>a</string>\t</void>\t"
                                                     "<void index=\"3\">\r\n<string>\t \t</string>\r\n</void>"
                                                     "  </array>  "))))},
        FormattedCase{{"NestedDefaultsAmidFormatting"},
                      kovObject("KOVResourceList",
                                added(kovObject(
                                    "KOVResource",
                                    voidProperty("resourceName", stringElement("   ")) +
                                        voidProperty("includedForAutomation", "  <boolean>true</boolean>  ") +
                                        voidProperty("preferredMember",
                                                     voidProperty("resourceName", stringElement(" \t "))) +
                                        voidProperty("properties", added(propertyElement(" ", "\t"))))))}),
    KOVTestCaseName());
