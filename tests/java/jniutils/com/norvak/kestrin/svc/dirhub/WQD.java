package com.norvak.kestrin.svc.dirhub;

/**
 * Stand-in for the adapter's Program Files lookup: the native of libWQD, which
 * it loads by name from java.library.path as the adapter does.
 */
public class WQD {
    static {
        System.loadLibrary("libWQD");
    }

    public native String getProgramFiles();
}
