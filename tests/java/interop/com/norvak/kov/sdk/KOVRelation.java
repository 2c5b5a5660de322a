package com.norvak.kov.sdk;

import java.util.List;

/**
 * A relation between two resources.
 */
public class KOVRelation extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "relationName", "relationType", "sourceKey", "targetKey", "properties");

    private String relationName = "";
    private String relationType = "";
    private KOVResourceKey sourceKey;
    private KOVResourceKey targetKey;
    private KOVPropertyList properties;

    public String getRelationName() {
        return relationName;
    }

    public void setRelationName(String relationName) {
        this.relationName = relationName;
    }

    public String getRelationType() {
        return relationType;
    }

    public void setRelationType(String relationType) {
        this.relationType = relationType;
    }

    public KOVResourceKey getSourceKey() {
        return sourceKey;
    }

    public void setSourceKey(KOVResourceKey sourceKey) {
        this.sourceKey = sourceKey;
    }

    public KOVResourceKey getTargetKey() {
        return targetKey;
    }

    public void setTargetKey(KOVResourceKey targetKey) {
        this.targetKey = targetKey;
    }

    public KOVPropertyList getProperties() {
        return properties;
    }

    public void setProperties(KOVPropertyList properties) {
        this.properties = properties;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
