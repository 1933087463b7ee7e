// System colours (the Windows 3.1 default scheme) and system metrics.
#include <array>

#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// COLOR_BTNHIGHLIGHT is the highest index held, so the size is one more than it.
constexpr int kColors = win::COLOR_BTNHIGHLIGHT + 1;

// An entry's position is its COLOR_ index, so the order must follow the constants. A missing entry
// would still compile: the later ones would shift down and the last would become 0, black.
constexpr std::array<win::COLORREF, kColors> kDefaults = {
    win::RGB(192, 192, 192),  // COLOR_SCROLLBAR
    win::RGB(0, 128, 128),    // COLOR_BACKGROUND (the desktop)
    win::RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    win::RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    win::RGB(255, 255, 255),  // COLOR_MENU
    win::RGB(255, 255, 255),  // COLOR_WINDOW
    win::RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    win::RGB(0, 0, 0),        // COLOR_MENUTEXT
    win::RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    win::RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    win::RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    win::RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    win::RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    win::RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    win::RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    win::RGB(192, 192, 192),  // COLOR_BTNFACE
    win::RGB(128, 128, 128),  // COLOR_BTNSHADOW
    win::RGB(128, 128, 128),  // COLOR_GRAYTEXT
    win::RGB(0, 0, 0),        // COLOR_BTNTEXT
    win::RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    win::RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

}  // namespace

}  // namespace user

namespace win {

COLORREF GetSysColor(int index) {
  // Checked while index is still signed, since the cast below would turn -1 into a huge subscript.
  // The 0 returned is also plain black, so a caller cannot tell a bad index from an entry such as
  // COLOR_WINDOWTEXT.
  if (index < 0 || index >= user::kColors) return 0;
  return user::kDefaults[static_cast<size_t>(index)];
}

int GetSystemMetrics(int index) {
  switch (index) {
    // The screen size is asked of the host on each call; the other metrics are fixed pixel counts.
    case SM_CXSCREEN: return host::Current().ScreenWidth();
    case SM_CYSCREEN: return host::Current().ScreenHeight();
    // Also the width of the strip that VScrollBarRect describes beside the client area.
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 4;
    case SM_CYDLGFRAME: return 4;
    case SM_CYVTHUMB: return 17;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    // An index not listed gives 0, the same as a metric of no size.
    default: return 0;
  }
}

}  // namespace win
