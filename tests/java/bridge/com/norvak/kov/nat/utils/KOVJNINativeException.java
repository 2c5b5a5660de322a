package com.norvak.kov.nat.utils;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the adapter's exception that carries a native failure. Besides the
 * fields it remembers the order in which its setters were called.
 */
public class KOVJNINativeException extends Exception {
    private static final long serialVersionUID = 1L;

    private int rc;
    private String className;
    private String methodName;
    private String fileName;
    private int lineNumber;
    private String messagePackage;
    private String messageClass;
    private String[] messageFillIns;
    private String messageId;
    private final List<String> setterCalls = new ArrayList<>();

    public KOVJNINativeException(String message, Throwable cause) {
        super(message, cause);
    }

    /** The constructor that JNI ThrowNew uses. */
    public KOVJNINativeException(String message) {
        super(message);
    }

    public void setRC(int rc) {
        setterCalls.add("setRC");
        this.rc = rc;
    }

    public void setClassName(String className) {
        setterCalls.add("setClassName");
        this.className = className;
    }

    public void setMethodName(String methodName) {
        setterCalls.add("setMethodName");
        this.methodName = methodName;
    }

    public void setFileName(String fileName) {
        setterCalls.add("setFileName");
        this.fileName = fileName;
    }

    public void setLineNumber(int lineNumber) {
        setterCalls.add("setLineNumber");
        this.lineNumber = lineNumber;
    }

    public void setKOVMessagePackage(String messagePackage) {
        setterCalls.add("setKOVMessagePackage");
        this.messagePackage = messagePackage;
    }

    public void setKOVMessageClass(String messageClass) {
        setterCalls.add("setKOVMessageClass");
        this.messageClass = messageClass;
    }

    public void setKOVMessageFillIns(String[] messageFillIns) {
        setterCalls.add("setKOVMessageFillIns");
        this.messageFillIns = messageFillIns == null ? null : messageFillIns.clone();
    }

    public void setKOVMessageId(String messageId) {
        setterCalls.add("setKOVMessageId");
        this.messageId = messageId;
    }

    public int getRC() {
        return rc;
    }

    public String getClassName() {
        return className;
    }

    public String getMethodName() {
        return methodName;
    }

    public String getFileName() {
        return fileName;
    }

    public int getLineNumber() {
        return lineNumber;
    }

    public String getKOVMessagePackage() {
        return messagePackage;
    }

    public String getKOVMessageClass() {
        return messageClass;
    }

    public String[] getKOVMessageFillIns() {
        return messageFillIns == null ? null : messageFillIns.clone();
    }

    public String getKOVMessageId() {
        return messageId;
    }

    public String[] getSetterCalls() {
        return setterCalls.toArray(new String[0]);
    }
}
