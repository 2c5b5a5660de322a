package com.norvak.kov.nat.plugin;

import com.norvak.kov.nat.utils.KOVJNINativeException;
import com.norvak.kov.nat.utils.KOVNativeLogger;

/**
 * Stand-in for the adapter's plug-in class: the natives that kovbridge implements
 * and the logger field that its first native reads. The bridge library is loaded
 * by the test (see com.norvak.kov.nat.test.NativeLibraries), not by this class.
 */
public class KOVNativePlugin {
    protected KOVNativeLogger ivLogger;

    public KOVNativePlugin(KOVNativeLogger logger) {
        ivLogger = logger;
    }

    public KOVNativeLogger getLogger() {
        return ivLogger;
    }

    public native int initNativePluginN(String libraryName, String properties) throws KOVJNINativeException;

    public native int terminateNativePluginN() throws KOVJNINativeException;

    public native String invokeNativePluginN(String requestType, String unread, String document)
            throws KOVJNINativeException;

    public native void initEventPublisherN() throws KOVJNINativeException;

    public native void terminateEventPublisherN() throws KOVJNINativeException;

    public native String getEventN() throws KOVJNINativeException;
}
