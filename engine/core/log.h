// Log: diagnostic lines to standard error with the prefix "[tulip] ", and into the trace.
// Depends on trace.h. Never shown to the player.
#pragma once

namespace tulip {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests silence standard error output; the trace still receives every line.
void setLogToStderr(bool enabled);

}  // namespace tulip
