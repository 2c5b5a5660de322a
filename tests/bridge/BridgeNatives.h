#ifndef KOV_TESTS_BRIDGE_BRIDGENATIVES_H
#define KOV_TESTS_BRIDGE_BRIDGENATIVES_H

#include <jni.h>

// The natives of kovbridge, for tests that call them as the JVM does but see
// what they return: a Java caller never sees the result of a native that
// leaves an exception pending.
extern "C" {
JNIEXPORT jint JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_initNativePluginN(JNIEnv*, jobject, jstring,
                                                                                         jstring);
JNIEXPORT jint JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_terminateNativePluginN(JNIEnv*, jobject);
JNIEXPORT jstring JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_invokeNativePluginN(JNIEnv*, jobject,
                                                                                              jstring, jstring,
                                                                                              jstring);
JNIEXPORT void JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_initEventPublisherN(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_terminateEventPublisherN(JNIEnv*, jobject);
JNIEXPORT jstring JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_getEventN(JNIEnv*, jobject);
}

#endif
