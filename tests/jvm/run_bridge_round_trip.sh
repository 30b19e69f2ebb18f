#!/usr/bin/env bash
# Compiles the Java stand-in and runs it against the JNI library. Environment (set by ctest):
# JAVAC, JAVA, JAVA_SOURCES, CLASSES_DIR, BRIDGE_LIBRARY, PROBE_LIBRARY, TULIP_SANITIZE, CXX.
set -euo pipefail
rm -rf "$CLASSES_DIR"
mkdir -p "$CLASSES_DIR"
"$JAVAC" -d "$CLASSES_DIR" "$JAVA_SOURCES"/com/brisklumen/TulipMeadowTreat/*.java

if [[ "$TULIP_SANITIZE" == ON ]]; then
    # The sanitizer runtimes must be loaded before anything else in the process, so they are
    # preloaded into the JVM. The JVM uses SIGSEGV itself (null checks, safepoints) and keeps
    # memory that a leak check would misreport.
    LD_PRELOAD="$("$CXX" -print-file-name=libasan.so) $("$CXX" -print-file-name=libubsan.so)"
    export LD_PRELOAD
    export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1"
fi
exec "$JAVA" -Xcheck:jni -cp "$CLASSES_DIR" com.brisklumen.TulipMeadowTreat.BridgeRoundTrip \
    "$BRIDGE_LIBRARY" "$PROBE_LIBRARY"
