package com.norvak.kov.sdk;

import java.util.List;

/**
 * An event about a request.
 */
public class KOVRequestEvent extends KOVEvent {
    private static final List<String> PROPERTY_ORDER = withBase("request");

    private KOVRequest request;

    public KOVRequest getRequest() {
        return request;
    }

    public void setRequest(KOVRequest request) {
        this.request = request;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
