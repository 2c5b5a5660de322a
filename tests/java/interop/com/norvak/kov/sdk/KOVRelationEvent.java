package com.norvak.kov.sdk;

import java.util.List;

/**
 * An event about a relation.
 */
public class KOVRelationEvent extends KOVEvent {
    private static final List<String> PROPERTY_ORDER = withBase("relation");

    private KOVRelation relation;

    public KOVRelation getRelation() {
        return relation;
    }

    public void setRelation(KOVRelation relation) {
        this.relation = relation;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
