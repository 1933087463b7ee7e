// Message boxes: a modal box with an icon, a text with "\r" or "\n" line breaks and "\t"
// tabs, and its buttons, sized to the text and centred over the owner (or the screen).
// The standard box and the custom-controls box differ only in their classes and sizes.
#pragma once

#include "platform/win_types.h"

namespace user {

struct MessageBoxLook {
  const char* dialogClass;
  const char* buttonClass;
  int buttonWidth;   // pixels
  int buttonHeight;
};

// Where the parts of a box go, in client pixels, for a text of the given size.
struct MessageBoxLayout {
  int clientWidth = 0, clientHeight = 0;
  win::RECT icon;  // empty without an icon
  win::RECT text;
  win::RECT buttons;  // the row of buttons, each buttonWidth wide with a gap between
  int gap = 0;
};
MessageBoxLayout LayoutMessageBox(int textWidth, int textHeight, bool hasIcon, int buttonCount,
                                  int buttonWidth, int buttonHeight, int avgCharWidth,
                                  int captionWidth);

// The icon a message box shows for its flags, by resource name; null for none.
const char* MessageBoxIconName(win::UINT flags);

int RunMessageBox(win::HWND owner, const char* text, const char* caption, win::UINT flags,
                  const MessageBoxLook& look);

}  // namespace user
