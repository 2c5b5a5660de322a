// The native of com.norvak.kestrin.svc.dirhub.WQD.
#include <jni.h>

#include "ProgramFilesDir.h"
#include "windows.h"

extern "C" JNIEXPORT jstring JNICALL Java_com_norvak_kestrin_svc_dirhub_WQD_getProgramFiles(JNIEnv* env, jobject) {
    const std::string folder = readProgramFilesDir();
    // The text is in the ANSI code page: converted, its characters beyond
    // ASCII reach Java intact (NewStringUTF would read the bytes as modified
    // UTF-8). On Windows every byte of an ANSI code page converts; here an
    // invalid byte becomes U+FFFD.
    WCHAR wide[programFilesDirMaxLength + 1] = {};
    int units = 0;
    if (!folder.empty()) {
        units = MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()), wide,
                                    static_cast<int>(programFilesDirMaxLength + 1));
    }
    return env->NewString(reinterpret_cast<const jchar*>(wide), units > 0 ? units : 0);
}
