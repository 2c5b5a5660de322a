package com.norvak.kov.sdk;

/** A list of {@link KOVTest} elements. */
public class KOVTestList extends KOVBeanList<KOVTest> {
    private static final long serialVersionUID = 1L;
}
