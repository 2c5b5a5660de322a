package com.norvak.kov.sdk;

import java.util.List;

/**
 * One filter criterion: the attribute it constrains, an operation and the accepted values.
 */
public class KOVFilterCriteria extends KOVBean {
    private static final List<String> PROPERTY_ORDER = List.of(
            "name", "operation", "values");

    private String name = "";
    private String operation = "";
    private String[] values = new String[0];

    public String getName() {
        return name;
    }

    public void setName(String name) {
        this.name = name;
    }

    public String getOperation() {
        return operation;
    }

    public void setOperation(String operation) {
        this.operation = operation;
    }

    public String[] getValues() {
        return values;
    }

    public void setValues(String[] values) {
        this.values = values;
    }

    @Override
    public List<String> propertyOrder() {
        return PROPERTY_ORDER;
    }
}
