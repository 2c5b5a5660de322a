// libFuzzer target of the document encoder: any UTF-16 texts, as resource
// names, states, property values, request fields and filter values, must be
// written so that the decoder gives back exactly the encoded objects.
//
// The input is a list of texts separated by the byte 0xFF. Within a text, a
// byte below 0x80 is that ASCII character, a byte from 0x80 to 0xEF one of the
// characters that are hard to carry in XML, and a byte from 0xF0 to 0xFE is
// followed by two bytes naming any UTF-16 unit (low byte first).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <unicode/unistr.h>

#include "KOVDecoder.h"
#include "KOVEncoder.h"

using icu::UnicodeString;

namespace {

const UChar HARD_CHARACTERS[] = {
    u'<', u'>', u'&', u'"', u'\'', u']', u'\r', u'\n', u'\t', u' ', 0x0, 0x1, 0x1F, 0x7F, 0x85, 0x2028,
    0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFE, 0xFFFF, 0xFEFF, 0xE000, 0xFFFD,
};

std::vector<UnicodeString> textsOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<UnicodeString> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 0xFF) {
            texts.emplace_back();
        } else if (byte < 0x80) {
            texts.back().append(static_cast<UChar>(byte));
        } else if (byte < 0xF0) {
            texts.back().append(HARD_CHARACTERS[(byte - 0x80) % (sizeof HARD_CHARACTERS / sizeof *HARD_CHARACTERS)]);
        } else if (i + 2 < size) {
            texts.back().append(static_cast<UChar>(data[i + 1] | data[i + 2] << 8));
            i += 2;
        }
    }
    return texts;
}

// Hands out the input's texts in order, then empty texts.
class Texts {
public:
    explicit Texts(std::vector<UnicodeString> texts) : texts(std::move(texts)), next(0)
    {
    }

    UnicodeString take()
    {
        return next < texts.size() ? texts[next++] : UnicodeString();
    }

    bool flag()
    {
        return take().length() % 2 == 1;
    }

private:
    std::vector<UnicodeString> texts;
    std::size_t next;
};

KOVResourceKey keyOf(Texts& texts)
{
    const UnicodeString domain = texts.take();
    const UnicodeString node = texts.take();
    const UnicodeString resource = texts.take();
    return KOVResourceKey(domain, node, resource, texts.take());
}

KOVPropertyList propertiesOf(Texts& texts)
{
    KOVPropertyList properties;
    for (int i = 0; i < 2; ++i) {
        const UnicodeString name = texts.take();
        properties.add(KOVProperty(name, texts.take()));
    }
    return properties;
}

KOVRequest requestOf(Texts& texts)
{
    KOVRequest request;
    for (auto setter : {&KOVRequest::setRequestName, &KOVRequest::setRequestType, &KOVRequest::setDomainName,
                        &KOVRequest::setNodeName, &KOVRequest::setResourceName, &KOVRequest::setResourceClass,
                        &KOVRequest::setSource, &KOVRequest::setUserID, &KOVRequest::setPriority,
                        &KOVRequest::setRequestedAction, &KOVRequest::setAdditionalInfo, &KOVRequest::setComment,
                        &KOVRequest::setCreationTime, &KOVRequest::setExpirationTime}) {
        (request.*setter)(texts.take());
    }
    request.setVote(texts.flag());
    request.setWinning(texts.flag());
    request.setProperties(propertiesOf(texts));
    return request;
}

KOVResource resourceOf(Texts& texts)
{
    KOVResource resource;
    for (auto setter : {&KOVResource::setDomainName, &KOVResource::setNodeName, &KOVResource::setResourceName,
                        &KOVResource::setResourceClass, &KOVResource::setObservedState,
                        &KOVResource::setDesiredDefaultState, &KOVResource::setDesiredState,
                        &KOVResource::setCompoundState, &KOVResource::setDescription, &KOVResource::setDisplayString,
                        &KOVResource::setResourceType, &KOVResource::setGroupClass, &KOVResource::setOwner,
                        &KOVResource::setInfoLink}) {
        (resource.*setter)(texts.take());
    }
    resource.setIncludedForAutomation(texts.flag());
    resource.setMergeProperties(texts.flag());
    resource.setReferencedResourceKey(keyOf(texts));
    const UnicodeString firstState = texts.take();
    resource.setOperationalState({firstState, texts.take()});
    resource.setProperties(propertiesOf(texts));
    KOVRequestList requests;
    requests.add(requestOf(texts));
    resource.setRequests(requests);
    resource.setPreferredMember(keyOf(texts));
    return resource;
}

KOVFilterCriteriaList criteriaOf(Texts& texts)
{
    const UnicodeString name = texts.take();
    const UnicodeString operation = texts.take();
    const UnicodeString first = texts.take();
    KOVFilterCriteriaList criteria;
    criteria.add(KOVFilterCriteria(name, operation, {first, texts.take(), texts.take()}));
    return criteria;
}

template <class Value>
void checkRoundTrip(const Value& value, Value (KOVDecoder::*getter)() const)
{
    if ((KOVDecoder(KOVEncoder(value).getXMLString()).*getter)() != value) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Texts texts(textsOf(data, size));
    KOVResourceList resources;
    resources.add(resourceOf(texts));
    checkRoundTrip(resources, &KOVDecoder::getKOVResourceList);
    checkRoundTrip(criteriaOf(texts), &KOVDecoder::getKOVFilterCriteriaList);
    checkRoundTrip(keyOf(texts), &KOVDecoder::getKOVResourceKey);
    return 0;
}
