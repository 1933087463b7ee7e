// ExtractIcon on Windows: the shell reads the file's first icon (ExtractIconEx for
// programs, libraries and icon files, SHGetFileInfo for shortcuts, which show their
// target's), and its pixels become an icon of the personality. 0 is a program without an
// icon, 1 anything that is no program (also a missing file), as in Windows 3.1.
#include <string>
#include <vector>

#include "platform/kernel/file_access.h"
#include "platform/shell/icon_files.h"
#include "platform/shell/icon_handle.h"
#include "platform/shell/shell.h"
#include "platform/kernel/win32_api.h"

namespace shell {
namespace {

constexpr win::HICON kNoIcon = 0;
constexpr win::HICON kNotAProgram = 1;

std::string LowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

// The system's icon at 32 x 32: its colour, and the mask where it has no alpha.
std::optional<IconPixels> PixelsOf(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return std::nullopt;
  const int side = kIconSide;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = side;
  bmi.bmiHeader.biHeight = -side;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> colour(static_cast<size_t>(side) * side, 0);
  std::vector<uint32_t> mask(static_cast<size_t>(side) * side, 0);
  // Drawn into our own DIB at our size, so any icon size and format comes out the same.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = target != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(dc, target);
    std::fill_n(static_cast<uint32_t*>(bits), colour.size(), 0u);
    DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_IMAGE);
    std::copy_n(static_cast<uint32_t*>(bits), colour.size(), colour.begin());
    std::fill_n(static_cast<uint32_t*>(bits), mask.size(), 0u);
    DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_MASK);
    std::copy_n(static_cast<uint32_t*>(bits), mask.size(), mask.begin());
    SelectObject(dc, old);
    DeleteObject(target);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (!ok) return std::nullopt;
  bool anyAlpha = false;
  for (uint32_t p : colour) anyAlpha = anyAlpha || (p >> 24) != 0;
  IconPixels out;
  out.width = out.height = side;
  out.rgb.resize(colour.size());
  out.mask.resize(colour.size());
  for (size_t i = 0; i < colour.size(); ++i) {
    // A picture with alpha says where it shows by its alpha; an older one by its mask.
    const bool clear = anyAlpha ? (colour[i] >> 24) < 128 : (mask[i] & 0xFFFFFF) != 0;
    out.mask[i] = clear;
    out.rgb[i] = anyAlpha && clear ? 0 : colour[i] & 0xFFFFFF;
  }
  return out;
}

win::HICON Converted(HICON icon) {
  std::optional<IconPixels> pixels = PixelsOf(icon);
  DestroyIcon(icon);
  return pixels ? IconHandleOf(*pixels) : kNoIcon;
}

}  // namespace
}  // namespace shell

namespace win {

// Only the first icon (index 0) is ever asked for; a file holds no icon at another index.
HICON ExtractIcon(HINSTANCE instance, const char* path, UINT index) {
  using namespace shell;
  if (!path || !path[0]) return kNotAProgram;
  std::optional<kernel::FileFacts> facts = kernel::StatFile(path);
  if (!facts || !facts->regular) return kNotAProgram;
  const std::string ext = LowerExtension(path);
  if (ext == ".exe" || ext == ".dll" || ext == ".ico" || ext == ".icl" || ext == ".cpl" ||
      ext == ".scr") {
    ::HICON large = nullptr;
    const UINT found = ExtractIconExA(path, static_cast<int>(index), &large, nullptr, 1);
    if (found == 0 || found == UINT_MAX || !large) return ext == ".ico" ? kNotAProgram : kNoIcon;
    return Converted(large);
  }
  if (ext == ".lnk" || ext == ".pif" || ext == ".url") {
    if (index != 0) return kNoIcon;
    SHFILEINFOA info{};
    if (!SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON) || !info.hIcon)
      return kNoIcon;
    return Converted(info.hIcon);
  }
  // A batch file runs but has no icon of its own.
  if (facts->executable) return kNoIcon;
  return kNotAProgram;
}

}  // namespace win
