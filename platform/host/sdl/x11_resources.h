// The X resources the desktop set (xrdb), as a toolkit reads them at start-up.
#pragma once

#include <string>

namespace host {

// The value of a resource such as "Xft.dpi" on an open display (an Xlib Display), or on the
// display of DISPLAY when null; empty when the display or the resource is missing.
std::string X11Resource(void* display, const char* name);

// A string setting of the XSETTINGS manager of the default screen; empty when no manager
// runs or it has no such setting.
std::string X11DesktopSetting(const std::string& name);

}  // namespace host
