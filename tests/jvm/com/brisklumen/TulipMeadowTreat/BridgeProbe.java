package com.brisklumen.TulipMeadowTreat;

// Test-only hooks into the native side (a separate library loaded after the bridge's).
final class BridgeProbe {
    private BridgeProbe() {}

    static native int storedInt(String key);
    static native boolean storedBool(String key);
    static native void register(String group, String name);
    static native void sendFromNativeThread(String name, String key, String value);
}
