// Sanitizer defaults for the test executables (a sanitizer reads these before main). Tests that
// draw load GL drivers whose allocations LeakSanitizer cannot attribute once their modules are
// unloaded, so those executables run without leak detection.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
#if TULIP_TEST_DRAWS
    return "detect_leaks=0:abort_on_error=1";
#else
    return "detect_leaks=1:abort_on_error=1";
#endif
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() { return "halt_on_error=1"; }
#endif
