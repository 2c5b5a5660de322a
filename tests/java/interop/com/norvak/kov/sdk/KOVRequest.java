package com.norvak.kov.sdk;

import java.util.List;

/**
 * A request on a resource.
 */
public class KOVRequest extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "requestName", "requestType", "domainName", "nodeName", "resourceName", "resourceClass",
            "source", "userID", "priority", "requestedAction", "additionalInfo", "comment", "vote",
            "winning", "creationTime", "expirationTime", "properties");

    private String requestName = "";
    private String requestType = "";
    private String domainName = "";
    private String nodeName = "";
    private String resourceName = "";
    private String resourceClass = "";
    private String source = "";
    private String userID = "";
    private String priority = "";
    private String requestedAction = "";
    private String additionalInfo = "";
    private String comment = "";
    private boolean vote = false;
    private boolean winning = false;
    private String creationTime = "";
    private String expirationTime = "";
    private KOVPropertyList properties;

    public String getRequestName() {
        return requestName;
    }

    public void setRequestName(String requestName) {
        this.requestName = requestName;
    }

    public String getRequestType() {
        return requestType;
    }

    public void setRequestType(String requestType) {
        this.requestType = requestType;
    }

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

    public String getSource() {
        return source;
    }

    public void setSource(String source) {
        this.source = source;
    }

    public String getUserID() {
        return userID;
    }

    public void setUserID(String userID) {
        this.userID = userID;
    }

    public String getPriority() {
        return priority;
    }

    public void setPriority(String priority) {
        this.priority = priority;
    }

    public String getRequestedAction() {
        return requestedAction;
    }

    public void setRequestedAction(String requestedAction) {
        this.requestedAction = requestedAction;
    }

    public String getAdditionalInfo() {
        return additionalInfo;
    }

    public void setAdditionalInfo(String additionalInfo) {
        this.additionalInfo = additionalInfo;
    }

    public String getComment() {
        return comment;
    }

    public void setComment(String comment) {
        this.comment = comment;
    }

    public boolean isVote() {
        return vote;
    }

    public void setVote(boolean vote) {
        this.vote = vote;
    }

    public boolean isWinning() {
        return winning;
    }

    public void setWinning(boolean winning) {
        this.winning = winning;
    }

    public String getCreationTime() {
        return creationTime;
    }

    public void setCreationTime(String creationTime) {
        this.creationTime = creationTime;
    }

    public String getExpirationTime() {
        return expirationTime;
    }

    public void setExpirationTime(String expirationTime) {
        this.expirationTime = expirationTime;
    }

    public KOVPropertyList getProperties() {
        return properties;
    }

    public void setProperties(KOVPropertyList properties) {
        this.properties = properties;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
