package com.norvak.kov.interop;

import com.norvak.kov.sdk.KOVBean;
import com.norvak.kov.sdk.KOVBeanList;
import java.util.Calendar;
import java.util.List;

/**
 * Writes an object graph of model beans in the canonical, line-based dump
 * that the interoperability tests compare (format described in
 * {@link InteropTool}). Absent values are printed as the native model holds
 * them, which has no null texts, lists or nested objects.
 */
final class CanonicalDump {
    private final StringBuilder out = new StringBuilder();

    private CanonicalDump() {
    }

    /** The dump of a model bean or model list, root path "$". */
    static String of(Object root) {
        if (!(root instanceof KOVBean || root instanceof KOVBeanList)) {
            throw new IllegalArgumentException("not a model object: "
                    + (root == null ? "null" : root.getClass().getName()));
        }
        CanonicalDump dump = new CanonicalDump();
        dump.value("$", root.getClass(), root);
        return dump.out.toString();
    }

    private void value(String path, Class<?> declared, Object value) {
        if (value == null && (KOVBean.class.isAssignableFrom(declared)
                || KOVBeanList.class.isAssignableFrom(declared))) {
            value = defaultInstance(declared);
        }
        if (value instanceof KOVBean) {
            bean(path, (KOVBean) value);
        } else if (value instanceof KOVBeanList) {
            list(path, (KOVBeanList<?>) value);
        } else if (declared == String.class) {
            line(path, quote((String) value));
        } else if (declared == int.class || declared == boolean.class) {
            line(path, String.valueOf(value));
        } else if (declared == String[].class) {
            strings(path, (String[]) value);
        } else if (Calendar.class.isAssignableFrom(declared)) {
            line(path, value == null ? "null" : "Calendar " + ((Calendar) value).getTimeInMillis());
        } else {
            throw new IllegalArgumentException(path + ": not a model value: " + declared.getName());
        }
    }

    private void bean(String path, KOVBean bean) {
        line(path, bean.getClass().getSimpleName());
        for (String name : bean.propertyOrder()) {
            value(path + "." + name, bean.propertyType(name), bean.propertyValue(name));
        }
    }

    private void list(String path, List<?> list) {
        line(path, list.getClass().getSimpleName() + " size=" + list.size());
        for (int i = 0; i < list.size(); i++) {
            Object element = list.get(i);
            if (element == null) {
                line(path + "[" + i + "]", "null");
            } else {
                value(path + "[" + i + "]", element.getClass(), element);
            }
        }
    }

    private void strings(String path, String[] strings) {
        String[] values = strings == null ? new String[0] : strings;
        line(path, "String[] size=" + values.length);
        for (int i = 0; i < values.length; i++) {
            line(path + "[" + i + "]", quote(values[i]));
        }
    }

    private void line(String path, String value) {
        out.append(path).append('=').append(value).append('\n');
    }

    private static Object defaultInstance(Class<?> type) {
        try {
            return type.getConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("cannot construct " + type.getName(), e);
        }
    }

    /** A text in double quotes, every code unit outside printable ASCII as backslash-u and four hex digits. */
    static String quote(String text) {
        StringBuilder quoted = new StringBuilder("\"");
        for (char c : (text == null ? "" : text).toCharArray()) {
            if (c == '"' || c == '\\') {
                quoted.append('\\').append(c);
            } else if (c >= 0x20 && c <= 0x7E) {
                quoted.append(c);
            } else {
                quoted.append(String.format("\\u%04X", (int) c));
            }
        }
        return quoted.append('"').toString();
    }
}
