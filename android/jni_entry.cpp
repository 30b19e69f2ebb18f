// The library's JNI surface: set-up when the JVM loads it, and the native method the app's Java
// bridge class declares (static native void CPPNativeCallHandler(String json)), called on the
// engine's main thread with each incoming bridge text.

#include <jni.h>

#include "android/java_sender.h"
#include "android/java_string.h"
#include "engine/platform/host.h"
#include "game/promo/NativeBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JavaSender::install(vm, env);
    NativeBridge::install();
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    JavaSender::uninstall(env);
}

extern "C" JNIEXPORT void JNICALL Java_com_brisklumen_TulipMeadowTreat_NativeBridge_CPPNativeCallHandler(
    JNIEnv* env, jclass, jstring json) {
    if (!json) return;
    tulip::Host::instance().receiveMessage(utf8FromJava(env, json));
}
