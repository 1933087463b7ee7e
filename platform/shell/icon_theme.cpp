// Desktop-entry icons through the freedesktop icon theme specification's lookup.
#include "platform/shell/icon_theme.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "platform/host/host.h"
#include "platform/kernel/file_access.h"

namespace shell {
namespace {

constexpr int kWanted = 32;
// Order of preference within one folder: a PNG is taken before an SVG or XPM of the same name.
constexpr const char* kExtensions[] = {".png", ".svg", ".xpm"};
// Deeper inheritance than this is a loop the names did not show.
constexpr int kMaxThemes = 32;

// Returns a view into the same text, with nothing copied. Dropping a trailing carriage return lets
// files with CRLF line ends parse too.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Calls visit(group, key, value) for every key line of a desktop-style file.
template <typename Visit>
void ForEachKey(std::string_view text, Visit visit) {
  // Stays empty until the first header, so keys above it are passed with an empty group. The views
  // handed to visit point into `text` and must be copied to outlive it.
  std::string_view group;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    visit(group, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
}

std::vector<std::string> CommaList(std::string_view value) {
  std::vector<std::string> out;
  while (!value.empty()) {
    size_t comma = value.find(',');
    std::string_view item = Trim(value.substr(0, comma));
    if (!item.empty()) out.emplace_back(item);
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  return out;
}

// Reads the leading number only, so 48px gives 48; text without a number and anything beyond half
// the int range give 0. The half leaves room to add two results, such as a size and a threshold.
int Number(std::string_view value) {
  const std::string text(value);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || n < INT_MIN / 2 || n > INT_MAX / 2) return 0;
  return static_cast<int>(n);
}

// A theme or icon name is one plain file name: no folders, no way out of the tree.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool IsFile(const std::string& path) {
  auto facts = kernel::StatFile(path);
  return facts && facts->regular;
}

// A file that cannot be mapped and an empty one both give an empty string, which callers take as
// nothing there.
std::string ReadSmallFile(const std::string& path) {
  kernel::MappedFile file(path);
  if (!file.ok() || file.size() == 0) return {};
  return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

// Where themes live, in the order they are searched.
std::vector<std::string> IconBaseFolders() {
  // The .icons folder under HOME comes first, so the user's own files win over those in the data
  // folders. A HOME that is not an absolute path is ignored.
  std::vector<std::string> out;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    out.push_back(std::string(home) + "/.icons");
  for (const std::string& data : kernel::DataDirectories()) out.push_back(data + "/icons");
  return out;
}

// Sizes tried in a theme that has no index.theme.
constexpr int kUsualSizes[] = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};

struct Theme {
  std::vector<ThemeFolder> folders;
  std::vector<std::string> inherits;
};

// A theme's index is the first index.theme found for it among the base folders.
std::optional<Theme> LoadTheme(const std::string& name, const std::vector<std::string>& bases) {
  // Only the index comes from a single base folder; LookupInTheme still looks for the icon files
  // in every base.
  for (const std::string& base : bases) {
    const std::string index = ReadSmallFile(base + "/" + name + "/index.theme");
    if (!index.empty()) return Theme{ParseThemeIndex(index), ParseThemeInherits(index)};
  }
  // A folder without an index still serves its size folders (hicolor as some have it).
  for (const std::string& base : bases) {
    if (!kernel::StatFile(base + "/" + name)) continue;
    Theme t;
    for (int s : kUsualSizes)
      t.folders.push_back({std::to_string(s) + "x" + std::to_string(s) + "/apps", s,
                           ThemeFolder::Kind::Threshold});
    return t;
  }
  return std::nullopt;
}

// The user's theme, then every theme it inherits from (depth first, each once), hicolor
// last.
std::vector<std::pair<std::string, Theme>> ThemeChain(const std::vector<std::string>& bases) {
  std::vector<std::pair<std::string, Theme>> chain;
  std::set<std::string> seen;
  auto add = [&](auto&& self, const std::string& name) -> void {
    // The name enters `seen` before its parents are followed, so A inheriting B inheriting A ends
    // at the second A. An empty name, when the user has no theme, stops at PlainName, and hicolor
    // is held back for the end.
    if (!PlainName(name) || name == "hicolor" || !seen.insert(name).second ||
        chain.size() >= kMaxThemes)
      return;
    std::optional<Theme> theme = LoadTheme(name, bases);
    if (!theme) return;
    // Copied because the theme is moved into the chain next, and the recursion may grow the chain
    // and move its elements.
    const std::vector<std::string> parents = theme->inherits;
    chain.emplace_back(name, std::move(*theme));
    for (const std::string& parent : parents) self(self, parent);
  };
  add(add, UserIconTheme());
  if (std::optional<Theme> hicolor = LoadTheme("hicolor", bases))
    chain.emplace_back("hicolor", std::move(*hicolor));
  return chain;
}

std::optional<std::string> LookupInTheme(const std::string& name, const std::string& theme,
                                         const Theme& t, const std::vector<std::string>& bases) {
  // The best inexact file so far. An exact folder returns as soon as it has the file, whatever was
  // remembered before.
  std::optional<std::string> closest;
  int closestDistance = INT_MAX, closestSize = 0;
  for (const ThemeFolder& folder : t.folders) {
    const bool matches = FolderMatchesSize(folder, kWanted);
    const int distance = FolderSizeDistance(folder, kWanted);
    const int size = folder.size * folder.scale;
    // Only a better folder is worth looking into: an exact one, or a nearer one.
    if (!matches && closest &&
        (distance > closestDistance || (distance == closestDistance && size <= closestSize)))
      continue;
    for (const std::string& base : bases) {
      for (const char* ext : kExtensions) {
        const std::string file = base + "/" + theme + "/" + folder.path + "/" + name + ext;
        if (!IsFile(file)) continue;
        if (matches) return file;
        // Without a 32 folder, sizes 24 and 48 are 8 and 16 away, so 24 wins; 16 and 48 are both
        // 16 away, so 48 does.
        if (!closest || distance < closestDistance ||
            (distance == closestDistance && size > closestSize)) {
          closest = file;
          closestDistance = distance;
          closestSize = size;
        }
      }
    }
  }
  return closest;
}

}  // namespace

std::optional<std::string> DesktopEntryIcon(std::string_view text) {
  std::optional<std::string> icon;
  ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
    // The first non-empty Icon in the group counts; later ones are ignored. A key such as Icon[de]
    // is a different key and does not match.
    if (!icon && group == "Desktop Entry" && key == "Icon" && !value.empty())
      icon = std::string(value);
  });
  return icon;
}

// Gathers the listed names and the declared groups in one pass and joins them after it, so the
// list may stand before or after the groups. The result follows the order of the list.
std::vector<ThemeFolder> ParseThemeIndex(std::string_view text) {
  std::vector<std::string> listed;
  std::vector<ThemeFolder> declared;
  ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
    if (group == "Icon Theme") {
      if (key == "Directories" || key == "ScaledDirectories") {
        for (std::string& dir : CommaList(value)) listed.push_back(std::move(dir));
      }
      return;
    }
    if (declared.empty() || declared.back().path != group) declared.push_back({std::string(group)});
    ThemeFolder& f = declared.back();
    if (key == "Size") {
      f.size = Number(value);
    } else if (key == "Scale") {
      f.scale = std::max(1, Number(value));
    } else if (key == "Type") {
      if (value == "Fixed") f.kind = ThemeFolder::Kind::Fixed;
      else if (value == "Scalable") f.kind = ThemeFolder::Kind::Scalable;
      else f.kind = ThemeFolder::Kind::Threshold;
    } else if (key == "MinSize") {
      f.minSize = Number(value);
    } else if (key == "MaxSize") {
      f.maxSize = Number(value);
    } else if (key == "Threshold") {
      f.threshold = Number(value);
    }
  });
  std::vector<ThemeFolder> out;
  std::set<std::string> taken;
  for (const std::string& dir : listed) {
    if (!taken.insert(dir).second) continue;
    for (const ThemeFolder& f : declared) {
      if (f.path != dir || f.size <= 0) continue;
      ThemeFolder folder = f;
      // A missing limit falls back to the nominal size, so a scalable folder of Size 48 without
      // limits spans 48 to 48.
      if (folder.minSize <= 0) folder.minSize = folder.size;
      if (folder.maxSize <= 0) folder.maxSize = folder.size;
      out.push_back(std::move(folder));
      break;
    }
  }
  return out;
}

std::vector<std::string> ParseThemeInherits(std::string_view text) {
  std::vector<std::string> out;
  ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
    if (group == "Icon Theme" && key == "Inherits" && out.empty()) out = CommaList(value);
  });
  return out;
}

std::string ParseGtkIconTheme(std::string_view text) {
  std::string out;
  ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
    // An earlier value is overwritten, so the last setting in the file wins.
    if (group == "Settings" && key == "gtk-icon-theme-name") out = std::string(value);
  });
  if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
  return out;
}

// With threshold 2, a Threshold folder of size 32 serves 30 to 34, and one of size 24 serves 22 to
// 26.
bool FolderMatchesSize(const ThemeFolder& f, int size) {
  if (f.scale != 1) return false;  // drawn for a denser screen than ours
  switch (f.kind) {
    case ThemeFolder::Kind::Fixed: return f.size == size;
    case ThemeFolder::Kind::Scalable:
      return (f.minSize > 0 ? f.minSize : f.size) <= size &&
             size <= (f.maxSize > 0 ? f.maxSize : f.size);
    case ThemeFolder::Kind::Threshold:
      return f.size - f.threshold <= size && size <= f.size + f.threshold;
  }
  return false;
}

// Unlike FolderMatchesSize this takes scale into account: a Fixed folder of size 16 at scale 2 is
// 0 away from 32, yet no match. LookupInTheme can thus remember it but go on looking for an exact
// one.
int FolderSizeDistance(const ThemeFolder& f, int size) {
  const int scale = f.scale;
  const int minSize = f.minSize > 0 ? f.minSize : f.size;
  const int maxSize = f.maxSize > 0 ? f.maxSize : f.size;
  switch (f.kind) {
    case ThemeFolder::Kind::Fixed: return std::abs(f.size * scale - size);
    case ThemeFolder::Kind::Scalable:
      if (size < minSize * scale) return minSize * scale - size;
      if (size > maxSize * scale) return size - maxSize * scale;
      return 0;
    case ThemeFolder::Kind::Threshold:
      // Inside the threshold the distance is 0. Size 48 with threshold 2 and no MinSize starts at
      // 46, so 32 is 48 - 32 = 16 away.
      if (size < (f.size - f.threshold) * scale) return minSize * scale - size;
      if (size > (f.size + f.threshold) * scale) return size - maxSize * scale;
      return 0;
  }
  return INT_MAX;
}

std::string UserIconTheme() {
  std::string theme = host::Current().DesktopSetting("Net/IconThemeName");
  if (!theme.empty()) return theme;
  std::string config;
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME; with neither usable, only the
  // system-wide file is read.
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && c[0] == '/') {
    config = c;
  } else if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    config = std::string(h) + "/.config";
  }
  std::vector<std::string> files;
  if (!config.empty()) {
    files.push_back(config + "/gtk-3.0/settings.ini");
    files.push_back(config + "/gtk-4.0/settings.ini");
  }
  files.push_back("/etc/xdg/gtk-3.0/settings.ini");
  for (const std::string& file : files) {
    theme = ParseGtkIconTheme(ReadSmallFile(file));
    if (!theme.empty()) return theme;
  }
  return {};
}

std::optional<std::string> FindThemeIcon(const std::string& name) {
  // A name with a slash, such as an absolute path, finds nothing here.
  if (!PlainName(name)) return std::nullopt;
  const std::vector<std::string> bases = IconBaseFolders();
  // Themes are tried strictly in turn: a file at the nearest size in an earlier theme wins over an
  // exact one in a later theme.
  for (const auto& [theme, t] : ThemeChain(bases)) {
    if (std::optional<std::string> file = LookupInTheme(name, theme, t, bases)) return file;
  }
  std::vector<std::string> plain = bases;
  plain.push_back("/usr/share/pixmaps");
  // Size plays no part in these folders: the first file found is taken, in order of folder and
  // then extension.
  for (const std::string& folder : plain) {
    for (const char* ext : kExtensions) {
      if (std::string file = folder + "/" + name + ext; IsFile(file)) return file;
    }
  }
  return std::nullopt;
}

}  // namespace shell
