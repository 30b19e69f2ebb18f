// Messages from the screen bases to the host side (banner and interstitial requests), written as
// the host expects them: one compact JSON object with "calling_method_name" and, when there are
// parameters, "calling_method_params" (a dictionary of strings).
// Depends on the engine's host hook and Jansson.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hostMessages {

using Params = std::vector<std::pair<std::string, std::string>>;

void send(const std::string& name);
void send(const std::string& name, const Params& params);

}  // namespace hostMessages
