// Network activity: whether any HTTP request or download is still under way (its outcome not yet
// posted to the main queue). The headless runner paces its frames at real time while it is, so
// that frame time never outruns the network and runs with a server repeat as they would on a
// device. Thread-safe. Depends on nothing.
#pragma once

namespace tulip {

bool networkBusy();

}  // namespace tulip
