// What the desktop tells its programs through the X server: the X resources it set (xrdb,
// the root window's RESOURCE_MANAGER), and the settings of its XSETTINGS manager.
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <string_view>

namespace host {

// The value that a resource database's text (lines "pattern: value") gives a full name
// such as "Xft.dpi", matched as a toolkit matches it (its class the name itself): "." binds
// the next part tightly, "*" any number of parts, "?" any one part; the most specific line
// wins, the first among equals. Empty when no line matches.
std::string ResourceValue(std::string_view database, std::string_view name);

// A string setting of the XSETTINGS manager of a screen; empty when no manager runs or it
// has no such setting.
std::string DesktopSettingOf(xcb_connection_t* c, int screen, const std::string& name);

}  // namespace host
