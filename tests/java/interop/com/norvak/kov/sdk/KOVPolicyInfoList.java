package com.norvak.kov.sdk;

/** A list of {@link KOVPolicyInfo} elements. */
public class KOVPolicyInfoList extends KOVBeanList<KOVPolicyInfo> {
    private static final long serialVersionUID = 1L;
}
