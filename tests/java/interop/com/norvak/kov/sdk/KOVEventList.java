package com.norvak.kov.sdk;

/** A list of {@link KOVEvent} elements. */
public class KOVEventList extends KOVBeanList<KOVEvent> {
    private static final long serialVersionUID = 1L;
}
