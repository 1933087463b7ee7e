// Where a new top-level window may go: a remembered position whose caption lies on no
// monitor (its monitor was unplugged, the file was edited by hand) would leave a window
// nobody can reach.
#pragma once

#include <vector>

#include "platform/host/host.h"
#include "platform/win_types.h"

namespace user {

// The top-left corner for a window with this outer rectangle. While some of its caption
// band (the top captionHeight rows) lies on a monitor it stays where it is; otherwise it
// moves the least distance that shows it whole on the nearest monitor, and where it is
// wider or taller than that monitor, its left or top edge is the monitor's, so that the
// system box and the caption stay reachable.
win::POINT KeepOnMonitors(const win::RECT& window, int captionHeight,
                          const std::vector<host::Monitor>& monitors);

}  // namespace user
