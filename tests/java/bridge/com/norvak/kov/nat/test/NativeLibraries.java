package com.norvak.kov.nat.test;

/**
 * Loads a native library for the stand-in classes. System.load binds a library to
 * the class loader of its caller, so it must be called from a class of the same
 * loader as the plug-in class, not straight from native code.
 */
public final class NativeLibraries {
    private NativeLibraries() {
    }

    public static void load(String path) {
        System.load(path);
    }
}
