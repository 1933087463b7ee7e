// The XSETTINGS a desktop publishes (the settings manager's _XSETTINGS_SETTINGS property):
// its string settings, such as the icon theme under "Net/IconThemeName".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace host {

// The string settings of the property's bytes, by name. Integer and colour settings are
// skipped; damaged or cut data gives the settings read before the damage.
std::map<std::string, std::string> ParseXSettings(std::string_view bytes);

}  // namespace host
