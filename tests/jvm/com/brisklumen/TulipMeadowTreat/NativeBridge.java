package com.brisklumen.TulipMeadowTreat;

import java.util.ArrayList;
import java.util.List;

// Stand-in for the app's bridge class: the same package, class and method names, recording what
// the game sends instead of talking to an ad network.
public final class NativeBridge {
    private static final List<String> received = new ArrayList<>();
    private static final List<String> receivingThreads = new ArrayList<>();

    private NativeBridge() {}

    public static native void CPPNativeCallHandler(String json);

    public static synchronized void RecieveCppMessage(String json) {
        received.add(json);
        receivingThreads.add(Thread.currentThread().getName());
    }

    public static synchronized List<String> takeReceived() {
        List<String> messages = new ArrayList<>(received);
        received.clear();
        receivingThreads.clear();
        return messages;
    }
}
