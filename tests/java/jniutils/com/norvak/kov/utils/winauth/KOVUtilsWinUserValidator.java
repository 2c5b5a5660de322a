package com.norvak.kov.utils.winauth;

/**
 * Stand-in for the adapter's logon validator: the natives of kovlogon, which it
 * loads by name from java.library.path as the adapter does.
 */
public class KOVUtilsWinUserValidator {
    static {
        System.loadLibrary("kovlogon");
    }

    public native int validateUser(String domain, String userName, String password);

    public native int getLastError();
}
