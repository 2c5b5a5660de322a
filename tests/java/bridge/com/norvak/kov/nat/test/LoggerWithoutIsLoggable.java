package com.norvak.kov.nat.test;

/**
 * A logger with every method of the logger class but isLoggable, which takes a
 * long here instead of an int, so that only its lookup fails.
 */
public class LoggerWithoutIsLoggable {
    public boolean isLoggable(long level) {
        return true;
    }

    public void entering(String className, String methodName) {
    }

    public void exiting(String className, String methodName) {
    }

    public void fine(String className, String methodName, String message) {
    }

    public void finer(String className, String methodName, String message) {
    }

    public void finest(String className, String methodName, String message) {
    }

    public void config(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
    }

    public void info(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
    }

    public void warning(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
    }

    public void severe(String className, String methodName, String messagePackage, String messageClass,
            String messageId, String[] fillIns) {
    }
}
