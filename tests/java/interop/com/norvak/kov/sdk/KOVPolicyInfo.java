package com.norvak.kov.sdk;

import java.util.Calendar;
import java.util.List;

/**
 * The automation policy active in a domain.
 */
public class KOVPolicyInfo extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "automationDomainName", "filename", "policyActivationTime", "policyAuthor",
            "policyDescription", "policyName", "policyToken", "safeVersion", "policyErrors");

    private String automationDomainName = "";
    private String filename = "";
    private Calendar policyActivationTime;
    private String policyAuthor = "";
    private String policyDescription = "";
    private String policyName = "";
    private String policyToken = "";
    private String safeVersion = "";
    private String[] policyErrors = new String[0];

    public String getAutomationDomainName() {
        return automationDomainName;
    }

    public void setAutomationDomainName(String automationDomainName) {
        this.automationDomainName = automationDomainName;
    }

    public String getFilename() {
        return filename;
    }

    public void setFilename(String filename) {
        this.filename = filename;
    }

    public Calendar getPolicyActivationTime() {
        return policyActivationTime;
    }

    public void setPolicyActivationTime(Calendar policyActivationTime) {
        this.policyActivationTime = policyActivationTime;
    }

    public String getPolicyAuthor() {
        return policyAuthor;
    }

    public void setPolicyAuthor(String policyAuthor) {
        this.policyAuthor = policyAuthor;
    }

    public String getPolicyDescription() {
        return policyDescription;
    }

    public void setPolicyDescription(String policyDescription) {
        this.policyDescription = policyDescription;
    }

    public String getPolicyName() {
        return policyName;
    }

    public void setPolicyName(String policyName) {
        this.policyName = policyName;
    }

    public String getPolicyToken() {
        return policyToken;
    }

    public void setPolicyToken(String policyToken) {
        this.policyToken = policyToken;
    }

    public String getSafeVersion() {
        return safeVersion;
    }

    public void setSafeVersion(String safeVersion) {
        this.safeVersion = safeVersion;
    }

    public String[] getPolicyErrors() {
        return policyErrors;
    }

    public void setPolicyErrors(String[] policyErrors) {
        this.policyErrors = policyErrors;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
