// Desktop-entry icons through the freedesktop icon theme specification's lookup.
#include "platform/shell/icon_theme.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/host/host.h"
#include "platform/kernel/atomic_file.h"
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

std::string ReadSmallFile(const std::string& path) {
  kernel::FileBytes file(path, kernel::kTextFileLimit);
  return file.ok() ? file.Take() : std::string();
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

// Deeper folders than this in a theme are never listed by an index a person would write.
constexpr int kMaxFolderDepth = 8;

using Stamp = std::optional<kernel::FileIdentity>;

// A file system's clock moves in ticks: a folder changed in the tick it was looked at
// shows the same stamp after the change. A look taken within this long of the last
// change is not trusted and is taken again at the next look-up.
constexpr long long kRacyNs = 1'000'000'000;

long long WallNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool Racy(const Stamp& stamp, long long lookedAtNs) {
  return stamp && stamp->mtimeNs > lookedAtNs - kRacyNs;
}

// The icons of one listed folder of a theme in one base folder: the names without their
// extension, sorted, each with the extensions it has (bit i for kExtensions[i]).
struct IconFolder {
  uint32_t folder = 0;  // index into the theme's folders
  uint32_t base = 0;    // index into the base folders
  std::vector<std::pair<std::string, uint8_t>> icons;
};

// What a theme holds on disk in the base folders: every folder walked (with its stamp, so
// that a change anywhere on the way is seen) and the icons of the listed ones, ordered
// as they are searched: by listed folder, then by base folder.
struct ThemeFiles {
  std::vector<std::pair<std::string, Stamp>> walked;
  std::vector<IconFolder> folders;
  bool racy = false;  // some folder changed just before it was walked
};

// A theme as read from disk, kept while it is unchanged there: its index in each base
// folder (the first readable one counts), what the index says, and its files.
struct CachedTheme {
  std::vector<Stamp> indexes;
  bool racyIndex = false;
  bool exists = false;
  std::vector<ThemeFolder> folders;
  std::vector<std::string> inherits;
  ThemeFiles files;
};

uint64_t indexReads = 0;
uint64_t folderScans = 0;

void AddIcon(IconFolder& folder, std::string_view file) {
  for (uint8_t e = 0; e < std::size(kExtensions); ++e) {
    const std::string_view ext = kExtensions[e];
    if (file.size() <= ext.size() || file.substr(file.size() - ext.size()) != ext) continue;
    folder.icons.emplace_back(std::string(file.substr(0, file.size() - ext.size())),
                              static_cast<uint8_t>(1u << e));
    return;
  }
}

// Walks the theme's tree in one base folder, down only the ways that lead to a listed
// folder, and lists the icons of the listed folders found.
void ScanBase(const std::string& root, uint32_t base,
              const std::unordered_map<std::string, uint32_t>& listed,
              const std::unordered_set<std::string>& ways, ThemeFiles& files) {
  struct Pending {
    std::string relative;
    int depth;
  };
  std::vector<Pending> todo{{"", 0}};
  while (!todo.empty()) {
    Pending at = std::move(todo.back());
    todo.pop_back();
    const std::string path = at.relative.empty() ? root : root + "/" + at.relative;
    files.walked.emplace_back(path, kernel::StatIdentity(path));
    const auto isListed = listed.find(at.relative);
    IconFolder icons;
    if (isListed != listed.end()) {
      icons.folder = isListed->second;
      icons.base = base;
    }
    kernel::ForEachFolderEntry(path, [&](std::string_view name, kernel::EntryKind kind) {
      if (isListed != listed.end() && kind != kernel::EntryKind::Folder) AddIcon(icons, name);
      if (kind == kernel::EntryKind::File || at.depth >= kMaxFolderDepth) return;
      std::string child = at.relative.empty() ? std::string(name)
                                              : at.relative + "/" + std::string(name);
      if (!ways.count(child)) return;
      if (kind == kernel::EntryKind::Other) {
        // A link to a folder, or a file system that does not say what the entry is.
        const auto facts = kernel::StatFile(path + "/" + std::string(name));
        if (!facts || facts->regular) return;
      }
      todo.push_back({std::move(child), at.depth + 1});
    });
    if (isListed != listed.end() && !icons.icons.empty()) {
      std::sort(icons.icons.begin(), icons.icons.end());
      // One entry a name, with every extension it comes in.
      size_t kept = 0;
      for (size_t i = 0; i < icons.icons.size(); ++i) {
        if (kept > 0 && icons.icons[kept - 1].first == icons.icons[i].first) {
          icons.icons[kept - 1].second |= icons.icons[i].second;
        } else {
          if (kept != i) icons.icons[kept] = std::move(icons.icons[i]);
          ++kept;
        }
      }
      icons.icons.resize(kept);
      files.folders.push_back(std::move(icons));
    }
  }
}

ThemeFiles ScanTheme(const std::string& name, const std::vector<ThemeFolder>& folders,
                     const std::vector<std::string>& bases) {
  ++folderScans;
  const long long startNs = WallNowNs();
  std::unordered_map<std::string, uint32_t> listed;
  std::unordered_set<std::string> ways;
  listed.reserve(folders.size());
  for (uint32_t i = 0; i < folders.size(); ++i) {
    const std::string& path = folders[i].path;
    if (!listed.emplace(path, i).second) continue;
    // Every folder on the way to a listed one is walked.
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1))
      ways.insert(path.substr(0, slash));
    ways.insert(path);
  }
  ThemeFiles files;
  for (uint32_t b = 0; b < bases.size(); ++b)
    ScanBase(bases[b] + "/" + name, b, listed, ways, files);
  for (const auto& [path, stamp] : files.walked) files.racy = files.racy || Racy(stamp, startNs);
  std::stable_sort(files.folders.begin(), files.folders.end(),
                   [](const IconFolder& x, const IconFolder& y) {
                     return x.folder != y.folder ? x.folder < y.folder : x.base < y.base;
                   });
  return files;
}

bool Unchanged(const ThemeFiles& files) {
  if (files.racy) return false;
  for (const auto& [path, stamp] : files.walked)
    if (kernel::StatIdentity(path) != stamp) return false;
  return true;
}

// The theme's index in each base folder as it is now.
std::vector<Stamp> IndexStamps(const std::string& name, const std::vector<std::string>& bases) {
  std::vector<Stamp> out;
  out.reserve(bases.size());
  for (const std::string& base : bases)
    out.push_back(kernel::StatIdentity(base + "/" + name + "/index.theme"));
  return out;
}

// A theme's index is the first readable index.theme found for it among the base folders.
CachedTheme LoadTheme(const std::string& name, const std::vector<std::string>& bases,
                      std::vector<Stamp> indexes) {
  CachedTheme t;
  const long long startNs = WallNowNs();
  t.indexes = std::move(indexes);
  for (const Stamp& index : t.indexes) t.racyIndex = t.racyIndex || Racy(index, startNs);
  for (size_t b = 0; b < bases.size() && !t.exists; ++b) {
    if (!t.indexes[b]) continue;
    const std::string index = ReadSmallFile(bases[b] + "/" + name + "/index.theme");
    if (index.empty()) continue;
    ++indexReads;
    t.exists = true;
    t.folders = ParseThemeIndex(index);
    t.inherits = ParseThemeInherits(index);
  }
  // A folder without an index still serves its size folders (hicolor as some have it).
  for (size_t b = 0; b < bases.size() && !t.exists; ++b) {
    if (!kernel::StatFile(bases[b] + "/" + name)) continue;
    t.exists = true;
    for (int s : kUsualSizes)
      t.folders.push_back({std::to_string(s) + "x" + std::to_string(s) + "/apps", s,
                           ThemeFolder::Kind::Threshold});
  }
  t.files = ScanTheme(name, t.folders, bases);
  return t;
}

// Every theme read, by name, for the base folders they were read in.
struct ThemeCache {
  std::mutex mutex;
  std::vector<std::string> bases;
  std::unordered_map<std::string, std::unique_ptr<CachedTheme>> themes;
};

ThemeCache& Cache() {
  static ThemeCache cache;
  return cache;
}

// The theme as it is now: the one kept when its index and its folders are unchanged,
// else read again. Null when there is no such theme.
const CachedTheme* CurrentTheme(ThemeCache& cache, const std::string& name) {
  std::unique_ptr<CachedTheme>& kept = cache.themes[name];
  std::vector<Stamp> indexes = IndexStamps(name, cache.bases);
  const bool indexed =
      std::any_of(indexes.begin(), indexes.end(), [](const Stamp& s) { return s.has_value(); });
  const bool sameIndex = kept && !kept->racyIndex && kept->indexes == indexes;
  if (sameIndex && Unchanged(kept->files)) return kept->exists ? kept.get() : nullptr;
  if (sameIndex && indexed) {
    kept->files = ScanTheme(name, kept->folders, cache.bases);
  } else {
    // A new index, or a theme without one, whose folders come and go with its folder.
    kept = std::make_unique<CachedTheme>(LoadTheme(name, cache.bases, std::move(indexes)));
  }
  return kept->exists ? kept.get() : nullptr;
}

// The user's theme, then every theme it inherits from (depth first, each once), hicolor
// last.
std::vector<std::pair<std::string, const CachedTheme*>> ThemeChain(ThemeCache& cache) {
  std::vector<std::pair<std::string, const CachedTheme*>> chain;
  std::set<std::string> seen;
  auto add = [&](auto&& self, const std::string& name) -> void {
    if (!PlainName(name) || name == "hicolor" || !seen.insert(name).second ||
        chain.size() >= kMaxThemes)
      return;
    const CachedTheme* theme = CurrentTheme(cache, name);
    if (!theme) return;
    chain.emplace_back(name, theme);
    for (const std::string& parent : theme->inherits) self(self, parent);
  };
  add(add, UserIconTheme());
  if (const CachedTheme* hicolor = CurrentTheme(cache, "hicolor"))
    chain.emplace_back("hicolor", hicolor);
  return chain;
}

std::optional<std::string> LookupInTheme(const std::string& name, const std::string& theme,
                                         const CachedTheme& t,
                                         const std::vector<std::string>& bases) {
  std::optional<std::string> closest;
  int closestDistance = INT_MAX, closestSize = 0;
  for (const IconFolder& found : t.files.folders) {
    const auto icon = std::lower_bound(
        found.icons.begin(), found.icons.end(), name,
        [](const std::pair<std::string, uint8_t>& e, const std::string& n) { return e.first < n; });
    if (icon == found.icons.end() || icon->first != name) continue;
    const ThemeFolder& folder = t.folders[found.folder];
    const bool matches = FolderMatchesSize(folder, kWanted);
    const int distance = FolderSizeDistance(folder, kWanted);
    const int size = folder.size * folder.scale;
    // Only a better folder is worth looking into: an exact one, or a nearer one.
    if (!matches && closest &&
        (distance > closestDistance || (distance == closestDistance && size <= closestSize)))
      continue;
    for (uint8_t e = 0; e < std::size(kExtensions); ++e) {
      if ((icon->second & (1u << e)) == 0) continue;
      const std::string file =
          bases[found.base] + "/" + theme + "/" + folder.path + "/" + name + kExtensions[e];
      // The listing says a name is there; a link may still lead nowhere.
      if (!IsFile(file)) continue;
      if (matches) return file;
      if (!closest || distance < closestDistance ||
          (distance == closestDistance && size > closestSize)) {
        closest = file;
        closestDistance = distance;
        closestSize = size;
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
  // The first declaration of each folder that gives a size.
  std::unordered_map<std::string_view, size_t> sized;
  sized.reserve(declared.size());
  for (size_t i = 0; i < declared.size(); ++i)
    if (declared[i].size > 0) sized.emplace(declared[i].path, i);
  std::vector<ThemeFolder> out;
  std::unordered_set<std::string_view> taken;
  taken.reserve(listed.size());
  for (const std::string& dir : listed) {
    if (!taken.insert(dir).second) continue;
    const auto f = sized.find(dir);
    if (f == sized.end()) continue;
    ThemeFolder folder = declared[f->second];
    if (folder.minSize <= 0) folder.minSize = folder.size;
    if (folder.maxSize <= 0) folder.maxSize = folder.size;
    out.push_back(std::move(folder));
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
  if (!PlainName(name)) return std::nullopt;
  ThemeCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::vector<std::string> bases = IconBaseFolders();
  if (bases != cache.bases) {
    cache.themes.clear();
    cache.bases = std::move(bases);
  }
  for (const auto& [theme, t] : ThemeChain(cache)) {
    if (std::optional<std::string> file = LookupInTheme(name, theme, *t, cache.bases)) return file;
  }
  std::vector<std::string> plain = cache.bases;
  plain.push_back("/usr/share/pixmaps");
  for (const std::string& folder : plain) {
    for (const char* ext : kExtensions) {
      if (std::string file = folder + "/" + name + ext; IsFile(file)) return file;
    }
  }
  return std::nullopt;
}

ThemeCacheCounts ThemeCacheCountsForTests() {
  std::lock_guard<std::mutex> lock(Cache().mutex);
  return {indexReads, folderScans};
}

}  // namespace shell
