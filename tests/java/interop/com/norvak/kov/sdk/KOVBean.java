package com.norvak.kov.sdk;

import java.lang.reflect.Method;
import java.util.Arrays;
import java.util.Calendar;
import java.util.List;
import java.util.Objects;

/**
 * Value behaviour shared by the model beans: equality, hash and text over the
 * bean's properties, in the order and under the names the native side writes
 * them. The properties themselves are plain getter/setter pairs, so that
 * XMLEncoder and XMLDecoder treat the beans like any other.
 */
public abstract class KOVBean {

    /** The property names as the native side writes them, in its order. */
    public abstract List<String> propertyOrder();

    /** The value of one property, read through its getter. */
    public final Object propertyValue(String name) {
        try {
            return getter(name).invoke(this);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(getClass().getSimpleName() + "." + name, e);
        }
    }

    /** The declared type of one property (the getter's return type). */
    public final Class<?> propertyType(String name) {
        return getter(name).getReturnType();
    }

    private Method getter(String name) {
        // "DomainName" and "domainName" both lead to getDomainName, as in XMLDecoder.
        String suffix = Character.toUpperCase(name.charAt(0)) + name.substring(1);
        for (String prefix : new String[] {"get", "is"}) {
            try {
                return getClass().getMethod(prefix + suffix);
            } catch (NoSuchMethodException e) {
                // try the next prefix
            }
        }
        throw new IllegalStateException(getClass().getSimpleName() + " has no property " + name);
    }

    @Override
    public boolean equals(Object other) {
        if (this == other) {
            return true;
        }
        if (other == null || other.getClass() != getClass()) {
            return false;
        }
        KOVBean that = (KOVBean) other;
        for (String name : propertyOrder()) {
            if (!sameValue(propertyValue(name), that.propertyValue(name))) {
                return false;
            }
        }
        return true;
    }

    @Override
    public int hashCode() {
        int hash = getClass().hashCode();
        for (String name : propertyOrder()) {
            hash = 31 * hash + valueHash(propertyValue(name));
        }
        return hash;
    }

    @Override
    public String toString() {
        StringBuilder text = new StringBuilder(getClass().getSimpleName()).append('{');
        String separator = "";
        for (String name : propertyOrder()) {
            text.append(separator).append(name).append('=').append(valueText(propertyValue(name)));
            separator = ", ";
        }
        return text.append('}').toString();
    }

    // Calendars are points in time: like the native model, only the instant counts.
    static boolean sameValue(Object a, Object b) {
        if (a instanceof Calendar && b instanceof Calendar) {
            return ((Calendar) a).getTimeInMillis() == ((Calendar) b).getTimeInMillis();
        }
        if (a instanceof Object[] && b instanceof Object[]) {
            return Arrays.equals((Object[]) a, (Object[]) b);
        }
        return Objects.equals(a, b);
    }

    static int valueHash(Object value) {
        if (value instanceof Calendar) {
            return Long.hashCode(((Calendar) value).getTimeInMillis());
        }
        if (value instanceof Object[]) {
            return Arrays.hashCode((Object[]) value);
        }
        return Objects.hashCode(value);
    }

    static String valueText(Object value) {
        if (value instanceof Calendar) {
            return "Calendar(" + ((Calendar) value).getTimeInMillis() + ")";
        }
        if (value instanceof Object[]) {
            return Arrays.toString((Object[]) value);
        }
        if (value instanceof String) {
            return '"' + (String) value + '"';
        }
        return String.valueOf(value);
    }
}
