// Finding the first icon in the files ExtractIcon understands: icon files (.ico) and
// Windows programs and libraries in either executable format (NE, PE). Each returns the
// chosen picture scaled to 32 x 32.
#pragma once

#include <functional>
#include <optional>

#include "platform/shell/byte_view.h"
#include "platform/shell/icon_decode.h"

namespace shell {

enum class IconSearch { Found, NoIcon, Damaged };

struct IconResult {
  IconSearch search = IconSearch::NoIcon;
  IconPixels pixels;  // 32 x 32 when found
};

constexpr int kIconSide = 32;

// An icon file starts with reserved 0, type 1 and at least one entry.
bool LooksLikeIcoFile(ByteView file);
IconResult ReadIcoFile(ByteView file);

// A file starting with "MZ": a Windows program when its new header is NE or PE; a DOS
// program (no icons) otherwise.
IconResult ReadExecutableIcon(ByteView file);

// Shared by both executable formats: the group directory of icon sizes, with a way to
// fetch the data of the icon resource with a given number.
IconResult ReadIconGroup(ByteView group, const std::function<ByteView(int id)>& iconData);

}  // namespace shell
