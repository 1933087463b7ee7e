// The small folder pictures of the Open dialog's folder tree, drawn as Windows 3.1
// drew them: a closed folder, and an open one for the folders on the way to the
// current one.
#pragma once

#include "platform/win_types.h"

namespace shell {

constexpr int kFolderIconWidth = 16;
constexpr int kFolderIconHeight = 11;

// Draws at (x, y), the top-left corner of the picture.
void DrawFolderIcon(win::HDC hdc, int x, int y, bool open);

}  // namespace shell
