package com.norvak.kov.sdk;

import java.util.ArrayList;
import java.util.Calendar;
import java.util.List;

/**
 * An event of the domain; the subclasses each carry one model object.
 */
public class KOVEvent extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "eventType", "eventReason", "domainName", "hostName", "sequenceNumber", "timeStamp",
            "qevEventReasons");

    private String eventType = "";
    private String eventReason = "";
    private String domainName = "";
    private String hostName = "";
    private int sequenceNumber = -1;
    private Calendar timeStamp;
    private String[] qevEventReasons = new String[0];

    public String getEventType() {
        return eventType;
    }

    public void setEventType(String eventType) {
        this.eventType = eventType;
    }

    public String getEventReason() {
        return eventReason;
    }

    public void setEventReason(String eventReason) {
        this.eventReason = eventReason;
    }

    public String getDomainName() {
        return domainName;
    }

    public void setDomainName(String domainName) {
        this.domainName = domainName;
    }

    public String getHostName() {
        return hostName;
    }

    public void setHostName(String hostName) {
        this.hostName = hostName;
    }

    public int getSequenceNumber() {
        return sequenceNumber;
    }

    public void setSequenceNumber(int sequenceNumber) {
        this.sequenceNumber = sequenceNumber;
    }

    public Calendar getTimeStamp() {
        return timeStamp;
    }

    public void setTimeStamp(Calendar timeStamp) {
        this.timeStamp = timeStamp;
    }

    public String[] getQevEventReasons() {
        return qevEventReasons;
    }

    public void setQevEventReasons(String[] qevEventReasons) {
        this.qevEventReasons = qevEventReasons;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }

    /** The event properties followed by a subclass's carried object. */
    static List<String> withBase(String carried) {
        List<String> names = new ArrayList<>(PROPERTY_ORDER);
        names.add(carried);
        return List.copyOf(names);
    }
}
