// The JVM stand-in's JNI functions as a JNI client meets them: loaded from
// its Java home and created as the service host does, then called.
#include <gtest/gtest.h>
#include <jni.h>
#include <windows.h>

#include <string>
#include <thread>

namespace {

typedef jint(JNICALL* CreateJavaVM)(JavaVM** vm, void** environment, void* arguments);
typedef jint(JNICALL* GetCreatedJavaVMs)(JavaVM** vms, jsize size, jsize* count);
typedef jint(JNICALL* GetDefaultArguments)(void* arguments);

template <typename Function>
Function entry(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, name)));
}

HMODULE standinLibrary() {
    // Its runtime first, by its full path: jvm.dll's import of it then
    // resolves to the module already loaded.
    static HMODULE runtime = LoadLibraryA(KOV_TEST_STANDIN_RUNTIME);
    static HMODULE library = LoadLibraryA(KOV_TEST_STANDIN_VM);
    static_cast<void>(runtime);
    return library;
}

class JniFunctions : public ::testing::Test {
protected:
    // One virtual machine per process, as for a real one.
    static void SetUpTestSuite() {
        if (vm != nullptr) {
            return;
        }
        HMODULE library = standinLibrary();
        ASSERT_NE(library, nullptr);
        JavaVMOption options[] = {{const_cast<char*>("-Dkov.test=1"), nullptr}};
        JavaVMInitArgs arguments{JNI_VERSION_1_4, 1, options, JNI_FALSE};
        ASSERT_EQ(entry<CreateJavaVM>(library, "JNI_CreateJavaVM")(&vm, reinterpret_cast<void**>(&env), &arguments),
                  JNI_OK);
    }

    void TearDown() override { env->ExceptionClear(); }

    // The pending exception's class and message ("" when none is pending), cleared.
    std::string pending() {
        jthrowable thrown = env->ExceptionOccurred();
        if (thrown == nullptr) {
            return "";
        }
        env->ExceptionClear();
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        return text(static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    }

    std::string text(jstring string) {
        const char* bytes = env->GetStringUTFChars(string, nullptr);
        std::string result(bytes);
        env->ReleaseStringUTFChars(string, bytes);
        return result;
    }

    static JavaVM* vm;
    static JNIEnv* env;
};

JavaVM* JniFunctions::vm = nullptr;
JNIEnv* JniFunctions::env = nullptr;

TEST_F(JniFunctions, LookupsThatFailGiveNullWithTheVirtualMachinesError) {
    const char* const LOGGER = "com/norvak/kov/nat/utils/KOVNativeLogger";
    EXPECT_EQ(env->FindClass("com/norvak/NoSuchClass"), nullptr);
    EXPECT_EQ(pending(), "java.lang.NoClassDefFoundError: com/norvak/NoSuchClass");
    EXPECT_EQ(env->FindClass("java.lang.String"), nullptr) << "the dotted form names no class";
    EXPECT_EQ(pending(), "java.lang.NoClassDefFoundError: java.lang.String");

    jclass logger = env->FindClass(LOGGER);
    ASSERT_NE(logger, nullptr);
    struct Case {
        const char* name;
        const char* signature;
    };
    const Case wrong[] = {
        {"isLoggable", "(I)V"},                    // another result
        {"fine", "(Ljava/lang/String;Ljava/lang/String;)V"},  // another argument list
        {"Fine", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},  // another case
        {"noSuchMethod", "()V"},
    };
    for (const Case& c : wrong) {
        EXPECT_EQ(env->GetMethodID(logger, c.name, c.signature), nullptr) << c.name << c.signature;
        EXPECT_EQ(pending(), std::string("java.lang.NoSuchMethodError: ") + c.name) << c.name << c.signature;
    }
    EXPECT_NE(env->GetMethodID(logger, "isLoggable", "(I)Z"), nullptr);
    EXPECT_EQ(env->GetStaticMethodID(logger, "isLoggable", "(I)Z"), nullptr) << "an instance method is not static";
    EXPECT_EQ(pending(), "java.lang.NoSuchMethodError: isLoggable");

    jclass plugin = env->FindClass("com/norvak/kov/nat/plugin/KOVNativePlugin");
    EXPECT_NE(env->GetFieldID(plugin, "ivLogger", "Lcom/norvak/kov/nat/utils/KOVNativeLogger;"), nullptr);
    EXPECT_EQ(env->GetFieldID(plugin, "ivLogger", "Ljava/lang/Object;"), nullptr);
    EXPECT_EQ(pending(), "java.lang.NoSuchFieldError: ivLogger");
}

TEST_F(JniFunctions, ExceptionsStayPendingUntilCleared) {
    jclass type = env->FindClass("java/lang/IllegalStateException");
    EXPECT_EQ(env->ThrowNew(type, "first"), JNI_OK);
    EXPECT_TRUE(env->ExceptionCheck());
    jthrowable first = env->ExceptionOccurred();
    env->ExceptionClear();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(env->ExceptionOccurred(), nullptr);
    EXPECT_EQ(env->Throw(first), JNI_OK);
    EXPECT_TRUE(env->IsInstanceOf(env->ExceptionOccurred(), env->FindClass("java/lang/RuntimeException")));
    EXPECT_EQ(pending(), "java.lang.IllegalStateException: first");

    // A class without a (String) constructor cannot be thrown with ThrowNew.
    EXPECT_NE(env->ThrowNew(env->FindClass("java/lang/String"), "x"), JNI_OK);
    EXPECT_EQ(pending(), "java.lang.NoSuchMethodError: <init>");
}

// What a C caller uses: the "..." forms, which take their arguments by the method's signature.
TEST_F(JniFunctions, TheVariadicFormsPassTheirArgumentsOn) {
    const JNINativeInterface_* functions = env->functions;
    jclass type = env->FindClass("java/lang/IllegalStateException");
    jstring message = env->NewStringUTF("made in C");
    jobject made = functions->NewObject(env, type, env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V"), message);
    jmethodID getMessage = env->GetMethodID(type, "getMessage", "()Ljava/lang/String;");
    EXPECT_EQ(text(static_cast<jstring>(functions->CallObjectMethod(env, made, getMessage))), "made in C");

    jclass logger = env->FindClass("com/norvak/kov/nat/utils/KOVNativeLogger");
    jobject object = env->NewObject(logger, env->GetMethodID(logger, "<init>", "()V"));
    jmethodID isLoggable = env->GetMethodID(logger, "isLoggable", "(I)Z");
    EXPECT_TRUE(functions->CallBooleanMethod(env, object, isLoggable, 7));
    EXPECT_FALSE(functions->CallBooleanMethod(env, object, isLoggable, 0));
}

TEST_F(JniFunctions, StringsAreUtf16WithModifiedUtf8Forms) {
    struct Case {
        const char* modifiedUtf8;
        std::u16string units;
    };
    const Case cases[] = {
        {"plain", u"plain"},
        {"\xC0\x80", std::u16string(1, u'\0')},           // U+0000 as two bytes
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xED\xA0\xBD\xED\xB8\x80", u"\U0001F600"},      // a supplementary character as its two surrogates
        {"\xED\xA0\x80", std::u16string(1, u'\xD800')},  // a lone surrogate
    };
    for (const Case& c : cases) {
        jstring string = env->NewStringUTF(c.modifiedUtf8);
        ASSERT_EQ(env->GetStringLength(string), static_cast<jsize>(c.units.size())) << c.modifiedUtf8;
        std::u16string units(c.units.size(), u'?');
        env->GetStringRegion(string, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(&units[0]));
        EXPECT_EQ(units, c.units) << c.modifiedUtf8;
        jstring back = env->NewString(reinterpret_cast<const jchar*>(c.units.data()), static_cast<jsize>(c.units.size()));
        EXPECT_EQ(text(back), c.modifiedUtf8);
        EXPECT_EQ(env->GetStringUTFLength(back), static_cast<jsize>(std::string(c.modifiedUtf8).size()));
        const jchar* chars = env->GetStringChars(back, nullptr);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(chars), c.units.size()), c.units);
        env->ReleaseStringChars(back, chars);
    }
    char bytes[8] = "???????";
    env->GetStringUTFRegion(env->NewStringUTF("a\xC0\x80\xE2\x82\xAC"), 1, 2, bytes);
    EXPECT_STREQ(bytes, "\xC0\x80\xE2\x82\xAC");
    jchar buffer[4];
    env->GetStringRegion(env->NewStringUTF("abc"), 2, 2, buffer);
    EXPECT_EQ(pending(), "java.lang.StringIndexOutOfBoundsException: begin 2, end 4, length 3");
    env->GetStringUTFRegion(env->NewStringUTF("abc"), -1, 1, bytes);
    EXPECT_EQ(pending(), "java.lang.StringIndexOutOfBoundsException: begin -1, end 0, length 3");
}

TEST_F(JniFunctions, ObjectArraysCheckTheirBoundsAndElementType) {
    jclass stringClass = env->FindClass("java/lang/String");
    jstring empty = env->NewStringUTF("");
    jobjectArray array = env->NewObjectArray(2, stringClass, empty);
    ASSERT_EQ(env->GetArrayLength(array), 2);
    EXPECT_TRUE(env->IsSameObject(env->GetObjectArrayElement(array, 1), empty));
    env->SetObjectArrayElement(array, 1, env->NewStringUTF("one"));
    EXPECT_EQ(text(static_cast<jstring>(env->GetObjectArrayElement(array, 1))), "one");
    env->SetObjectArrayElement(array, 2, empty);
    EXPECT_EQ(pending(), "java.lang.ArrayIndexOutOfBoundsException: Index 2 out of bounds for length 2");
    env->SetObjectArrayElement(array, 0, stringClass);
    EXPECT_EQ(pending(), "java.lang.ArrayStoreException: java.lang.Class");
    EXPECT_EQ(env->NewObjectArray(-1, stringClass, nullptr), nullptr);
    EXPECT_EQ(pending(), "java.lang.NegativeArraySizeException: -1");
}

TEST_F(JniFunctions, ThreadsGetTheirOwnEnvironmentOnlyOnceAttached) {
    jobject global = env->NewGlobalRef(env->NewStringUTF("shared"));
    jint detached = JNI_OK;
    jint attached = JNI_ERR;
    jint badVersion = JNI_OK;
    std::string seen;
    std::thread([&] {
        void* other = nullptr;
        detached = vm->GetEnv(&other, JNI_VERSION_1_4);
        attached = vm->AttachCurrentThread(&other, nullptr);
        auto* otherEnv = static_cast<JNIEnv*>(other);
        const char* bytes = otherEnv->GetStringUTFChars(static_cast<jstring>(global), nullptr);
        seen = bytes;
        otherEnv->ReleaseStringUTFChars(static_cast<jstring>(global), bytes);
        badVersion = vm->GetEnv(&other, 0x00090009);
        vm->DetachCurrentThread();
    }).join();
    EXPECT_EQ(detached, JNI_EDETACHED);
    EXPECT_EQ(attached, JNI_OK);
    EXPECT_EQ(seen, "shared") << "a global reference serves every thread";
    EXPECT_EQ(badVersion, JNI_EVERSION);
    env->DeleteGlobalRef(global);

    jsize count = 0;
    JavaVM* created = nullptr;
    EXPECT_EQ(entry<GetCreatedJavaVMs>(standinLibrary(), "JNI_GetCreatedJavaVMs")(&created, 1, &count), JNI_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(created, vm);
    const auto defaults = entry<GetDefaultArguments>(standinLibrary(), "JNI_GetDefaultJavaVMInitArgs");
    JavaVMInitArgs arguments{JNI_VERSION_1_4, 0, nullptr, JNI_FALSE};
    EXPECT_EQ(defaults(&arguments), JNI_OK);
    JavaVMInitArgs unknownVersion{0x00010001, 0, nullptr, JNI_FALSE};
    EXPECT_EQ(defaults(&unknownVersion), JNI_EVERSION);
    JavaVM* second = nullptr;
    void* secondEnv = nullptr;
    EXPECT_EQ(entry<CreateJavaVM>(standinLibrary(), "JNI_CreateJavaVM")(&second, &secondEnv, &arguments), JNI_EEXIST);
}

using JniFunctionsDeathTest = JniFunctions;

TEST_F(JniFunctionsDeathTest, WhatAVirtualMachineWouldNotSurviveEndsTheProcessByName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    jclass logger = env->FindClass("com/norvak/kov/nat/utils/KOVNativeLogger");
    EXPECT_DEATH(env->GetStaticIntField(logger, nullptr), "unexpected JNI call: GetStaticIntField is not provided");
    EXPECT_DEATH(
        {
            env->PushLocalFrame(4);
            jstring gone = env->NewStringUTF("gone");
            env->PopLocalFrame(nullptr);
            env->GetStringLength(gone);
        },
        "neither a live local reference");
    jobject object = env->NewObject(logger, env->GetMethodID(logger, "<init>", "()V"));
    jmethodID isLoggable = env->GetMethodID(logger, "isLoggable", "(I)Z");
    EXPECT_DEATH(env->CallVoidMethod(object, isLoggable, 1), "called through a Call function of another kind");
}

}  // namespace
