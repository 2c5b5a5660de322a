package com.norvak.kov.demo;

import java.beans.ExceptionListener;
import java.beans.XMLDecoder;
import java.beans.XMLEncoder;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Documents as the Java adapter exchanges them with the bridge: written by the
 * JDK's XMLEncoder, read by its XMLDecoder. Whatever either reports through its
 * exception listener makes the conversion fail, so that no half-read answer is
 * shown as if it were whole.
 */
final class BeanXml {
    private BeanXml() {
    }

    static String write(Object bean) {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        Listener listener = new Listener();
        try (XMLEncoder encoder = new XMLEncoder(bytes, "UTF-8", true, 0)) {
            encoder.setExceptionListener(listener);
            encoder.writeObject(bean);
        }
        listener.failIfReported("XMLEncoder");
        return bytes.toString(StandardCharsets.UTF_8);
    }

    /** The one object of the document; null for the empty text, which the bridge answers for "no result". */
    static Object read(String document) {
        if (document == null || document.isEmpty()) {
            return null;
        }
        Listener listener = new Listener();
        Object root;
        try (XMLDecoder decoder = new XMLDecoder(
                new ByteArrayInputStream(document.getBytes(StandardCharsets.UTF_8)), null, listener)) {
            root = decoder.readObject();
        } catch (ArrayIndexOutOfBoundsException empty) {
            // XMLDecoder's way of saying that the document holds no object
            throw new IllegalArgumentException("the document holds no object: " + document);
        }
        listener.failIfReported("XMLDecoder");
        return root;
    }

    private static final class Listener implements ExceptionListener {
        private final List<Exception> reported = new ArrayList<>();

        @Override
        public void exceptionThrown(Exception e) {
            reported.add(e);
        }

        void failIfReported(String source) {
            if (!reported.isEmpty()) {
                IllegalArgumentException failure = new IllegalArgumentException(
                        source + " reported " + reported.size() + " problem(s), first: " + reported.get(0));
                reported.forEach(failure::addSuppressed);
                throw failure;
            }
        }
    }
}
