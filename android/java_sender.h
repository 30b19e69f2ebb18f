// JavaSender: hands the game's outgoing bridge texts to the app's Java bridge class, the static
// method RecieveCppMessage(String) of com/brisklumen/TulipMeadowTreat/NativeBridge. The class is
// looked up once while the library loads (a native thread's own look-ups only see system
// classes) and kept as a global reference; a thread that is not attached to the JVM is attached
// for the call. A missing class or method drops the message silently.
// Depends on JNI and the engine's Host hook. Knows nothing of the messages' content.
#pragma once

#include <jni.h>

#include <string>

class JavaSender {
public:
    static constexpr const char* kClassPath = "com/brisklumen/TulipMeadowTreat/NativeBridge";
    static constexpr const char* kMethodName = "RecieveCppMessage";
    static constexpr const char* kMethodSignature = "(Ljava/lang/String;)V";

    // Looks up the class and method and becomes the Host's message sender.
    static void install(JavaVM* vm, JNIEnv* env);
    // Lets go of the class; later messages go nowhere.
    static void uninstall(JNIEnv* env);
    static void send(const std::string& json);
};
