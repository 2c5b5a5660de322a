package com.norvak.kov.sdk;

/** A list of {@link KOVRelation} elements. */
public class KOVRelationList extends KOVBeanList<KOVRelation> {
    private static final long serialVersionUID = 1L;
}
