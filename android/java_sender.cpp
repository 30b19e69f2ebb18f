/*
 * Carries the game's JSON texts into Java from whatever thread calls send. install stores the VM,
 * resolves the class and method and registers send with the Host; each send then borrows a JNI
 * environment, makes a Java string and calls the static method. The three globals are the shared
 * state: bridgeClass and receiveMethod are set together, so testing bridgeClass covers both.
 */
#include "android/java_sender.h"

#include "engine/core/log.h"
#include "engine/platform/host.h"

namespace {

JavaVM* javaVm = nullptr;
jclass bridgeClass = nullptr;
jmethodID receiveMethod = nullptr;

// The calling thread's JNI environment; attaches the thread when it is not attached yet.
class ThreadEnv {
public:
    ThreadEnv() {
        if (!javaVm) return;
        if (javaVm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) == JNI_EDETACHED) {
            if (javaVm->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK) {
                attached_ = true;
            } else {
                env_ = nullptr;
            }
        }
    }
    ~ThreadEnv() {
        // Detaches only a thread this object attached; one that Java already owned stays attached.
        if (attached_) javaVm->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

void lookUpBridge(JNIEnv* env) {
    jclass found = env->FindClass(JavaSender::kClassPath);
    if (!found) {
        // A failed look-up leaves a Java exception pending, and it must be cleared before further
        // JNI calls.
        env->ExceptionClear();
        return;
    }
    jmethodID method = env->GetStaticMethodID(found, JavaSender::kMethodName, JavaSender::kMethodSignature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(found);
        return;
    }
    // The local reference ends with this native call; the global one also keeps the class loaded,
    // so the method ID stays valid.
    bridgeClass = static_cast<jclass>(env->NewGlobalRef(found));
    receiveMethod = method;
    env->DeleteLocalRef(found);
}

}  // namespace

void JavaSender::install(JavaVM* vm, JNIEnv* env) {
    javaVm = vm;
    lookUpBridge(env);
    tulip::Host::instance().setMessageSender([](const std::string& json) { send(json); });
}

void JavaSender::uninstall(JNIEnv* env) {
    tulip::Host::instance().setMessageSender(nullptr);
    if (bridgeClass) env->DeleteGlobalRef(bridgeClass);
    bridgeClass = nullptr;
    receiveMethod = nullptr;
    javaVm = nullptr;
}

void JavaSender::send(const std::string& json) {
    ThreadEnv threadEnv;
    JNIEnv* env = threadEnv.get();
    if (!env) return;
    // Tries again if install found nothing.
    if (!bridgeClass) lookUpBridge(env);
    if (!bridgeClass) return;
    // The game's texts are ASCII (non-ASCII is escaped), so the JVM's modified UTF-8 reads them as they are.
    jstring text = env->NewStringUTF(json.c_str());
    if (!text) {
        env->ExceptionClear();
        return;
    }
    env->CallStaticVoidMethod(bridgeClass, receiveMethod, text);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        tulip::log("bridge: the Java side threw while receiving a message");
    }
    env->DeleteLocalRef(text);
}
