package com.norvak.kov.sdk;

/** A list of {@link KOVRequest} elements. */
public class KOVRequestList extends KOVBeanList<KOVRequest> {
    private static final long serialVersionUID = 1L;
}
