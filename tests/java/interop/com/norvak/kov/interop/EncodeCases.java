package com.norvak.kov.interop;

import com.norvak.kov.sdk.KOVFilterCriteria;
import com.norvak.kov.sdk.KOVFilterCriteriaList;
import com.norvak.kov.sdk.KOVProperty;
import com.norvak.kov.sdk.KOVPropertyList;
import com.norvak.kov.sdk.KOVRequest;
import com.norvak.kov.sdk.KOVRequestList;
import com.norvak.kov.sdk.KOVResource;
import com.norvak.kov.sdk.KOVResourceKey;
import com.norvak.kov.sdk.KOVResourceKeyList;
import com.norvak.kov.sdk.KOVResourceList;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Set;
import java.util.function.Supplier;

/**
 * The named object graphs that the Java side writes with XMLEncoder for the
 * native decoder: the six root classes it reads, each with all fields set,
 * instances added twice (written as idref), nested non-null defaults,
 * characters that need escaping, and empty or absent values.
 *
 * <p>A resource's availabilityTarget stays at -1 throughout: the native
 * decoder never reads it.
 */
final class EncodeCases {

    /**
     * Characters that XMLEncoder escapes or writes as {@code <char code="#h"/>},
     * and some that it writes raw but a careless reader would lose.
     */
    static final String SPECIAL = "lt< amp& quot\" apos' gt> cdata-end]]> crlf\r\n lf\n cr\r tab\t"
            + " ctl\u0001 nul\u0000 esc\u001B del\u007F e-acute\u00E9 euro\u20AC nonchar\uFFFF"
            + " astral\uD83D\uDE00 end";

    /** Formatting whitespace of an XML document, here as the whole of a value. */
    static final String BLANK = "  \n\t \r\n  ";

    /**
     * Values made of whitespace alone, each kind by itself and mixed: the
     * same characters as the formatting between elements, which a reader
     * must drop there and keep inside a value.
     */
    private static final String[] WHITESPACE = {" ", "        ", "\t", "\n", "\r", "\r\n", " \t \n ", BLANK};

    private static final Map<String, Supplier<Object>> CASES = new LinkedHashMap<>();

    static {
        CASES.put("filter-criteria-list-full", EncodeCases::filterCriteriaFull);
        CASES.put("filter-criteria-list-shared", EncodeCases::filterCriteriaShared);
        CASES.put("filter-criteria-list-escaped", EncodeCases::filterCriteriaEscaped);
        CASES.put("filter-criteria-list-empty", KOVFilterCriteriaList::new);
        CASES.put("filter-criteria-list-defaults", EncodeCases::filterCriteriaDefaults);
        CASES.put("filter-criteria-list-null-values", EncodeCases::filterCriteriaNullValues);

        CASES.put("resource-key-list-full", EncodeCases::keyListFull);
        CASES.put("resource-key-list-shared", EncodeCases::keyListShared);
        CASES.put("resource-key-list-escaped", EncodeCases::keyListEscaped);
        CASES.put("resource-key-list-empty", KOVResourceKeyList::new);
        CASES.put("resource-key-list-defaults", EncodeCases::keyListDefaults);

        CASES.put("resource-key-full", () -> key("domain-1", "node-1", "resource-1", "Class.One"));
        CASES.put("resource-key-escaped", () -> escapedKey("key"));
        CASES.put("resource-key-empty", KOVResourceKey::new);
        CASES.put("resource-key-lone-surrogates",
                () -> key("high\uD800", "low\uDC00", "reversed\uDC00\uD800", "pair\uD83D\uDE00"));

        CASES.put("request-list-full", EncodeCases::requestListFull);
        CASES.put("request-list-shared", EncodeCases::requestListShared);
        CASES.put("request-list-escaped", EncodeCases::requestListEscaped);
        CASES.put("request-list-empty", KOVRequestList::new);
        CASES.put("request-list-defaults", EncodeCases::requestListDefaults);

        CASES.put("property-list-full", EncodeCases::propertyListFull);
        CASES.put("property-list-shared", EncodeCases::propertyListShared);
        CASES.put("property-list-escaped", EncodeCases::propertyListEscaped);
        CASES.put("property-list-empty", KOVPropertyList::new);
        CASES.put("property-list-defaults", EncodeCases::propertyListDefaults);
        CASES.put("property-list-whitespace", EncodeCases::propertyListWhitespace);

        CASES.put("resource-list-full", EncodeCases::resourceListFull);
        CASES.put("resource-list-shared", EncodeCases::resourceListShared);
        CASES.put("resource-list-shared-nested", EncodeCases::resourceListSharedNested);
        CASES.put("resource-list-nested-defaults", EncodeCases::resourceListNestedDefaults);
        CASES.put("resource-list-escaped", EncodeCases::resourceListEscaped);
        CASES.put("resource-list-empty", KOVResourceList::new);
        CASES.put("resource-list-defaults", EncodeCases::resourceListDefaults);
        CASES.put("resource-list-whitespace", EncodeCases::resourceListWhitespace);
    }

    private EncodeCases() {
    }

    static Set<String> names() {
        return CASES.keySet();
    }

    /** A fresh object graph of the named case, or null for an unknown name. */
    static Object build(String name) {
        Supplier<Object> builder = CASES.get(name);
        return builder == null ? null : builder.get();
    }

    private static String escaped(String field) {
        return field + ":" + SPECIAL;
    }

    // ---- filter criteria

    private static KOVFilterCriteria criteria(String name, String operation, String... values) {
        KOVFilterCriteria criteria = new KOVFilterCriteria();
        criteria.setName(name);
        criteria.setOperation(operation);
        criteria.setValues(values);
        return criteria;
    }

    private static KOVFilterCriteriaList filterCriteriaFull() {
        KOVFilterCriteriaList list = new KOVFilterCriteriaList();
        list.add(criteria("filterResourceName", "=", "ab*", "cd", "*"));
        list.add(criteria("filterResourceClass", "<>", "Class.*"));
        list.add(criteria("filterRelationDirection", "=", "filterValueDirectionForward"));
        return list;
    }

    private static KOVFilterCriteriaList filterCriteriaShared() {
        KOVFilterCriteria twice = criteria("filterResourceName", "=", "shared-1", "shared-2");
        KOVFilterCriteriaList list = new KOVFilterCriteriaList();
        list.add(twice);
        list.add(criteria("filterResourceNode", "=", "node-*"));
        list.add(twice);
        return list;
    }

    private static KOVFilterCriteriaList filterCriteriaEscaped() {
        KOVFilterCriteriaList list = new KOVFilterCriteriaList();
        list.add(criteria(escaped("name"), escaped("operation"), escaped("value-0"), BLANK, escaped("value-2")));
        return list;
    }

    private static KOVFilterCriteriaList filterCriteriaDefaults() {
        KOVFilterCriteriaList list = new KOVFilterCriteriaList();
        list.add(new KOVFilterCriteria());
        list.add(criteria("one-empty-value", "=", ""));
        list.add(criteria("empty-values", "", "", "", ""));
        list.add(criteria(null, null, (String[]) null));
        return list;
    }

    /** XMLEncoder leaves the null elements of a String[] out, writing the length and the others' indexes. */
    private static KOVFilterCriteriaList filterCriteriaNullValues() {
        KOVFilterCriteriaList list = new KOVFilterCriteriaList();
        list.add(criteria("filterResourceName", "=", "a", null, "c"));
        list.add(criteria("filterResourceNode", "=", new String[2]));
        list.add(criteria("filterResourceClass", "=", null, "Class.*"));
        return list;
    }

    // ---- resource keys

    private static KOVResourceKey key(String domain, String node, String resource, String resourceClass) {
        KOVResourceKey key = new KOVResourceKey();
        key.setDomainName(domain);
        key.setNodeName(node);
        key.setResourceName(resource);
        key.setResourceClass(resourceClass);
        return key;
    }

    private static KOVResourceKey escapedKey(String prefix) {
        return key(escaped(prefix + "-domainName"), escaped(prefix + "-nodeName"),
                escaped(prefix + "-resourceName"), escaped(prefix + "-resourceClass"));
    }

    private static KOVResourceKeyList keyListFull() {
        KOVResourceKeyList list = new KOVResourceKeyList();
        list.add(key("domain-1", "node-1", "resource-1", "Class.One"));
        list.add(key("domain-2", "node-2", "resource-2", "Class.Two"));
        return list;
    }

    private static KOVResourceKeyList keyListShared() {
        KOVResourceKey twice = key("domain-1", "node-1", "twice", "Class.One");
        KOVResourceKeyList list = new KOVResourceKeyList();
        list.add(twice);
        list.add(key("domain-1", "node-2", "once", "Class.Two"));
        list.add(twice);
        list.add(twice);
        return list;
    }

    private static KOVResourceKeyList keyListEscaped() {
        KOVResourceKeyList list = new KOVResourceKeyList();
        list.add(escapedKey("first"));
        list.add(key(BLANK, "", " ", "\n"));
        return list;
    }

    private static KOVResourceKeyList keyListDefaults() {
        KOVResourceKeyList list = new KOVResourceKeyList();
        list.add(new KOVResourceKey());
        list.add(key("", "", "name-only", ""));
        list.add(key(null, null, null, null));
        return list;
    }

    // ---- properties

    private static KOVProperty property(String name, String value) {
        KOVProperty property = new KOVProperty();
        property.setName(name);
        property.setValue(value);
        return property;
    }

    private static KOVPropertyList properties(String prefix, int count) {
        KOVPropertyList list = new KOVPropertyList();
        for (int i = 0; i < count; i++) {
            list.add(property(prefix + "-name-" + i, prefix + "-value-" + i));
        }
        return list;
    }

    private static KOVPropertyList propertyListFull() {
        KOVPropertyList list = properties("plugin", 2);
        list.add(property("plugin-domain-name", "domain-1"));
        list.add(property("service-name", "service-1"));
        return list;
    }

    private static KOVPropertyList propertyListShared() {
        KOVProperty twice = property("twice", "value-twice");
        KOVPropertyList list = new KOVPropertyList();
        list.add(twice);
        list.add(property("once", "value-once"));
        list.add(twice);
        return list;
    }

    private static KOVPropertyList propertyListEscaped() {
        KOVPropertyList list = new KOVPropertyList();
        list.add(property(escaped("name"), escaped("value")));
        list.add(property("blank", BLANK));
        list.add(property("multi-line", "line 1\r\nline 2\nline 3\r"));
        return list;
    }

    private static KOVPropertyList propertyListDefaults() {
        KOVPropertyList list = new KOVPropertyList();
        list.add(new KOVProperty());
        list.add(property("name-only", ""));
        list.add(property(null, "value-of-null-name"));
        return list;
    }

    /** Every kind of whitespace-only text, as names and as values. */
    private static KOVPropertyList propertyListWhitespace() {
        KOVPropertyList list = new KOVPropertyList();
        for (int i = 0; i < WHITESPACE.length; i++) {
            list.add(property("value-" + i, WHITESPACE[i]));
            list.add(property(WHITESPACE[i], "name-" + i));
        }
        return list;
    }

    // ---- requests

    private static KOVRequest request(String tag) {
        KOVRequest request = new KOVRequest();
        request.setRequestName(tag + "-requestName");
        request.setRequestType(tag + "-requestType");
        request.setDomainName(tag + "-domainName");
        request.setNodeName(tag + "-nodeName");
        request.setResourceName(tag + "-resourceName");
        request.setResourceClass(tag + "-resourceClass");
        request.setSource(tag + "-source");
        request.setUserID(tag + "-userID");
        request.setPriority(tag + "-priority");
        request.setRequestedAction(tag + "-requestedAction");
        request.setAdditionalInfo(tag + "-additionalInfo");
        request.setComment(tag + "-comment");
        request.setVote(true);
        request.setWinning(false);
        request.setCreationTime(tag + "-creationTime");
        request.setExpirationTime(tag + "-expirationTime");
        request.setProperties(properties(tag, 2));
        return request;
    }

    private static KOVRequest escapedRequest() {
        KOVRequest request = new KOVRequest();
        request.setRequestName(escaped("requestName"));
        request.setRequestType(escaped("requestType"));
        request.setDomainName(escaped("domainName"));
        request.setNodeName(escaped("nodeName"));
        request.setResourceName(escaped("resourceName"));
        request.setResourceClass(escaped("resourceClass"));
        request.setSource(escaped("source"));
        request.setUserID(escaped("userID"));
        request.setPriority(escaped("priority"));
        request.setRequestedAction(escaped("requestedAction"));
        request.setAdditionalInfo(BLANK);
        request.setComment("first line\r\nsecond line\r\n" + escaped("comment"));
        request.setCreationTime(escaped("creationTime"));
        request.setExpirationTime(escaped("expirationTime"));
        request.setProperties(propertyListEscaped());
        return request;
    }

    private static KOVRequestList requestListFull() {
        KOVRequestList list = new KOVRequestList();
        list.add(request("first"));
        KOVRequest second = request("second");
        second.setVote(false);
        second.setWinning(true);
        list.add(second);
        return list;
    }

    private static KOVRequestList requestListShared() {
        KOVRequest twice = request("twice");
        KOVRequestList list = new KOVRequestList();
        list.add(twice);
        list.add(request("once"));
        list.add(twice);
        return list;
    }

    private static KOVRequestList requestListEscaped() {
        KOVRequestList list = new KOVRequestList();
        list.add(escapedRequest());
        return list;
    }

    private static KOVRequestList requestListDefaults() {
        KOVRequestList list = new KOVRequestList();
        list.add(new KOVRequest());
        KOVRequest emptyProperties = new KOVRequest();
        emptyProperties.setRequestName("empty-properties");
        emptyProperties.setProperties(new KOVPropertyList());
        list.add(emptyProperties);
        KOVRequest nulls = new KOVRequest();
        nulls.setRequestName(null);
        nulls.setComment(null);
        list.add(nulls);
        return list;
    }

    // ---- resources

    private static KOVResource resource(String tag) {
        KOVResource resource = new KOVResource();
        resource.setDomainName(tag + "-domainName");
        resource.setNodeName(tag + "-nodeName");
        resource.setResourceName(tag + "-resourceName");
        resource.setResourceClass(tag + "-resourceClass");
        resource.setObservedState("Online");
        resource.setDesiredDefaultState("Offline");
        resource.setDesiredState("Online");
        resource.setCompoundState("Ok");
        resource.setDescription(tag + "-description");
        resource.setDisplayString(tag + "-displayString");
        resource.setResourceType("typeResourceGroup");
        resource.setGroupClass(tag + "-groupClass");
        resource.setOwner(tag + "-owner");
        resource.setInfoLink(tag + "-infoLink");
        resource.setIncludedForAutomation(true);
        resource.setMergeProperties(true);
        resource.setReferencedResourceKey(key(tag + "-ref-domain", tag + "-ref-node",
                tag + "-ref-resource", tag + "-ref-class"));
        resource.setOperationalState(new String[] {"Ok", tag + "-operational"});
        resource.getProperties().addAll(properties(tag, 3));
        KOVRequestList requests = new KOVRequestList();
        requests.add(request(tag + "-request-1"));
        requests.add(request(tag + "-request-2"));
        resource.setRequests(requests);
        KOVResourceKey preferred = resource.getPreferredMember();
        preferred.setDomainName(tag + "-preferred-domain");
        preferred.setNodeName(tag + "-preferred-node");
        preferred.setResourceName(tag + "-preferred-resource");
        preferred.setResourceClass(tag + "-preferred-class");
        return resource;
    }

    private static KOVResourceList resourceListFull() {
        KOVResourceList list = new KOVResourceList();
        list.add(resource("first"));
        KOVResource second = resource("second");
        second.setIncludedForAutomation(false);
        list.add(second);
        return list;
    }

    private static KOVResourceList resourceListShared() {
        KOVResource twice = resource("twice");
        KOVResourceList list = new KOVResourceList();
        list.add(twice);
        list.add(resource("once"));
        list.add(twice);
        return list;
    }

    /**
     * Instances shared between properties, not only between list elements:
     * XMLEncoder then puts the id on whatever element first produced the
     * instance, which for a nested default is a property element
     * ({@code <void id="KOVResourceKey0" property="preferredMember">}).
     */
    private static KOVResourceList resourceListSharedNested() {
        KOVResource first = resource("first");
        KOVProperty twice = property("twice", "value-twice");
        first.getProperties().add(twice);
        first.getProperties().add(twice);

        KOVResource second = new KOVResource();
        second.setResourceName("second");
        second.setReferencedResourceKey(first.getPreferredMember());
        second.setPreferredMember(first.getReferencedResourceKey());
        second.setRequests(first.getRequests());

        KOVResource third = new KOVResource();
        third.setResourceName("third");
        third.setProperties(first.getProperties());
        third.setReferencedResourceKey(second.getReferencedResourceKey());

        KOVResourceList list = new KOVResourceList();
        list.add(first);
        list.add(second);
        list.add(third);
        return list;
    }

    /**
     * Nested objects whose defaults are not null, so that XMLEncoder writes
     * their properties directly inside the holder's property element. The
     * first resource leaves its own key empty while the nested key is set, so
     * a reader that applies the nested properties to the holder shows.
     */
    private static KOVResourceList resourceListNestedDefaults() {
        KOVResource emptyHolder = new KOVResource();
        KOVResourceKey preferred = emptyHolder.getPreferredMember();
        preferred.setDomainName("preferred-domain");
        preferred.setNodeName("preferred-node");
        preferred.setResourceName("preferred-resource");
        preferred.setResourceClass("preferred-class");
        emptyHolder.getProperties().addAll(properties("nested", 2));

        KOVResource onlyName = new KOVResource();
        onlyName.setResourceName("holder-resource");
        onlyName.getPreferredMember().setResourceName("preferred-resource-only");

        KOVResource propertiesOnly = new KOVResource();
        propertiesOnly.setResourceName("properties-only");
        propertiesOnly.getProperties().add(property("name", "value"));

        KOVResourceList list = new KOVResourceList();
        list.add(emptyHolder);
        list.add(onlyName);
        list.add(propertiesOnly);
        return list;
    }

    private static KOVResourceList resourceListEscaped() {
        KOVResource resource = new KOVResource();
        resource.setDomainName(escaped("domainName"));
        resource.setNodeName(escaped("nodeName"));
        resource.setResourceName(escaped("resourceName"));
        resource.setResourceClass(escaped("resourceClass"));
        resource.setObservedState(escaped("observedState"));
        resource.setDesiredDefaultState(escaped("desiredDefaultState"));
        resource.setDesiredState(escaped("desiredState"));
        resource.setCompoundState(escaped("compoundState"));
        resource.setDescription("first line\r\nsecond line\n" + escaped("description"));
        resource.setDisplayString(escaped("displayString"));
        resource.setResourceType(escaped("resourceType"));
        resource.setGroupClass(escaped("groupClass"));
        resource.setOwner(BLANK);
        resource.setInfoLink(escaped("infoLink"));
        resource.setReferencedResourceKey(escapedKey("referenced"));
        resource.setOperationalState(new String[] {escaped("operational-0"), BLANK, ""});
        resource.getProperties().addAll(propertyListEscaped());
        KOVRequestList requests = new KOVRequestList();
        requests.add(escapedRequest());
        resource.setRequests(requests);
        KOVResourceKey preferred = escapedKey("preferred");
        resource.getPreferredMember().setDomainName(preferred.getDomainName());
        resource.getPreferredMember().setNodeName(preferred.getNodeName());
        resource.getPreferredMember().setResourceName(preferred.getResourceName());
        resource.getPreferredMember().setResourceClass(preferred.getResourceClass());

        KOVResourceList list = new KOVResourceList();
        list.add(resource);
        return list;
    }

    private static String whitespace(int i) {
        return WHITESPACE[i % WHITESPACE.length];
    }

    private static KOVResourceKey whitespaceKey(int first) {
        return key(whitespace(first), whitespace(first + 1), whitespace(first + 2), whitespace(first + 3));
    }

    /**
     * Whitespace-only text in every place a resource holds text: its own
     * fields, both keys, the operational state between other elements, its
     * properties and those of its requests.
     */
    private static KOVResourceList resourceListWhitespace() {
        KOVResource resource = new KOVResource();
        resource.setDomainName(whitespace(0));
        resource.setNodeName(whitespace(1));
        resource.setResourceName(whitespace(2));
        resource.setResourceClass(whitespace(3));
        resource.setObservedState(whitespace(4));
        resource.setDesiredDefaultState(whitespace(5));
        resource.setDesiredState(whitespace(6));
        resource.setCompoundState(whitespace(7));
        resource.setDescription(whitespace(8));
        resource.setDisplayString(whitespace(9));
        resource.setResourceType(whitespace(10));
        resource.setGroupClass(whitespace(11));
        resource.setOwner(whitespace(12));
        resource.setInfoLink(whitespace(13));
        resource.setReferencedResourceKey(whitespaceKey(1));
        resource.setOperationalState(new String[] {"Ok", whitespace(0), "", whitespace(1), whitespace(7), "Ok"});
        resource.getProperties().addAll(propertyListWhitespace());
        KOVRequest request = new KOVRequest();
        request.setRequestName(whitespace(0));
        request.setComment(whitespace(6));
        request.setAdditionalInfo(whitespace(4));
        request.setProperties(propertyListWhitespace());
        KOVRequestList requests = new KOVRequestList();
        requests.add(request);
        resource.setRequests(requests);
        KOVResourceKey preferred = whitespaceKey(4);
        resource.getPreferredMember().setDomainName(preferred.getDomainName());
        resource.getPreferredMember().setNodeName(preferred.getNodeName());
        resource.getPreferredMember().setResourceName(preferred.getResourceName());
        resource.getPreferredMember().setResourceClass(preferred.getResourceClass());

        KOVResourceList list = new KOVResourceList();
        list.add(resource);
        return list;
    }

    private static KOVResourceList resourceListDefaults() {
        KOVResourceList list = new KOVResourceList();
        list.add(new KOVResource());

        KOVResource nulls = new KOVResource();
        nulls.setResourceName("nulls");
        nulls.setPreferredMember(null);
        nulls.setProperties(null);
        nulls.setOperationalState(null);
        nulls.setDescription(null);
        list.add(nulls);

        KOVResource empties = new KOVResource();
        empties.setResourceName("empties");
        empties.setReferencedResourceKey(new KOVResourceKey());
        empties.setRequests(new KOVRequestList());
        empties.getRequests().add(new KOVRequest());
        empties.setOperationalState(new String[] {""});
        list.add(empties);
        return list;
    }
}
