package com.norvak.kov.sdk;

import java.util.ArrayList;

/**
 * Base of the model lists. Being an ArrayList, a list is written by XMLEncoder
 * as one {@code <void method="add">} per element and read back the same way.
 * Two lists are equal only when they are of the same list class.
 */
public abstract class KOVBeanList<E> extends ArrayList<E> {
    private static final long serialVersionUID = 1L;

    @Override
    public boolean equals(Object other) {
        return other != null && other.getClass() == getClass() && super.equals(other);
    }

    @Override
    public int hashCode() {
        return 31 * getClass().hashCode() + super.hashCode();
    }

    @Override
    public String toString() {
        return getClass().getSimpleName() + super.toString();
    }
}
