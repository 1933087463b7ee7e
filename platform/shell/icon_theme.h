// Icons of desktop entries: the entry's Icon key, and the lookup of an icon name in the
// freedesktop icon theme (hicolor) and the legacy pixmaps folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The Icon value of the [Desktop Entry] group, blanks trimmed; nothing when absent.
std::optional<std::string> DesktopEntryIcon(std::string_view text);

// The sizes an icon theme's index.theme declares: folder and nominal size.
struct ThemeFolder {
  std::string path;  // relative to the theme, e.g. "32x32/apps"
  int size = 0;
};
std::vector<ThemeFolder> ParseThemeIndex(std::string_view text);

// The PNG file for an icon name: among the data folders' icons/hicolor themes, the size
// nearest 32 (larger first on a tie, earlier folder first), else icons/NAME.png, else
// /usr/share/pixmaps/NAME.png. Nothing when none exists.
std::optional<std::string> FindThemeIcon(const std::string& name);

}  // namespace shell
