// ExtractIcon: the first icon of a file, as a new icon handle the caller destroys.
// Results 0 (a program without icons) and 1 (not a program, library, icon file or
// desktop entry; also a missing or damaged file) are not handles.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "platform/kernel/file_access.h"
#include "platform/kernel/path_resolve.h"
#include "platform/shell/icon_files.h"
#include "platform/shell/icon_handle.h"
#include "platform/shell/icon_theme.h"
#include "platform/shell/pixbuf_loader.h"
#include "platform/shell/shell.h"

namespace shell {
namespace {

constexpr win::HICON kNoIcon = 0;
constexpr win::HICON kNotAProgram = 1;
// Enough of a file's start to tell its kind: a program's signature, an icon directory.
constexpr size_t kHeadBytes = 16;

bool EndsWithNoCase(const std::string& s, const char* tail) {
  size_t n = std::char_traits<char>::length(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = s[s.size() - n + i], b = tail[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// The image library's type for a picture this program does not decode itself; null for
// the others. The library is loaded only for these.
const char* ImageLibraryType(const std::string& path, ByteView bytes) {
  if (EndsWithNoCase(path, ".svg") || EndsWithNoCase(path, ".svgz")) return "svg";
  if (EndsWithNoCase(path, ".xpm") || bytes.StartsWith("/* XPM */", 9)) return "xpm";
  return nullptr;
}

// A picture file named by a desktop entry: PNG or ICO, or SVG or XPM.
std::optional<IconPixels> LoadPictureFile(const std::string& path) {
  const kernel::FileBytes file(path, kernel::kPictureFileLimit);
  if (!file.ok()) return std::nullopt;
  ByteView bytes(file.data(), file.size());
  if (const char* type = ImageLibraryType(path, bytes)) {
    // An SVG is drawn at the size wanted; a pixmap keeps its pixels and is scaled as
    // the other pictures are.
    const bool vector = type[0] == 's';
    std::optional<IconPixels> p = LoadWithPixbuf(bytes, type, vector ? kIconSide : 0);
    if (!p) return std::nullopt;
    return p->width == kIconSide && p->height == kIconSide ? *p : ScaleIcon(*p, kIconSide);
  }
  if (LooksLikeIcoFile(bytes)) {
    IconResult r = ReadIcoFile(bytes);
    if (r.search == IconSearch::Found) return r.pixels;
    return std::nullopt;
  }
  if (auto png = DecodePng(bytes)) return ScaleIcon(*png, kIconSide);
  return std::nullopt;
}

// A desktop entry starts a program; without a usable icon it is a program without one.
win::HICON DesktopEntryIconHandle(ByteView bytes) {
  std::optional<std::string> icon =
      DesktopEntryIcon(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!icon) return kNoIcon;
  std::optional<std::string> file;
  if ((*icon)[0] == '/') {
    file = kernel::ResolvePathNoCase(*icon);
  } else {
    // Older entries name the file, extension and all.
    std::string name = *icon;
    for (const char* ext : {".png", ".svg", ".xpm"})
      if (EndsWithNoCase(name, ext)) name.resize(name.size() - 4);
    file = FindThemeIcon(name);
  }
  if (!file) return kNoIcon;
  std::optional<IconPixels> pixels = LoadPictureFile(*file);
  return pixels ? IconHandleOf(*pixels) : kNoIcon;
}

win::HICON FromSearch(const IconResult& r) {
  switch (r.search) {
    case IconSearch::Found: return IconHandleOf(r.pixels);
    case IconSearch::NoIcon: return kNoIcon;
    case IconSearch::Damaged: return kNotAProgram;
  }
  return kNotAProgram;
}

}  // namespace
}  // namespace shell

namespace win {

// Only the first icon (index 0) is ever asked for; a file holds no icon at another index.
HICON ExtractIcon(HINSTANCE instance, const char* path, UINT index) {
  using namespace shell;
  if (!path || !path[0]) return kNotAProgram;
  std::optional<std::string> found = kernel::ResolvePathNoCase(path);
  if (!found) return kNotAProgram;
  std::optional<kernel::FileFacts> facts = kernel::StatFile(*found);
  if (!facts || !facts->regular) return kNotAProgram;
  // The first bytes tell the kind, so a large program of this system is never read whole.
  const kernel::FileBytes head(*found, kernel::kPictureFileLimit, kHeadBytes);
  if (!head.ok()) return kNotAProgram;
  const ByteView start(head.data(), head.size());
  if (start.StartsWith("\x7f" "ELF", 4)) return kNoIcon;
  const bool windowsProgram = start.StartsWith("MZ", 2);
  const bool desktopEntry = EndsWithNoCase(*found, ".desktop");
  if (windowsProgram || desktopEntry || LooksLikeIcoFile(start)) {
    const kernel::FileBytes file(*found, desktopEntry ? kernel::kTextFileLimit
                                                      : kernel::kPictureFileLimit);
    // A program too large to look into is still a program.
    if (!file.ok()) return windowsProgram || facts->executable ? kNoIcon : kNotAProgram;
    const ByteView bytes(file.data(), file.size());
    if (index != 0) return kNoIcon;
    if (bytes.StartsWith("MZ", 2)) return FromSearch(ReadExecutableIcon(bytes));
    if (LooksLikeIcoFile(bytes)) return FromSearch(ReadIcoFile(bytes));
    if (desktopEntry) return DesktopEntryIconHandle(bytes);
    // Rewritten since its first bytes were read: it is what it now is.
    if (bytes.StartsWith("\x7f" "ELF", 4)) return kNoIcon;
  }
  // Any other file that may be run (a script, a program of another kind) has no icon.
  if (facts->executable) return kNoIcon;
  return kNotAProgram;
}

}  // namespace win
