package com.norvak.kov.sdk;

import java.util.List;

/**
 * A record holding one field of every kind the model uses.
 */
public class KOVTest extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "domainName", "nodeName", "resourceName", "resourceClass", "property", "propertyList",
            "testint", "testbool");

    private String domainName = "";
    private String nodeName = "";
    private String resourceName = "";
    private String resourceClass = "";
    private KOVProperty property;
    private KOVPropertyList propertyList;
    private int testint = -1;
    private boolean testbool = false;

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

    public KOVProperty getProperty() {
        return property;
    }

    public void setProperty(KOVProperty property) {
        this.property = property;
    }

    public KOVPropertyList getPropertyList() {
        return propertyList;
    }

    public void setPropertyList(KOVPropertyList propertyList) {
        this.propertyList = propertyList;
    }

    public int getTestint() {
        return testint;
    }

    public void setTestint(int testint) {
        this.testint = testint;
    }

    public boolean isTestbool() {
        return testbool;
    }

    public void setTestbool(boolean testbool) {
        this.testbool = testbool;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
