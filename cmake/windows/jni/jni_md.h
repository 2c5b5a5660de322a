/* The machine-dependent half of the JNI headers for Windows, for the JDK's
 * platform-neutral jni.h. A 32-bit JVM calls natives with __stdcall; on
 * x86_64 the attribute is ignored. jint is long, 32 bits on Windows. */
#ifndef KOV_WINDOWS_JNI_MD_H
#define KOV_WINDOWS_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef __int64 jlong;
typedef signed char jbyte;

#endif
