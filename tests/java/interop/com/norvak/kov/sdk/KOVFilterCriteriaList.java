package com.norvak.kov.sdk;

/** A list of {@link KOVFilterCriteria} elements. */
public class KOVFilterCriteriaList extends KOVBeanList<KOVFilterCriteria> {
    private static final long serialVersionUID = 1L;
}
