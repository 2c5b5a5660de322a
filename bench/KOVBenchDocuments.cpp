/*
 * Builds the documents that the benchmarks encode, decode and parse, and checks the generated ones
 * by a round trip before handing them out. Generated lists pass through the encoder, and the
 * resulting text is decoded again and compared with its source; a mismatch throws instead of
 * yielding a document. Generated content depends on the index or size alone, so repeated runs
 * measure the same input. Request and sized documents are kept in function-local statics and
 * returned by reference, while a document read from a file is returned by value.
 */
#include "KOVBenchDocuments.h"

#include <fstream>
#include <list>
#include <map>
#include <sstream>
#include <stdexcept>

#include "KOVDecoder.h"
#include "KOVEncoder.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;

namespace {

const int PROPERTIES_PER_RESOURCE = 10;

UnicodeString number(int n)
{
    return KOVUnicodeStringUtils::createUnicodeStringFromNumber(n);
}

// Decodes the text once just to count its resources, so the count comes from the decoder and not
// from the caller.
KOVBenchDocument documentOf(const UnicodeString& text)
{
    KOVBenchDocument document{text, KOVUnicodeStringUtils::createUTF8StringFromUnicodeString(text), 0};
    document.resources = static_cast<long>(KOVDecoder(text).getKOVResourceList().size());
    return document;
}

KOVResourceKey benchKey(int i)
{
    return KOVResourceKey(u"bench-domain", u"bench-node", u"resource-" + number(i), u"Bench.Resource");
}

// The encoder's document of a request list, which must decode back to it.
template <class List>
KOVBenchDocument requestDocument(const List& list, List (KOVDecoder::*taken)() const)
{
    // The getter passed as `taken` must return the same list type as `list`, since one template
    // parameter binds both.
    KOVBenchDocument document = documentOf(KOVEncoder(list).getXMLString());
    if ((KOVDecoder(document.text).*taken)() != list) {
        throw std::runtime_error("the decoder does not give back the encoded request");
    }
    // Replaces the count from documentOf, which looks at the resource list and not at keys or
    // criteria: "ten-keys" gets 10 here, "no-key" 0.
    document.resources = static_cast<long>(list.size());
    return document;
}

KOVResourceKeyList benchKeys(int count)
{
    KOVResourceKeyList keys;
    for (int i = 0; i < count; ++i) {
        keys.add(benchKey(i));
    }
    return keys;
}

KOVFilterCriteriaList benchFilter()
{
    KOVFilterCriteriaList filter;
    filter.add(KOVFilterCriteria(u"filterResourceName", u"=", {u"resource-*"}));
    filter.add(KOVFilterCriteria(u"filterResourceClass", u"=", {u"Bench.Resource"}));
    filter.add(KOVFilterCriteria(u"filterResourceNode", u"=", {u"bench-node"}));
    return filter;
}

} // namespace

const std::vector<std::pair<std::string, KOVBenchDocument>>& requestDocuments()
{
    // Built and checked on the first call. Callers may keep pointers to the elements, because the
    // vector is const and never reallocates.
    static const std::vector<std::pair<std::string, KOVBenchDocument>> documents = {
        {"no-key", requestDocument(benchKeys(0), &KOVDecoder::getKOVResourceKeyList)},
        {"one-key", requestDocument(benchKeys(1), &KOVDecoder::getKOVResourceKeyList)},
        {"ten-keys", requestDocument(benchKeys(10), &KOVDecoder::getKOVResourceKeyList)},
        {"three-criteria", requestDocument(benchFilter(), &KOVDecoder::getKOVFilterCriteriaList)},
    };
    return documents;
}

KOVResourceList benchResourceList(int size)
{
    KOVResourceList list;
    for (int i = 0; i < size; ++i) {
        const KOVResourceKey key = benchKey(i);
        KOVResource resource(key.getDomainName(), key.getNodeName(), key.getResourceName(), key.getResourceClass());
        resource.setObservedState(u"Online");
        resource.setDesiredDefaultState(u"Online");
        resource.setDesiredState(u"Online");
        resource.setCompoundState(u"Ok");
        resource.setOperationalState(std::list<UnicodeString>{u"Ok"});
        KOVPropertyList properties;
        for (int p = 0; p < PROPERTIES_PER_RESOURCE; ++p) {
            // For i = 2 and p = 3 this adds property-3 = value-2-3, so values differ between
            // resources while names repeat.
            properties.add(KOVProperty(u"property-" + number(p), u"value-" + number(i) + u"-" + number(p)));
        }
        resource.setProperties(properties);
        list.add(resource);
    }
    return list;
}

const KOVBenchDocument& nativeDocument(int size)
{
    // Map entries stay in place when other sizes are added, so references returned earlier remain
    // valid.
    static std::map<int, KOVBenchDocument> documents;
    auto known = documents.find(size);
    if (known == documents.end()) {
        const KOVResourceList list = benchResourceList(size);
        KOVEncoder encoder;
        encoder.setObject(list);
        KOVBenchDocument document = documentOf(encoder.getXMLString());
        // A decoder that drops data would be measured doing less work.
        if (KOVDecoder(document.text).getKOVResourceList() != list) {
            throw std::runtime_error("the decoder does not give back the encoded list");
        }
        // Stored only after the round trip has passed; a throw above leaves no entry, and the next
        // call builds the document anew.
        known = documents.emplace(size, std::move(document)).first;
    }
    return known->second;
}

KOVBenchDocument fileDocument(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    KOVBenchDocument document = documentOf(UnicodeString::fromUTF8(bytes.str()));
    if (document.resources == 0) {
        throw std::runtime_error(path + " holds no resource list");
    }
    return document;
}

void writeDocument(const KOVBenchDocument& document, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << document.utf8;
    // Flushing brings out errors on bytes still buffered. A failed open is caught here too, as the
    // stream stays in its failed state.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}
