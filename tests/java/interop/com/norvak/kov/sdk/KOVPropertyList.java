package com.norvak.kov.sdk;

/** A list of {@link KOVProperty} elements. */
public class KOVPropertyList extends KOVBeanList<KOVProperty> {
    private static final long serialVersionUID = 1L;
}
