/*
 * Holds one request as a plain value: key texts, descriptive texts, two flags and a property list,
 * filled through constructors or setters and read back through getters that return by value.
 * KOVRequestList collects such requests, KOVResource keeps one of those lists as its pending
 * requests, and KOVRequestEvent carries a single request. The text and XML forms override those of
 * KOVObject, and the event's own comparison relies on the equality declared here.
 */
#ifndef KOVREQUEST_H
#define KOVREQUEST_H

#include <cstdint>

#include "KOVCoreExport.h"
#include "KOVObject.h"
#include "KOVPropertyList.h"

// A declaration is enough here, since writeProperties takes the form by reference; a source file
// that works with the form needs its full header.
class KOVPropertyForm;

// An order of the automation manager on one resource, which the key fields
// name. The model does not check the values.
class KOVCORE_API KOVRequest : public KOVObject {
public:
    KOVRequest();
    KOVRequest(const icu::UnicodeString& requestName, const icu::UnicodeString& requestType,
               const KOVPropertyList& properties);
    // The six texts share one type, so the compiler accepts them in any order. The resource's name
    // comes before its class, as in the constructor of KOVResourceKey.
    KOVRequest(const icu::UnicodeString& requestName, const icu::UnicodeString& requestType,
               const icu::UnicodeString& domainName, const icu::UnicodeString& nodeName,
               const icu::UnicodeString& resourceName, const icu::UnicodeString& resourceClass,
               const KOVPropertyList& properties);
    // Declaring the copy operations keeps the compiler from adding move operations, so a request
    // passed through std::move is still copied.
    KOVRequest(const KOVRequest& other);
    KOVRequest& operator=(const KOVRequest& other) = default;

    icu::UnicodeString getRequestName() const;
    icu::UnicodeString getRequestType() const;
    icu::UnicodeString getDomainName() const;
    icu::UnicodeString getNodeName() const;
    icu::UnicodeString getResourceName() const;
    icu::UnicodeString getResourceClass() const;
    icu::UnicodeString getSource() const;
    icu::UnicodeString getUserID() const;
    icu::UnicodeString getPriority() const;
    icu::UnicodeString getRequestedAction() const;
    icu::UnicodeString getAdditionalInfo() const;
    icu::UnicodeString getComment() const;
    bool getVote() const;
    bool getWinning() const;
    icu::UnicodeString getCreationTime() const;
    icu::UnicodeString getExpirationTime() const;
    // The list comes back by value: to change a property, take the list, change it and hand it
    // back through setProperties.
    KOVPropertyList getProperties() const;

    void setRequestName(const icu::UnicodeString& requestName);
    void setRequestType(const icu::UnicodeString& requestType);
    void setDomainName(const icu::UnicodeString& domainName);
    void setNodeName(const icu::UnicodeString& nodeName);
    void setResourceName(const icu::UnicodeString& resourceName);
    void setResourceClass(const icu::UnicodeString& resourceClass);
    void setSource(const icu::UnicodeString& source);
    void setUserID(const icu::UnicodeString& userID);
    void setPriority(const icu::UnicodeString& priority);
    void setRequestedAction(const icu::UnicodeString& requestedAction);
    void setAdditionalInfo(const icu::UnicodeString& additionalInfo);
    void setComment(const icu::UnicodeString& comment);
    void setVote(const bool& vote);
    void setWinning(const bool& winning);
    void setCreationTime(const icu::UnicodeString& creationTime);
    void setExpirationTime(const icu::UnicodeString& expirationTime);
    void setProperties(const KOVPropertyList& properties);

    int getType() const;
    bool isOfType(int type) const;

    icu::UnicodeString toString() const override;
    icu::UnicodeString toXML() const override;

private:
    // Friendship lets this comparison read the private fields directly. The inequality operator
    // has no such access and must go through equality or the getters.
    friend KOVCORE_API bool operator==(const KOVRequest& lhs, const KOVRequest& rhs);

    void reset();
    void writeProperties(KOVPropertyForm& form) const;

    // This field and the two flags have no initializer here, so each constructor must set them;
    // the texts start out empty by themselves.
    std::int32_t type;
    icu::UnicodeString requestName;
    icu::UnicodeString requestType;
    icu::UnicodeString domainName;
    icu::UnicodeString nodeName;
    icu::UnicodeString resourceName;
    icu::UnicodeString resourceClass;
    icu::UnicodeString source;
    icu::UnicodeString userID;
    icu::UnicodeString priority;
    icu::UnicodeString requestedAction;
    icu::UnicodeString additionalInfo;
    icu::UnicodeString comment;
    bool vote;
    bool winning;
    icu::UnicodeString creationTime;
    icu::UnicodeString expirationTime;
    KOVPropertyList properties;
};

KOVCORE_API bool operator==(const KOVRequest& lhs, const KOVRequest& rhs);
KOVCORE_API bool operator!=(const KOVRequest& lhs, const KOVRequest& rhs);

#endif
