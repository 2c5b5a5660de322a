package com.norvak.kov.test.twin;

import com.norvak.kov.nat.utils.KOVNativeLogger;

/** The plug-in's logger: every record of the script's thread goes to the transcript. */
final class TranscriptLogger extends KOVNativeLogger {
    /** The record's line: the method, its text arguments, then the fill-ins when it takes them. */
    private static void record(String method, String[] fillIns, boolean takesFillIns, String... arguments) {
        if (!Thread.currentThread().getName().equals(Transcript.SCRIPT_THREAD)) {
            return;
        }
        StringBuilder text = new StringBuilder("log ").append(method);
        for (String argument : arguments) {
            text.append(' ').append(Transcript.text(argument));
        }
        if (takesFillIns) {
            text.append(' ').append(Transcript.texts(fillIns));
        }
        Transcript.line(text.toString());
    }

    @Override
    public void entering(String className, String methodName) {
        record("entering", null, false, className, methodName);
        super.entering(className, methodName);
    }

    @Override
    public void exiting(String className, String methodName) {
        record("exiting", null, false, className, methodName);
        super.exiting(className, methodName);
    }

    @Override
    public void fine(String className, String methodName, String message) {
        record("fine", null, false, className, methodName, message);
        super.fine(className, methodName, message);
    }

    @Override
    public void finer(String className, String methodName, String message) {
        record("finer", null, false, className, methodName, message);
        super.finer(className, methodName, message);
    }

    @Override
    public void finest(String className, String methodName, String message) {
        record("finest", null, false, className, methodName, message);
        super.finest(className, methodName, message);
    }

    @Override
    public void config(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("config", fillIns, true, className, methodName, messagePackage, messageClass, messageId);
        super.config(className, methodName, messagePackage, messageClass, messageId, fillIns);
    }

    @Override
    public void info(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("info", fillIns, true, className, methodName, messagePackage, messageClass, messageId);
        super.info(className, methodName, messagePackage, messageClass, messageId, fillIns);
    }

    @Override
    public void warning(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("warning", fillIns, true, className, methodName, messagePackage, messageClass, messageId);
        super.warning(className, methodName, messagePackage, messageClass, messageId, fillIns);
    }

    @Override
    public void severe(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
        record("severe", fillIns, true, className, methodName, messagePackage, messageClass, messageId);
        super.severe(className, methodName, messagePackage, messageClass, messageId, fillIns);
    }
}
