// Fonts of menus, dialogs and message boxes, made from a face and a point size.
#pragma once

#include "platform/win_types.h"

namespace user {

// A font of the given face and size in points (on the screen's vertical resolution).
win::HFONT CreatePointFont(const char* face, int points, bool bold);

// The look of Windows 3.1's system font: "Helv" 8 points bold. Menus, message boxes and
// dialogs without a font of their own use it. The caller deletes it.
win::HFONT CreateSystemUiFont();

// Metrics of a font on the screen: average character width and cell height. A zero
// font measures the DC's default.
struct FontSize {
  int avgWidth = 0;
  int height = 0;
};
FontSize MeasureFont(win::HFONT font);

}  // namespace user
