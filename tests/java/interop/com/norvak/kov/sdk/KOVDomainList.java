package com.norvak.kov.sdk;

/** A list of {@link KOVDomain} elements. */
public class KOVDomainList extends KOVBeanList<KOVDomain> {
    private static final long serialVersionUID = 1L;
}
