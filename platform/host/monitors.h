// The display's monitors as our screen sees them: the primary monitor's corner is our
// (0, 0), as Windows has it, and everything is counted in our (possibly scaled) pixels.
#pragma once

#include <vector>

#include "platform/host/host.h"
#include "platform/host/host_scale.h"

namespace host {

// The map for monitors listed in display pixels, the primary first.
ScreenMap MapFor(const std::vector<Monitor>& display, int scale);
// The same monitors on our screen.
std::vector<Monitor> OnOurScreen(const std::vector<Monitor>& display, const ScreenMap& map);

}  // namespace host
