// The host of the real desktop this build runs on: X11 through XCB on Linux, the Win32 API on
// Windows. The loader opens it; nothing else knows which one it is.
#pragma once

#include <memory>
#include <string>

#include "platform/host/host.h"

namespace host {

// Opens the display, showing each pixel as scale x scale display pixels (0: as the
// desktop asks); on failure returns null and says why in *error.
std::unique_ptr<Host> OpenDesktopHost(int scale, std::string* error);

// What the program needs to show itself, for the message when there is none.
extern const char* const kDesktopNeeded;

}  // namespace host
