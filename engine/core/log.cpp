/*
 * Formats each message once, then sends the same text to standard error and the trace, each behind
 * its own switch.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/trace.h"

namespace tulip {

namespace {
bool toStderr = true;
}

void setLogToStderr(bool enabled) { toStderr = enabled; }

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters; a negative result means formatting failed, and the
    // raw format string is logged.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text = n < 0 ? std::string(format) : std::string(buffer);
    if (toStderr) std::fprintf(stderr, "[tulip] %s\n", text.c_str());
    if (trace::enabled()) trace::Event("log").str("text", text).emit();
}

}  // namespace tulip
