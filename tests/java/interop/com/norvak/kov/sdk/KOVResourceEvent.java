package com.norvak.kov.sdk;

import java.util.List;

/**
 * An event about a resource.
 *
 * <p>The native side writes this class's domain name as property "DomainName".
 * XMLDecoder finds no bean property of that name (the Introspector names the
 * getDomainName/setDomainName pair "domainName": it lower-cases a leading
 * capital unless the second letter is a capital too) and then falls back to
 * the method "set" + the name with its first letter raised, that is
 * setDomainName, so both spellings set the same field. XMLEncoder writes
 * "domainName".
 */
public class KOVResourceEvent extends KOVEvent {
    private static final List<String> PROPERTY_ORDER = List.of(
            "eventType", "eventReason", "DomainName", "hostName", "sequenceNumber", "timeStamp",
            "qevEventReasons", "resource");

    private KOVResource resource;

    public KOVResource getResource() {
        return resource;
    }

    public void setResource(KOVResource resource) {
        this.resource = resource;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
