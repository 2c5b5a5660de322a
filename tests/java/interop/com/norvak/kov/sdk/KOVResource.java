package com.norvak.kov.sdk;

import java.util.List;

/**
 * A published resource.
 *
 * <p>{@code preferredMember} and {@code properties} start as empty objects, not
 * null, so XMLEncoder writes them as property elements holding the nested
 * object's own property elements (or {@code add} calls) without an
 * {@code object} element of their own; the other nested objects start as null
 * and are written as full {@code object} elements.
 */
public class KOVResource extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "domainName", "nodeName", "resourceName", "resourceClass", "observedState",
            "desiredDefaultState", "desiredState", "compoundState", "description", "displayString",
            "resourceType", "groupClass", "owner", "infoLink", "availabilityTarget",
            "includedForAutomation", "mergeProperties", "referencedResourceKey", "operationalState",
            "properties", "requests", "preferredMember");

    private String domainName = "";
    private String nodeName = "";
    private String resourceName = "";
    private String resourceClass = "";
    private String observedState = "";
    private String desiredDefaultState = "";
    private String desiredState = "";
    private String compoundState = "";
    private String description = "";
    private String displayString = "";
    private String resourceType = "";
    private String groupClass = "";
    private String owner = "";
    private String infoLink = "";
    private int availabilityTarget = -1;
    private boolean includedForAutomation = false;
    private boolean mergeProperties = false;
    private KOVResourceKey referencedResourceKey;
    private String[] operationalState = new String[0];
    private KOVPropertyList properties = new KOVPropertyList();
    private KOVRequestList requests;
    private KOVResourceKey preferredMember = new KOVResourceKey();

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

    public String getObservedState() {
        return observedState;
    }

    public void setObservedState(String observedState) {
        this.observedState = observedState;
    }

    public String getDesiredDefaultState() {
        return desiredDefaultState;
    }

    public void setDesiredDefaultState(String desiredDefaultState) {
        this.desiredDefaultState = desiredDefaultState;
    }

    public String getDesiredState() {
        return desiredState;
    }

    public void setDesiredState(String desiredState) {
        this.desiredState = desiredState;
    }

    public String getCompoundState() {
        return compoundState;
    }

    public void setCompoundState(String compoundState) {
        this.compoundState = compoundState;
    }

    public String getDescription() {
        return description;
    }

    public void setDescription(String description) {
        this.description = description;
    }

    public String getDisplayString() {
        return displayString;
    }

    public void setDisplayString(String displayString) {
        this.displayString = displayString;
    }

    public String getResourceType() {
        return resourceType;
    }

    public void setResourceType(String resourceType) {
        this.resourceType = resourceType;
    }

    public String getGroupClass() {
        return groupClass;
    }

    public void setGroupClass(String groupClass) {
        this.groupClass = groupClass;
    }

    public String getOwner() {
        return owner;
    }

    public void setOwner(String owner) {
        this.owner = owner;
    }

    public String getInfoLink() {
        return infoLink;
    }

    public void setInfoLink(String infoLink) {
        this.infoLink = infoLink;
    }

    public int getAvailabilityTarget() {
        return availabilityTarget;
    }

    public void setAvailabilityTarget(int availabilityTarget) {
        this.availabilityTarget = availabilityTarget;
    }

    public boolean isIncludedForAutomation() {
        return includedForAutomation;
    }

    public void setIncludedForAutomation(boolean includedForAutomation) {
        this.includedForAutomation = includedForAutomation;
    }

    public boolean isMergeProperties() {
        return mergeProperties;
    }

    public void setMergeProperties(boolean mergeProperties) {
        this.mergeProperties = mergeProperties;
    }

    public KOVResourceKey getReferencedResourceKey() {
        return referencedResourceKey;
    }

    public void setReferencedResourceKey(KOVResourceKey referencedResourceKey) {
        this.referencedResourceKey = referencedResourceKey;
    }

    public String[] getOperationalState() {
        return operationalState;
    }

    public void setOperationalState(String[] operationalState) {
        this.operationalState = operationalState;
    }

    public KOVPropertyList getProperties() {
        return properties;
    }

    public void setProperties(KOVPropertyList properties) {
        this.properties = properties;
    }

    public KOVRequestList getRequests() {
        return requests;
    }

    public void setRequests(KOVRequestList requests) {
        this.requests = requests;
    }

    public KOVResourceKey getPreferredMember() {
        return preferredMember;
    }

    public void setPreferredMember(KOVResourceKey preferredMember) {
        this.preferredMember = preferredMember;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
