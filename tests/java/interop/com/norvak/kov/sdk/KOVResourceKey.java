package com.norvak.kov.sdk;

import java.util.List;

/**
 * The identity of a resource.
 */
public class KOVResourceKey extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "domainName", "nodeName", "resourceName", "resourceClass");

    private String domainName = "";
    private String nodeName = "";
    private String resourceName = "";
    private String resourceClass = "";

    public String getDomainName() {
        return domainName;
    }

    public void setDomainName(String domainName) {
        this.domainName = domainName;
    }

    public String getNodeName() {
        return nodeName;
    }

    public void setNodeName(String nodeName) {
        this.nodeName = nodeName;
    }

    public String getResourceName() {
        return resourceName;
    }

    public void setResourceName(String resourceName) {
        this.resourceName = resourceName;
    }

    public String getResourceClass() {
        return resourceClass;
    }

    public void setResourceClass(String resourceClass) {
        this.resourceClass = resourceClass;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
