/*
 * Runs one generic check over tables of fields, one table or more per class. field() turns a
 * setter, a getter and a sample value into a FieldCase, and expectEveryFieldCounts() applies each
 * case to a new copy of a default-constructed object, then tests the getter, equality, copying and
 * assignment. Helpers in the fixture build the sample objects and the tables that related classes
 * share. The sample value must differ from what the default constructor leaves in the field, or
 * the inequality check fails.
 */
#include <functional>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KOVCalendarEquality.h"
#include "KOVDomain.h"
#include "KOVDomainEvent.h"
#include "KOVEvent.h"
#include "KOVFilterCriteria.h"
#include "KOVFixedClock.h"
#include "KOVGroupMembershipRelation.h"
#include "KOVHostingNodeRelation.h"
#include "KOVPolicyInfo.h"
#include "KOVProperty.h"
#include "KOVRelation.h"
#include "KOVRelationEvent.h"
#include "KOVRequest.h"
#include "KOVRequestEvent.h"
#include "KOVResource.h"
#include "KOVResourceEvent.h"
#include "KOVResourceKey.h"
#include "KOVResourceToResourceRelation.h"
#include "KOVTest.h"

using icu::UnicodeString;
using Strings = std::list<UnicodeString>;

// For every field of a class: setting it makes an object unequal to the one it
// started from (equality looks at it), and copies and assignments carry it.
namespace {

// Hides the field's value type behind two callables, so that text, numbers, flags, lists and
// nested objects of one class fit in the same vector.
template <class T>
struct FieldCase {
    // Appears in the failure trace only; nothing compares it with the accessors, so it has to be
    // kept in step with them by hand.
    std::string field;
    std::function<void(T&)> set;
    // Answers whether the getter returns the sample value, which keeps that value's type out of
    // the generic check.
    std::function<bool(const T&)> holdsValue;
};

// Puts V where the compiler cannot deduce it. Otherwise a literal such as u"d" would yield an
// array type for V, in conflict with the UnicodeString taken from the setter; this way the setter
// alone decides V and the literal converts to it.
template <class V>
struct Exactly {
    using type = V;
};

// T is given by the caller, the other parameters are deduced. The accessors have owner types of
// their own because a pointer to an inherited member has the base class in its type, even when
// written with the derived class's name. Setters must return void and take a const reference;
// getters must be const.
template <class T, class SetterOwner, class V, class GetterOwner, class R>
FieldCase<T> field(const std::string& name, void (SetterOwner::*setter)(const V&), R (GetterOwner::*getter)() const,
                   const typename Exactly<V>::type& value)
{
    // Both lambdas hold the sample by copy, since the argument may be a temporary that is gone
    // before the case runs.
    return {name, [setter, value](T& object) { (object.*setter)(value); },
            [getter, value](const T& object) { return (object.*getter)() == value; }};
}

// The expectations are not fatal, so a field that fails does not stop the loop and one run reports
// on all of them.
template <class T>
void expectEveryFieldCounts(const std::vector<FieldCase<T>>& fields)
{
    // Serves as the reference for every case and is const, so no setter can alter it.
    const T original;
    for (const FieldCase<T>& f : fields) {
        // Adds the field's name to the failures reported in this pass of the loop, which otherwise
        // would show only the same source lines for each field.
        SCOPED_TRACE(f.field);
        // Starting again from the original leaves exactly one field set in each pass. Were the
        // object reused, a difference left by an earlier field would hide that equality ignores
        // the present one.
        T changed(original);
        f.set(changed);
        EXPECT_TRUE(f.holdsValue(changed)) << "the getter does not return what the setter set";
        EXPECT_FALSE(changed == original) << "equality ignores the field";
        // Asserted as well as the line before, because a class can define the two operators
        // separately.
        EXPECT_TRUE(changed != original);

        const T copy(changed);
        EXPECT_TRUE(f.holdsValue(copy)) << "the copy constructor drops the field";
        EXPECT_TRUE(copy == changed);
        // Declared first and assigned in a statement of its own: an initialization with = would
        // call the copy constructor, not the assignment operator.
        T assigned;
        assigned = changed;
        EXPECT_TRUE(f.holdsValue(assigned)) << "assignment drops the field";
    }
}

// Derives from the fixed clock because some fields are calendars: with the time standing still,
// two objects constructed one after the other do not differ just by when they were made.
class KOVFieldTest : public KOVFixedClock {
protected:
    // A calendar of another second than every default-constructed one.
    static KOVCalendar laterCalendar()
    {
        // The clock shows 100 only while this calendar is constructed and is then put back to 0.
        // The field tables are complete before the check constructs its original, so that object
        // gets time 0 and differs from the sample.
        setNow(100);
        const KOVCalendar later;
        setNow(0);
        return later;
    }

    // All four parts are set, so the key differs from a default-constructed one in each of them.
    static KOVResourceKey key()
    {
        return KOVResourceKey(u"d", u"n", u"r", u"c");
    }

    // One entry is enough to make the list unequal to an empty one.
    static KOVPropertyList properties()
    {
        KOVPropertyList list;
        list.add(KOVProperty(u"name", u"value"));
        return list;
    }

    static KOVRequestList requests()
    {
        KOVRequestList list;
        list.add(KOVRequest(u"Online", u"TypeNative", KOVPropertyList()));
        return list;
    }

    // A single field set is enough to make the whole object differ from a default one.
    static KOVPolicyInfo policyInfo()
    {
        KOVPolicyInfo policy;
        policy.setPolicyName(u"policy");
        return policy;
    }

    // The event fields, as every event class has them.
    template <class E>
    static std::vector<FieldCase<E>> eventFields()
    {
        // The template is instantiated for each event class, so inherited accessors are exercised
        // on objects of the derived type, together with that type's own equality, copying and
        // assignment.
        return {
            field<E>("eventType", &E::setEventType, &E::getEventType, u"typeResource"),
            field<E>("eventReason", &E::setEventReason, &E::getEventReason, u"ResAdded"),
            field<E>("domainName", &E::setDomainName, &E::getDomainName, u"dom"),
            field<E>("hostName", &E::setHostName, &E::getHostName, u"host"),
            field<E>("sequenceNumber", &E::setSequenceNumber, &E::getSequenceNumber, 7),
            field<E>("timeStamp", &E::setTimeStamp, &E::getTimeStamp, laterCalendar()),
            field<E>("qevEventReasons", &E::setQevEventReasons, &E::getQevEventReasons, Strings{u"reason"}),
        };
    }

    // The same samples serve each kind of relation, so they must differ from the name and type
    // that each kind's default constructor sets.
    template <class R>
    static std::vector<FieldCase<R>> relationFields()
    {
        return {
            field<R>("relationName", &R::setRelationName, &R::getRelationName, u"HasMember"),
            field<R>("relationType", &R::setRelationType, &R::getRelationType, u"typeGroupMembership"),
            field<R>("sourceKey", &R::setSourceKey, &R::getSourceKey, key()),
            field<R>("targetKey", &R::setTargetKey, &R::getTargetKey, key()),
            field<R>("properties", &R::setProperties, &R::getProperties, properties()),
        };
    }

    // Adds a class's own field to a shared table. The vector comes in by value, so a temporary
    // table is extended without touching another one.
    template <class T>
    static std::vector<FieldCase<T>> plus(std::vector<FieldCase<T>> fields, FieldCase<T> last)
    {
        fields.push_back(std::move(last));
        return fields;
    }
};

} // namespace

// The class is named in the call because a braced list gives the compiler nothing to deduce it
// from. For the first case, the copy gets domainName "d" while the original keeps its initial
// value: the getter must return "d", the two must be unequal, and both the copied and the assigned
// object must return "d" too.
TEST_F(KOVFieldTest, KOVResourceKey)
{
    using K = KOVResourceKey;
    expectEveryFieldCounts<K>({
        field<K>("domainName", &K::setDomainName, &K::getDomainName, u"d"),
        field<K>("nodeName", &K::setNodeName, &K::getNodeName, u"n"),
        field<K>("resourceName", &K::setResourceName, &K::getResourceName, u"r"),
        field<K>("resourceClass", &K::setResourceClass, &K::getResourceClass, u"c"),
    });
}

TEST_F(KOVFieldTest, KOVProperty)
{
    using P = KOVProperty;
    expectEveryFieldCounts<P>({
        field<P>("name", &P::setName, &P::getName, u"n"),
        field<P>("value", &P::setValue, &P::getValue, u"v"),
    });
}

TEST_F(KOVFieldTest, KOVFilterCriteria)
{
    using F = KOVFilterCriteria;
    expectEveryFieldCounts<F>({
        field<F>("name", &F::setName, &F::getName, u"filterResourceName"),
        field<F>("operation", &F::setOperation, &F::getOperation, u"="),
        field<F>("values", &F::setValues, &F::getValues, Strings{u"a"}),
    });
}

// The flags are set to true, so the test needs them to start as false. The times are text:
// "yesterday" has to come back unchanged, which rules out parsing it as a date.
TEST_F(KOVFieldTest, KOVRequest)
{
    using Q = KOVRequest;
    expectEveryFieldCounts<Q>({
        field<Q>("requestName", &Q::setRequestName, &Q::getRequestName, u"Online"),
        field<Q>("requestType", &Q::setRequestType, &Q::getRequestType, u"TypeNative"),
        field<Q>("domainName", &Q::setDomainName, &Q::getDomainName, u"d"),
        field<Q>("nodeName", &Q::setNodeName, &Q::getNodeName, u"n"),
        field<Q>("resourceName", &Q::setResourceName, &Q::getResourceName, u"r"),
        field<Q>("resourceClass", &Q::setResourceClass, &Q::getResourceClass, u"c"),
        field<Q>("source", &Q::setSource, &Q::getSource, u"OPERATOR"),
        field<Q>("userID", &Q::setUserID, &Q::getUserID, u"user"),
        field<Q>("priority", &Q::setPriority, &Q::getPriority, u"High"),
        field<Q>("requestedAction", &Q::setRequestedAction, &Q::getRequestedAction, u"action"),
        field<Q>("additionalInfo", &Q::setAdditionalInfo, &Q::getAdditionalInfo, u"info"),
        field<Q>("comment", &Q::setComment, &Q::getComment, u"comment"),
        field<Q>("vote", &Q::setVote, &Q::getVote, true),
        field<Q>("winning", &Q::setWinning, &Q::getWinning, true),
        field<Q>("creationTime", &Q::setCreationTime, &Q::getCreationTime, u"yesterday"),
        field<Q>("expirationTime", &Q::setExpirationTime, &Q::getExpirationTime, u"tomorrow"),
        field<Q>("properties", &Q::setProperties, &Q::getProperties, properties()),
    });
}

// No class is named in these calls, as the returned vector already carries it.
TEST_F(KOVFieldTest, KOVRelationAndItsKinds)
{
    expectEveryFieldCounts(relationFields<KOVRelation>());
    expectEveryFieldCounts(relationFields<KOVResourceToResourceRelation>());
    expectEveryFieldCounts(relationFields<KOVGroupMembershipRelation>());
    expectEveryFieldCounts(relationFields<KOVHostingNodeRelation>());
}

TEST_F(KOVFieldTest, KOVPolicyInfo)
{
    using P = KOVPolicyInfo;
    expectEveryFieldCounts<P>({
        field<P>("automationDomainName", &P::setAutomationDomainName, &P::getAutomationDomainName, u"d"),
        field<P>("filename", &P::setFilename, &P::getFilename, u"policy.xml"),
        field<P>("policyActivationTime", &P::setPolicyActivationTime, &P::getPolicyActivationTime, laterCalendar()),
        field<P>("policyAuthor", &P::setPolicyAuthor, &P::getPolicyAuthor, u"author"),
        field<P>("policyDescription", &P::setPolicyDescription, &P::getPolicyDescription, u"description"),
        field<P>("policyName", &P::setPolicyName, &P::getPolicyName, u"name"),
        field<P>("policyToken", &P::setPolicyToken, &P::getPolicyToken, u"token"),
        field<P>("safeVersion", &P::setSafeVersion, &P::getSafeVersion, u"1.0"),
        field<P>("policyErrors", &P::setPolicyErrors, &P::getPolicyErrors, Strings{u"error"}),
    });
}

// The policyInfo sample differs from a default one in its policy name only, so this case relies on
// the equality of KOVPolicyInfo, which has a test of its own.
TEST_F(KOVFieldTest, KOVDomain)
{
    using D = KOVDomain;
    expectEveryFieldCounts<D>({
        field<D>("domainName", &D::setDomainName, &D::getDomainName, u"d"),
        field<D>("domainState", &D::setDomainState, &D::getDomainState, u"Online"),
        field<D>("domainType", &D::setDomainType, &D::getDomainType, u"typeFLADomain"),
        field<D>("adapterProductName", &D::setAdapterProductName, &D::getAdapterProductName, u"adapter"),
        field<D>("adapterVersion", &D::setAdapterVersion, &D::getAdapterVersion, u"1"),
        field<D>("adapterLocation", &D::setAdapterLocation, &D::getAdapterLocation, u"here"),
        field<D>("automationProductName", &D::setAutomationProductName, &D::getAutomationProductName, u"auto"),
        field<D>("automationVersion", &D::setAutomationVersion, &D::getAutomationVersion, u"2"),
        field<D>("automationLocation", &D::setAutomationLocation, &D::getAutomationLocation, u"there"),
        field<D>("adapterCapabilityXML", &D::setAdapterCapabilityXML, &D::getAdapterCapabilityXML, u"<x/>"),
        field<D>("communicationState", &D::setCommunicationState, &D::getCommunicationState, u"Ok"),
        field<D>("logAttentionRequired", &D::setLogAttentionRequired, &D::getLogAttentionRequired, true),
        field<D>("adapterStartupTime", &D::setAdapterStartupTime, &D::getAdapterStartupTime, laterCalendar()),
        field<D>("automationStartupTime", &D::setAutomationStartupTime, &D::getAutomationStartupTime,
                 laterCalendar()),
        field<D>("policyInfo", &D::setPolicyInfo, &D::getPolicyInfo, policyInfo()),
        field<D>("properties", &D::setProperties, &D::getProperties, properties()),
    });
}

TEST_F(KOVFieldTest, KOVEventAndItsKinds)
{
    expectEveryFieldCounts(eventFields<KOVEvent>());
    // The event classes below have one field beyond the shared seven, the object they carry. Its
    // sample must differ from the object inside a default-constructed event.
    expectEveryFieldCounts(plus(eventFields<KOVResourceEvent>(),
                                field<KOVResourceEvent>("resource", &KOVResourceEvent::setResource,
                                                        &KOVResourceEvent::getResource,
                                                        KOVResource(u"d", u"n", u"r", u"c"))));
    expectEveryFieldCounts(plus(eventFields<KOVDomainEvent>(),
                                field<KOVDomainEvent>("domain", &KOVDomainEvent::setDomain,
                                                      &KOVDomainEvent::getDomain, KOVDomain(u"d"))));
    expectEveryFieldCounts(plus(eventFields<KOVRequestEvent>(),
                                field<KOVRequestEvent>("request", &KOVRequestEvent::setRequest,
                                                       &KOVRequestEvent::getRequest,
                                                       KOVRequest(u"Online", u"TypeNative", KOVPropertyList()))));
    expectEveryFieldCounts(plus(eventFields<KOVRelationEvent>(),
                                field<KOVRelationEvent>("relation", &KOVRelationEvent::setRelation,
                                                        &KOVRelationEvent::getRelation,
                                                        KOVRelation(u"HasMember", u"", key(), key()))));
}

// Several fields share a sample, such as "Online" for observedState and desiredDefaultState. That
// is no loss: only one is set at a time, so a getter that reads the other field returns its
// initial value and the case fails.
TEST_F(KOVFieldTest, KOVResource)
{
    using R = KOVResource;
    expectEveryFieldCounts<R>({
        field<R>("domainName", &R::setDomainName, &R::getDomainName, u"d"),
        field<R>("nodeName", &R::setNodeName, &R::getNodeName, u"n"),
        field<R>("resourceName", &R::setResourceName, &R::getResourceName, u"r"),
        field<R>("resourceClass", &R::setResourceClass, &R::getResourceClass, u"c"),
        field<R>("observedState", &R::setObservedState, &R::getObservedState, u"Online"),
        field<R>("desiredDefaultState", &R::setDesiredDefaultState, &R::getDesiredDefaultState, u"Online"),
        field<R>("desiredState", &R::setDesiredState, &R::getDesiredState, u"Offline"),
        field<R>("compoundState", &R::setCompoundState, &R::getCompoundState, u"Ok"),
        field<R>("description", &R::setDescription, &R::getDescription, u"description"),
        field<R>("displayString", &R::setDisplayString, &R::getDisplayString, u"display"),
        field<R>("resourceType", &R::setResourceType, &R::getResourceType, u"typeResource"),
        field<R>("groupClass", &R::setGroupClass, &R::getGroupClass, u"Move"),
        field<R>("owner", &R::setOwner, &R::getOwner, u"owner"),
        field<R>("infoLink", &R::setInfoLink, &R::getInfoLink, u"link"),
        field<R>("availabilityTarget", &R::setAvailabilityTarget, &R::getAvailabilityTarget, 2),
        field<R>("includedForAutomation", &R::setIncludedForAutomation, &R::getIncludedForAutomation, true),
        field<R>("mergeProperties", &R::setMergeProperties, &R::getMergeProperties, true),
        field<R>("referencedResourceKey", &R::setReferencedResourceKey, &R::getReferencedResourceKey, key()),
        field<R>("operationalState", &R::setOperationalState, &R::getOperationalState, Strings{u"Ok"}),
        field<R>("properties", &R::setProperties, &R::getProperties, properties()),
        field<R>("requests", &R::setRequests, &R::getRequests, requests()),
        field<R>("preferredMember", &R::setPreferredMember, &R::getPreferredMember, key()),
    });
}

// The sample for testint is 0, so the inequality holds only if a default-constructed object starts
// with another number there.
TEST_F(KOVFieldTest, KOVTest)
{
    using T = KOVTest;
    expectEveryFieldCounts<T>({
        field<T>("domainName", &T::setDomainName, &T::getDomainName, u"d"),
        field<T>("nodeName", &T::setNodeName, &T::getNodeName, u"n"),
        field<T>("resourceName", &T::setResourceName, &T::getResourceName, u"r"),
        field<T>("resourceClass", &T::setResourceClass, &T::getResourceClass, u"c"),
        field<T>("property", &T::setProperty, &T::getProperty, KOVProperty(u"n", u"v")),
        field<T>("propertyList", &T::setPropertyList, &T::getPropertyList, properties()),
        field<T>("testint", &T::setTestint, &T::getTestint, 0),
        field<T>("testbool", &T::setTestbool, &T::getTestbool, true),
    });
}
