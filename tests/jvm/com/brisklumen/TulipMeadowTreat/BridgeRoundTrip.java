package com.brisklumen.TulipMeadowTreat;

import java.util.List;

// Loads the JNI library into this JVM and checks both directions of the bridge. Prints one line
// per check and a closing "N passed, N failed" line; exits non-zero on any failure.
public final class BridgeRoundTrip {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(String what, boolean ok, Object actual) {
        if (ok) {
            passed++;
            System.out.println("ok: " + what);
        } else {
            failed++;
            System.out.println("FAILED: " + what + " (got " + actual + ")");
        }
    }

    private static void checkMessages(String what, List<String> actual, List<String> expected) {
        check(what, actual.equals(expected), actual);
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);

        // Java to native: a banner-size report for a registered call-back is applied at once,
        // and its reply comes back native to Java on this same thread.
        BridgeProbe.register("bannerSel", "returnFromBanner");
        NativeBridge.CPPNativeCallHandler(
            "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"90\"}}");
        check("banner height stored", BridgeProbe.storedInt("adData") == 90, BridgeProbe.storedInt("adData"));
        check("banner size marked known", BridgeProbe.storedBool("scaleY"), BridgeProbe.storedBool("scaleY"));
        checkMessages("the report's reply reached Java", NativeBridge.takeReceived(),
                      List.of("{\"calling_method_name\":\"hideAd\"}"));

        // Characters outside the basic plane arrive as one code point, not as a rejected text.
        BridgeProbe.register("bannerSel", "returnFromBanner\uD83C\uDF82");
        NativeBridge.CPPNativeCallHandler(
            "{\"calling_method_name\":\"returnFromBanner\uD83C\uDF82\",\"calling_method_params\":{\"bundleid\":\"120\"}}");
        check("a name with an emoji is matched", BridgeProbe.storedInt("adData") == 120, BridgeProbe.storedInt("adData"));
        // A lone surrogate cannot be UTF-8; it arrives as U+FFFD instead of spoiling the text.
        BridgeProbe.register("bannerSel", "returnFromBanner\uFFFD");
        NativeBridge.CPPNativeCallHandler(
            "{\"calling_method_name\":\"returnFromBanner\uD800\",\"calling_method_params\":{\"bundleid\":\"30\"}}");
        check("a lone surrogate becomes U+FFFD", BridgeProbe.storedInt("adData") == 30, BridgeProbe.storedInt("adData"));
        NativeBridge.takeReceived();

        // Native to Java from a thread the JVM has never seen: attached for the call.
        BridgeProbe.sendFromNativeThread("loadAdMobBanner", "bundleid", "loadADMob");
        BridgeProbe.sendFromNativeThread("savePhoto", "caption", "caf\u00e9");
        checkMessages("sent from a native thread", NativeBridge.takeReceived(), List.of(
            "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}",
            "{\"calling_method_name\":\"savePhoto\",\"calling_method_params\":{\"caption\":\"caf\\u00E9\"}}"));

        // Malformed and unknown texts are dropped without a reply or a crash.
        NativeBridge.CPPNativeCallHandler("{not json");
        NativeBridge.CPPNativeCallHandler("{\"calling_method_name\":\"nobodyListens\"}");
        NativeBridge.CPPNativeCallHandler(null);
        checkMessages("nothing answers malformed or unknown texts", NativeBridge.takeReceived(), List.of());

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
