// Icons of desktop entries: the entry's Icon key, and the lookup of an icon name as the
// freedesktop icon theme rules have it: the user's theme, the themes it inherits from,
// hicolor, then the plain icon folders and pixmaps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The Icon value of the [Desktop Entry] group, blanks trimmed; nothing when absent.
std::optional<std::string> DesktopEntryIcon(std::string_view text);

// One folder of a theme as its index.theme declares it.
struct ThemeFolder {
  enum class Kind { Fixed, Scalable, Threshold };
  std::string path;  // relative to the theme, e.g. "32x32/apps"
  int size = 0;
  Kind kind = Kind::Threshold;
  int minSize = 0, maxSize = 0, threshold = 2;
  int scale = 1;
};
// The folders listed in Directories (and ScaledDirectories) that give a Size, in order.
std::vector<ThemeFolder> ParseThemeIndex(std::string_view text);
// The themes an index.theme inherits from, in order.
std::vector<std::string> ParseThemeInherits(std::string_view text);
// gtk-icon-theme-name of a GTK settings.ini's [Settings] group; empty when not set.
std::string ParseGtkIconTheme(std::string_view text);

// Whether icons of the folder are drawn at `size` as they are, and how far off they are.
bool FolderMatchesSize(const ThemeFolder& folder, int size);
int FolderSizeDistance(const ThemeFolder& folder, int size);

// The user's icon theme: the desktop's Net/IconThemeName, else GTK's settings.ini; empty
// when neither names one.
std::string UserIconTheme();

// The file for an icon name at the size nearest 32: in the user's theme, the themes it
// inherits from and hicolor (an exact size first, else the nearest, larger on a tie),
// then the plain icon folders and /usr/share/pixmaps; PNG, SVG and XPM files. Themes
// are looked for in ~/.icons and the icons folder of every XDG data folder. Nothing when
// no file has the name.
// Each theme's index is read once and its folders listed once, and both are kept while
// they stay as they were: a look-up checks the index files and every folder on the way
// to the listed ones, and reads again only what changed.
std::optional<std::string> FindThemeIcon(const std::string& name);

// How often the look-ups have read a theme's index and listed a theme's folders.
struct ThemeCacheCounts {
  uint64_t indexReads = 0;
  uint64_t folderScans = 0;
};
ThemeCacheCounts ThemeCacheCountsForTests();

}  // namespace shell
