package com.norvak.kov.sdk;

import java.util.Calendar;
import java.util.List;

/**
 * The automation domain record.
 */
public class KOVDomain extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "domainName", "domainState", "domainType", "adapterProductName", "adapterVersion",
            "adapterLocation", "automationProductName", "automationVersion", "automationLocation",
            "adapterCapabilityXML", "communicationState", "logAttentionRequired",
            "adapterStartupTime", "automationStartupTime", "policyInfo", "properties");

    private String domainName = "";
    private String domainState = "";
    private String domainType = "";
    private String adapterProductName = "";
    private String adapterVersion = "";
    private String adapterLocation = "";
    private String automationProductName = "";
    private String automationVersion = "";
    private String automationLocation = "";
    private String adapterCapabilityXML = "";
    private String communicationState = "";
    private boolean logAttentionRequired = false;
    private Calendar adapterStartupTime;
    private Calendar automationStartupTime;
    private KOVPolicyInfo policyInfo;
    private KOVPropertyList properties;

    public String getDomainName() {
        return domainName;
    }

    public void setDomainName(String domainName) {
        this.domainName = domainName;
    }

    public String getDomainState() {
        return domainState;
    }

    public void setDomainState(String domainState) {
        this.domainState = domainState;
    }

    public String getDomainType() {
        return domainType;
    }

    public void setDomainType(String domainType) {
        this.domainType = domainType;
    }

    public String getAdapterProductName() {
        return adapterProductName;
    }

    public void setAdapterProductName(String adapterProductName) {
        this.adapterProductName = adapterProductName;
    }

    public String getAdapterVersion() {
        return adapterVersion;
    }

    public void setAdapterVersion(String adapterVersion) {
        this.adapterVersion = adapterVersion;
    }

    public String getAdapterLocation() {
        return adapterLocation;
    }

    public void setAdapterLocation(String adapterLocation) {
        this.adapterLocation = adapterLocation;
    }

    public String getAutomationProductName() {
        return automationProductName;
    }

    public void setAutomationProductName(String automationProductName) {
        this.automationProductName = automationProductName;
    }

    public String getAutomationVersion() {
        return automationVersion;
    }

    public void setAutomationVersion(String automationVersion) {
        this.automationVersion = automationVersion;
    }

    public String getAutomationLocation() {
        return automationLocation;
    }

    public void setAutomationLocation(String automationLocation) {
        this.automationLocation = automationLocation;
    }

    public String getAdapterCapabilityXML() {
        return adapterCapabilityXML;
    }

    public void setAdapterCapabilityXML(String adapterCapabilityXML) {
        this.adapterCapabilityXML = adapterCapabilityXML;
    }

    public String getCommunicationState() {
        return communicationState;
    }

    public void setCommunicationState(String communicationState) {
        this.communicationState = communicationState;
    }

    public boolean isLogAttentionRequired() {
        return logAttentionRequired;
    }

    public void setLogAttentionRequired(boolean logAttentionRequired) {
        this.logAttentionRequired = logAttentionRequired;
    }

    public Calendar getAdapterStartupTime() {
        return adapterStartupTime;
    }

    public void setAdapterStartupTime(Calendar adapterStartupTime) {
        this.adapterStartupTime = adapterStartupTime;
    }

    public Calendar getAutomationStartupTime() {
        return automationStartupTime;
    }

    public void setAutomationStartupTime(Calendar automationStartupTime) {
        this.automationStartupTime = automationStartupTime;
    }

    public KOVPolicyInfo getPolicyInfo() {
        return policyInfo;
    }

    public void setPolicyInfo(KOVPolicyInfo policyInfo) {
        this.policyInfo = policyInfo;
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
