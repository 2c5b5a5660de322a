#include "KOVNativePlugin.h"

#include <list>

#include "KOVBridgeMessages.h"
#include "KOVDecoder.h"
#include "KOVEncoder.h"
#include "KOVJavaDocument.h"
#include "KOVNativeException.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KOVNativePluginN";

// One call of invoke: the request's texts and the one encoder of the call.
class Request {
public:
    // Holds references only, so the logger and both texts must outlive the object; as a local of
    // invoke it ends before they do.
    Request(KOVNativeLogger& logger, const UnicodeString& type, const UnicodeString& document)
        : logger(logger), type(type), document(document)
    {
    }

    void trace(const UnicodeString& message) const { logger.finest(TRACE_CLASS, "invoke", message); }
    void traceType() const { trace(type); }

    const UnicodeString& getDocument() const { return document; }
    KOVDecoder decoded() const { return KOVJavaDocument::decode(document); }

    UnicodeString encoded(const KOVObject& result)
    {
        // The object must be set first, since getXMLString takes no argument. Each table entry
        // encodes at most once, so the encoder serves one object per request.
        encoder.setObject(result);
        return encoder.getXMLString();
    }

private:
    KOVNativeLogger& logger;
    const UnicodeString& type;
    const UnicodeString& document;
    KOVEncoder encoder;
};

struct RequestType {
    const char16_t* name;
    // A plain function pointer, to which a lambda converts only if it captures nothing; all it
    // needs comes in through the parameters. The plug-in is const here, so an entry can call const
    // operations only, and initEventPublisher and termEventPublisher are out of reach.
    UnicodeString (*carryOut)(const KOVNativePlugin& plugin, Request& request);
};

// The request types in the order they are tested. "MAP_EVENT" and
// "EXECUTE_SOLICITED_REQUEST" are known to the Java side but not supported,
// so they are absent like any other type. Where a document is decoded, the
// type is traced before or after the decoding as each type always did.
const RequestType REQUEST_TYPES[] = {
    {u"INIT_DOMAIN",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         return request.encoded(plugin.initDomain());
     }},
    {u"TERM_DOMAIN",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         plugin.termDomain();
         return UnicodeString();
     }},
    {u"GET_DOMAIN",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         return request.encoded(plugin.getDomain());
     }},
    {u"CHECK_HEALTH",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         return request.encoded(plugin.checkHealth());
     }},
    {u"ENUMERATE_RESOURCE_BYKEY",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         const KOVResourceKeyList keys = request.decoded().getKOVResourceKeyList();
         return request.encoded(plugin.enumResByKey(keys));
     }},
    {u"ENUMERATE_RELATION",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         const KOVFilterCriteriaList filter = request.decoded().getKOVFilterCriteriaList();
         const KOVRelationList relations = plugin.enumRelByFilter(filter);
         // With finest records on, a request that traced its type but not this text failed in the
         // decoding or in the plug-in.
         request.trace(u"After calling concrete plugin");
         return request.encoded(relations);
     }},
    {u"EXECUTE_UNSOLICITED_REQUEST",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         // If the decoding throws, the type is not traced.
         const KOVRequestList requests = request.decoded().getKOVRequestList();
         request.traceType();
         plugin.executeRequest(requests);
         return UnicodeString();
     }},
    {u"SUBSCRIBE_RESOURCE",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         return plugin.subscribeResource(request.getDocument());
     }},
    {u"UNSUBSCRIBE_RESOURCE",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         return plugin.unSubscribeResource(request.getDocument());
     }},
    {u"ENUMERATE_GROUP_MEMBERS",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         const KOVResourceKeyList groups = request.decoded().getKOVResourceKeyList();
         request.traceType();
         return request.encoded(plugin.enumerateGroupMembers(groups));
     }},
    {u"ENUMERATE_RESOURCE_BYFILTER",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         const KOVFilterCriteriaList filter = request.decoded().getKOVFilterCriteriaList();
         return request.encoded(plugin.enumResByFilter(filter));
     }},
    {u"CREATE_RESOURCES",
     [](const KOVNativePlugin& plugin, Request& request) -> UnicodeString {
         request.traceType();
         const KOVResourceList resources = request.decoded().getKOVResourceList();
         return request.encoded(plugin.createResources(resources));
     }},
};

UnicodeString documentOf(const KOVObject& object)
{
    KOVEncoder encoder;
    encoder.setObject(object);
    return encoder.getXMLString();
}

// The match is exact and case-sensitive: "TERM_DOMAIN" gives the second entry, "term_domain" gives
// null. The pointer leads into the static table, so it stays valid and nobody releases it.
const RequestType* findRequestType(const UnicodeString& requestType)
{
    for (const RequestType& known : REQUEST_TYPES) {
        if (requestType == UnicodeString(known.name)) {
            return &known;
        }
    }
    return nullptr;
}

}  // namespace

KOVNativePlugin::KOVNativePlugin() : logger(KOVNativeLogger::getNativeLogger())
{
    logger.entering(TRACE_CLASS, "KOVNativePlugin");
    logger.exiting(TRACE_CLASS, "KOVNativePlugin");
}

// Needs a body although it is declared pure, because the destructor of every derived plug-in calls
// it.
KOVNativePlugin::~KOVNativePlugin()
{
    logger.entering(TRACE_CLASS, "~KOVNativePlugin");
    logger.exiting(TRACE_CLASS, "~KOVNativePlugin");
}

const UnicodeString KOVNativePlugin::subscribeResource(const UnicodeString&) const
{
    logger.entering(TRACE_CLASS, "subscribeResource");
    // enumResByFilter is virtual, so the list comes from the concrete plug-in; if it throws, no
    // exit is traced.
    const UnicodeString document = documentOf(enumResByFilter(KOVFilterCriteriaList()));
    logger.exiting(TRACE_CLASS, "subscribeResource");
    return document;
}

const UnicodeString KOVNativePlugin::unSubscribeResource(const UnicodeString&) const
{
    logger.entering(TRACE_CLASS, "unSubscribeResource");
    const UnicodeString document = documentOf(KOVResourceKeyList());
    logger.exiting(TRACE_CLASS, "unSubscribeResource");
    return document;
}

UnicodeString KOVNativePlugin::invoke(const UnicodeString& requestType, const UnicodeString&,
                                      const UnicodeString& document)
{
    logger.entering(TRACE_CLASS, "invoke");
    Request request(logger, requestType, document);
    const RequestType* known = findRequestType(requestType);
    if (known == nullptr) {
        request.trace(UnicodeString(u"Unsupported request: ") + requestType);
        throw KOVNativeException(TRACE_CLASS, "invoke", __FILE__, __LINE__, requestType,
                                 KOVBridgeMessages::RC_FAILED_OPERATION, KOVBridgeMessages::PACKAGE,
                                 KOVBridgeMessages::CATALOGUE, u"KOVY0006E", {requestType});
    }
    // For "TERM_DOMAIN" this runs termDomain on this object and yields an empty text; for
    // "GET_DOMAIN" it yields the encoded domain. An exception skips the exit trace below and
    // reaches the caller of invoke as it was thrown.
    const UnicodeString result = known->carryOut(*this, request);
    logger.exiting(TRACE_CLASS, "invoke");
    return result;
}
