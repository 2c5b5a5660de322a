// One native of the plug-in stand-in class, to show that a library loaded
// through TestJvm::loadLibrary binds to the stand-in classes.
#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_4; }

extern "C" JNIEXPORT jint JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_terminateNativePluginN(JNIEnv*,
                                                                                                      jobject) {
    return 7;
}
