package com.norvak.kov.sdk;

/** A list of {@link KOVResource} elements. */
public class KOVResourceList extends KOVBeanList<KOVResource> {
    private static final long serialVersionUID = 1L;
}
