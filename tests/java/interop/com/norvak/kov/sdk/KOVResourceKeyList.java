package com.norvak.kov.sdk;

/** A list of {@link KOVResourceKey} elements. */
public class KOVResourceKeyList extends KOVBeanList<KOVResourceKey> {
    private static final long serialVersionUID = 1L;
}
