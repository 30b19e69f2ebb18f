// Native hooks for the JVM test (class com.brisklumen.TulipMeadowTreat.BridgeProbe): read back
// stored settings, register a call-back without a target, and send from a thread the JVM has
// never seen.

#include <jni.h>

#include <string>
#include <thread>

#include "android/java_string.h"
#include "engine/store/store.h"
#include "game/promo/NativeBridge.h"

extern "C" JNIEXPORT jint JNICALL Java_com_brisklumen_TulipMeadowTreat_BridgeProbe_storedInt(JNIEnv* env, jclass,
                                                                                               jstring key) {
    // A key without a stored number reads as -1, so a stored -1 looks the same to the caller.
    return tulip::Store::instance().getInt(utf8FromJava(env, key), -1);
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_brisklumen_TulipMeadowTreat_BridgeProbe_storedBool(JNIEnv* env, jclass,
                                                                                                   jstring key) {
    return tulip::Store::instance().getBool(utf8FromJava(env, key), false) ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_com_brisklumen_TulipMeadowTreat_BridgeProbe_register(JNIEnv* env, jclass,
                                                                                              jstring group,
                                                                                              jstring name) {
    // Clearing the group first keeps a repeated call from adding a second registration beside the
    // first.
    NativeBridge::removeCallbacks(utf8FromJava(env, group));
    NativeBridge::addCallback(utf8FromJava(env, group), utf8FromJava(env, name), nullptr, nullptr);
}

extern "C" JNIEXPORT void JNICALL Java_com_brisklumen_TulipMeadowTreat_BridgeProbe_sendFromNativeThread(
    JNIEnv* env, jclass, jstring name, jstring key, jstring value) {
    // Java string references and the JNIEnv belong to the calling thread, so the texts are copied
    // into C++ strings before the other thread starts.
    std::string message = utf8FromJava(env, name);
    NativeBridge::StringParams params = {{utf8FromJava(env, key), utf8FromJava(env, value)}};
    // The lambda holds references to the locals above, so the join must come before the return. It
    // also means the send call has returned by the time Java gets control back.
    std::thread sender([&] { NativeBridge::send(message, params); });
    sender.join();
}
