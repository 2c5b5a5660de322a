package com.norvak.kov.sdk;

import java.util.List;

/**
 * A name and value pair.
 */
public class KOVProperty extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "name", "value");

    private String name = "";
    private String value = "";

    public String getName() {
        return name;
    }

    public void setName(String name) {
        this.name = name;
    }

    public String getValue() {
        return value;
    }

    public void setValue(String value) {
        this.value = value;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
