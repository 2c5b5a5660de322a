package com.norvak.kov.sdk;

import java.util.List;

/**
 * An event about the domain.
 */
public class KOVDomainEvent extends KOVEvent {
    private static final List<String> PROPERTY_ORDER = withBase("domain");

    private KOVDomain domain;

    public KOVDomain getDomain() {
        return domain;
    }

    public void setDomain(KOVDomain domain) {
        this.domain = domain;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
