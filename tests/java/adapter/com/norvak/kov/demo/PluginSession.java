package com.norvak.kov.demo;

import com.norvak.kov.nat.plugin.KOVNativePlugin;
import com.norvak.kov.nat.utils.KOVJNINativeException;
import com.norvak.kov.nat.utils.KOVNativeLogger;
import com.norvak.kov.sdk.KOVProperty;
import com.norvak.kov.sdk.KOVPropertyList;
import java.util.ArrayList;
import java.util.List;

/**
 * One native plug-in as the Java adapter drives it through the bridge: started
 * by library name with its properties, asked by request type with bean
 * documents. The logger in the plug-in object's "ivLogger" keeps what the
 * native side reports at the information level and above; those are the
 * operator messages.
 */
final class PluginSession {
    private static final int INFO_LEVEL = 5;
    private static final List<String> MESSAGE_METHODS = List.of("config", "info", "warning", "severe");

    private final KOVNativeLogger logger = new KOVNativeLogger();
    private final KOVNativePlugin plugin = new KOVNativePlugin(logger);

    PluginSession() {
        logger.setLevel(INFO_LEVEL);
    }

    /** Loads the bridge from java.library.path, as the adapter does. */
    static void loadBridge() {
        System.loadLibrary("kovbridge");
    }

    void start(String library, String... namesAndValues) throws KOVJNINativeException {
        KOVPropertyList properties = new KOVPropertyList();
        for (int i = 0; i + 1 < namesAndValues.length; i += 2) {
            KOVProperty property = new KOVProperty();
            property.setName(namesAndValues[i]);
            property.setValue(namesAndValues[i + 1]);
            properties.add(property);
        }
        int rc = plugin.initNativePluginN(library, BeanXml.write(properties));
        if (rc != 0) {
            throw new IllegalStateException("initNativePluginN answered " + rc + " without an exception");
        }
    }

    /** The request's answer decoded, or null when the plug-in answers the empty text. */
    Object request(String requestType, Object input) throws KOVJNINativeException {
        String document = input == null ? "" : BeanXml.write(input);
        return BeanXml.read(plugin.invokeNativePluginN(requestType, "", document));
    }

    /** The request sent with this text as it stands, for the types that pass their document on unread. */
    Object requestWithText(String requestType, String text) throws KOVJNINativeException {
        return BeanXml.read(plugin.invokeNativePluginN(requestType, "", text));
    }

    KOVNativePlugin plugin() {
        return plugin;
    }

    void terminate() throws KOVJNINativeException {
        plugin.terminateNativePluginN();
    }

    /** The operator messages logged since the last call, oldest first. */
    List<KOVNativeLogger.Call> takeMessages() {
        List<KOVNativeLogger.Call> messages = new ArrayList<>();
        synchronized (logger) {
            for (KOVNativeLogger.Call call : logger.getCalls()) {
                if (MESSAGE_METHODS.contains(call.method)) {
                    messages.add(call);
                }
            }
            logger.clear();
        }
        return messages;
    }
}
