package com.norvak.kov.nat.utils;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the adapter's logger that the native side writes through. It keeps
 * every call, level queries included, in the order they arrive, for the test to
 * read. Levels: 1 finest, 2 finer, entering and exiting, 3 fine, 4 config,
 * 5 info, 6 warning, 7 severe.
 */
public class KOVNativeLogger {
    /** One call as the logger received it. */
    public static final class Call {
        /** The logger method called. */
        public final String method;
        /** Its text arguments in order: class and method name, then the message or package, class and id. */
        public final String[] arguments;
        /** The fill-in array as passed (null when null or when the method takes none). */
        public final String[] fillIns;
        /** The name of the Java thread that made the call. */
        public final String thread;

        Call(String method, String[] arguments, String[] fillIns) {
            this.method = method;
            this.arguments = arguments;
            this.fillIns = fillIns == null ? null : fillIns.clone();
            this.thread = Thread.currentThread().getName();
        }
    }

    private final List<Call> calls = new ArrayList<>();
    private int lowestLoggableLevel = 1;
    private String throwingMethod;

    /** Records below this level are not loggable; 8 turns every level off. */
    public synchronized void setLevel(int lowestLoggable) {
        lowestLoggableLevel = lowestLoggable;
    }

    /** Makes the named method throw after it has recorded its call; null for none. */
    public synchronized void throwFrom(String method) {
        throwingMethod = method;
    }

    public synchronized Call[] getCalls() {
        return calls.toArray(new Call[0]);
    }

    public synchronized void clear() {
        calls.clear();
    }

    public boolean isLoggable(int level) {
        record("isLoggable", null, Integer.toString(level));
        synchronized (this) {
            return level >= lowestLoggableLevel;
        }
    }

    public void entering(String className, String methodName) {
        record("entering", null, className, methodName);
    }

    public void exiting(String className, String methodName) {
        record("exiting", null, className, methodName);
    }

    public void fine(String className, String methodName, String message) {
        record("fine", null, className, methodName, message);
    }

    public void finer(String className, String methodName, String message) {
        record("finer", null, className, methodName, message);
    }

    public void finest(String className, String methodName, String message) {
        record("finest", null, className, methodName, message);
    }

    public void config(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("config", fillIns, className, methodName, messagePackage, messageClass, messageId);
    }

    public void info(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("info", fillIns, className, methodName, messagePackage, messageClass, messageId);
    }

    public void warning(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("warning", fillIns, className, methodName, messagePackage, messageClass, messageId);
    }

    public void severe(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("severe", fillIns, className, methodName, messagePackage, messageClass, messageId);
    }

    private void record(String method, String[] fillIns, String... arguments) {
        boolean mustThrow;
        synchronized (this) {
            calls.add(new Call(method, arguments, fillIns));
            mustThrow = method.equals(throwingMethod);
        }
        if (mustThrow) {
            throw new IllegalStateException("thrown on request from " + method);
        }
    }
}
