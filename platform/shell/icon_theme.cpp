// Desktop-entry icons through the freedesktop icon theme specification's layout.
#include "platform/shell/icon_theme.h"

#include <cstdlib>

#include "platform/kernel/file_access.h"

namespace shell {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Calls visit(group, key, value) for every key line of a desktop-style file.
template <typename Visit>
void ForEachKey(std::string_view text, Visit visit) {
  std::string_view group;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    visit(group, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
}

bool IsFile(const std::string& path) {
  auto facts = kernel::StatFile(path);
  return facts && facts->regular;
}

// Sizes tried in a theme that has no index.theme.
constexpr int kUsualSizes[] = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};

std::vector<ThemeFolder> ThemeFolders(const std::string& theme) {
  kernel::MappedFile index(theme + "/index.theme");
  if (index.ok() && index.size() > 0) {
    return ParseThemeIndex(
        std::string_view(reinterpret_cast<const char*>(index.data()), index.size()));
  }
  std::vector<ThemeFolder> out;
  for (int s : kUsualSizes) out.push_back({std::to_string(s) + "x" + std::to_string(s) + "/apps", s});
  return out;
}

}  // namespace

std::optional<std::string> DesktopEntryIcon(std::string_view text) {
  std::optional<std::string> icon;
  ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
    if (!icon && group == "Desktop Entry" && key == "Icon" && !value.empty())
      icon = std::string(value);
  });
  return icon;
}

std::vector<ThemeFolder> ParseThemeIndex(std::string_view text) {
  std::vector<std::string> listed;
  std::vector<ThemeFolder> sized;
  ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
    if (group == "Icon Theme" && key == "Directories") {
      while (!value.empty()) {
        size_t comma = value.find(',');
        std::string_view dir = Trim(value.substr(0, comma));
        if (!dir.empty()) listed.emplace_back(dir);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
      }
    } else if (key == "Size") {
      int size = std::atoi(std::string(value).c_str());
      if (size > 0) sized.push_back({std::string(group), size});
    }
  });
  std::vector<ThemeFolder> out;
  for (const std::string& dir : listed) {
    for (const ThemeFolder& f : sized) {
      if (f.path == dir) {
        out.push_back(f);
        break;
      }
    }
  }
  return out;
}

std::optional<std::string> FindThemeIcon(const std::string& name) {
  // A name is a plain file name: no folders, no way out of the theme.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return std::nullopt;
  std::optional<std::string> best;
  int bestSize = 0;
  auto better = [](int size, int than) {
    int d = std::abs(size - 32), dThan = std::abs(than - 32);
    return d < dThan || (d == dThan && size > than);
  };
  std::vector<std::string> dataDirs = kernel::DataDirectories();
  for (const std::string& data : dataDirs) {
    std::string theme = data + "/icons/hicolor";
    if (!kernel::StatFile(theme)) continue;
    for (const ThemeFolder& f : ThemeFolders(theme)) {
      if (best && !better(f.size, bestSize)) continue;
      std::string file = theme + "/" + f.path + "/" + name + ".png";
      if (IsFile(file)) {
        best = file;
        bestSize = f.size;
      }
    }
  }
  if (best) return best;
  for (const std::string& data : dataDirs) {
    if (std::string file = data + "/icons/" + name + ".png"; IsFile(file)) return file;
  }
  if (std::string file = "/usr/share/pixmaps/" + name + ".png"; IsFile(file)) return file;
  return std::nullopt;
}

}  // namespace shell
