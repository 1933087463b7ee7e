// Types, handles and constants of the Windows 3.1 personality, in their Win16 shapes:
// handles are 16-bit with 0 meaning none, coordinates and counts are signed 16-bit,
// wParam is 16-bit and lParam 32-bit with x in the low word and y in the high word.
#pragma once

#include <cstdint>

namespace win {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using INT = int16_t;
using LONG = int32_t;
using BOOL = int;  // TRUE 1, FALSE 0
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR
using ATOM = uint16_t;

// BOOL is a plain int, so a true result may be some other non-zero value. Test for non-zero rather
// than for equality with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Every handle is a 16-bit number; 0 is none. Windows, menus and drawing objects are
// numbered in tables of their own, as in Win16.
using HANDLE = uint16_t;
using HWND = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HRGN = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HMENU = HANDLE;
using HINSTANCE = HANDLE;
using HDROP = HANDLE;

// Being 16-bit, a coordinate runs from -32768 to 32767. Sums are best worked out in int and
// narrowed at the end, as WindowScreenOrigin does.
struct POINT {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int16_t cx = 0;
  int16_t cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Left and top are inside, right and bottom outside.
struct RECT {
  // Width is right minus left with no plus one: left 10 and right 110 make 100 columns, the last
  // of them 109.
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

// Each part is masked to eight bits, not clamped, so 256 becomes 0. RGB(255, 128, 0) gives
// 0x000080FF, with red in the lowest byte.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// The result is unsigned: a coordinate of -5 comes back as 65531. Cast it to int16_t, or use
// MAKEPOINT, where the sign matters.
constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Each half passes through WORD first; otherwise the sign bits of a negative lo would fill the
// high word. MAKELPARAM(-5, 10) gives 0x000AFFFB.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(lo))) |
                             (static_cast<DWORD>(static_cast<WORD>(hi)) << 16));
}
constexpr LPARAM MAKELONG(int lo, int hi) { return MAKELPARAM(lo, hi); }
// The signed point packed in a mouse message's lParam.
constexpr POINT MAKEPOINT(LPARAM l) {
  // The casts to int16_t bring the sign back: 0x000AFFFB yields x -5 and y 10.
  return POINT{static_cast<int16_t>(LOWORD(static_cast<DWORD>(l))),
               static_cast<int16_t>(HIWORD(static_cast<DWORD>(l)))};
}
// Resource names may be numbers: MAKEINTRESOURCE(2) names cursor 2.
inline const char* MAKEINTRESOURCE(int id) {
  // The number itself becomes the pointer value, so the result must never be dereferenced. The cut
  // to 16 bits is what lets IS_INTRESOURCE recognise it.
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<WORD>(id)));
}
// Ask this before reading a name as a string. A null pointer also answers true, as number 0.
inline bool IS_INTRESOURCE(const char* name) {
  return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// Both name pointers may hold a MAKEINTRESOURCE number instead of text. By Windows convention
// hbrBackground may be a COLOR_ index plus one, the plus one keeping COLOR_SCROLLBAR (0) apart
// from no brush.
struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// A non-zero fErase tells the painter that the background has still to be erased. rcPaint is in
// client coordinates.
struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;
  RECT rcPaint;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  // Size stands before position, and the vertical value before the horizontal one. A positional
  // initialiser in x, y, cx, cy order would compile and swap them all.
  int16_t cy = 0, cx = 0, y = 0, x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

// flags decides which fields count: x and y are ignored under SWP_NOMOVE, cx and cy under
// SWP_NOSIZE, and hwndInsertAfter under SWP_NOZORDER.
struct WINDOWPOS {
  HWND hwnd = 0;
  HWND hwndInsertAfter = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

struct TEXTMETRIC {
  // tmHeight is tmAscent plus tmDescent and already includes tmInternalLeading. tmExternalLeading
  // is extra space between lines, so line spacing is tmHeight plus tmExternalLeading.
  int16_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0,
          tmExternalLeading = 0, tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0;
  BYTE tmItalic = 0, tmUnderlined = 0, tmStruckOut = 0, tmFirstChar = 0, tmLastChar = 0,
       tmDefaultChar = 0, tmBreakChar = 0, tmPitchAndFamily = 0, tmCharSet = 0;
  int16_t tmOverhang = 0, tmDigitizedAspectX = 0, tmDigitizedAspectY = 0;
};

struct BITMAP {
  int16_t bmType = 0, bmWidth = 0, bmHeight = 0, bmWidthBytes = 0;
  // The defaults describe one plane of 32-bit pixels, at four bytes each: a row 100 pixels wide
  // takes 400 bytes.
  BYTE bmPlanes = 1, bmBitsPixel = 32;
  void* bmBits = nullptr;
};

// ---- Window styles (32-bit) ----
constexpr LONG WS_OVERLAPPED = 0x00000000L;
// The top bit does not fit a signed literal, hence the cast. A style with it set is negative, so
// test it with & and not with a greater-than comparison.
constexpr LONG WS_POPUP = static_cast<LONG>(0x80000000UL);
constexpr LONG WS_CHILD = 0x40000000L;
constexpr LONG WS_MINIMIZE = 0x20000000L;
constexpr LONG WS_VISIBLE = 0x10000000L;
// EnableWindow and IsWindowEnabled keep the enabled state in this style bit alone.
constexpr LONG WS_DISABLED = 0x08000000L;
constexpr LONG WS_CLIPSIBLINGS = 0x04000000L;
constexpr LONG WS_CLIPCHILDREN = 0x02000000L;
constexpr LONG WS_MAXIMIZE = 0x01000000L;
// This is WS_BORDER and WS_DLGFRAME together. A window with only a border also gives non-zero
// under this mask, so a caption test must compare the masked value with WS_CAPTION.
constexpr LONG WS_CAPTION = 0x00C00000L;
constexpr LONG WS_BORDER = 0x00800000L;
constexpr LONG WS_DLGFRAME = 0x00400000L;
constexpr LONG WS_VSCROLL = 0x00200000L;
constexpr LONG WS_HSCROLL = 0x00100000L;
constexpr LONG WS_SYSMENU = 0x00080000L;
constexpr LONG WS_THICKFRAME = 0x00040000L;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. The first pair
// is meant for controls, the second for windows with a caption.
constexpr LONG WS_GROUP = 0x00020000L;
constexpr LONG WS_TABSTOP = 0x00010000L;
constexpr LONG WS_MINIMIZEBOX = 0x00020000L;
constexpr LONG WS_MAXIMIZEBOX = 0x00010000L;
// The parts combine to 0x00CF0000.
constexpr LONG WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Extended styles are kept in a word of their own, exStyle, so their bits may repeat ones that
// mean something else in the ordinary style.
constexpr LONG WS_EX_TOPMOST = 0x00000008L;
constexpr LONG WS_EX_ACCEPTFILES = 0x00000010L;

constexpr LONG DS_MODALFRAME = 0x80L;
constexpr LONG DS_SETFONT = 0x40L;

// Button styles and messages.
constexpr LONG BS_PUSHBUTTON = 0x00L;
// Button kinds are numbers, not flags: BS_AUTOCHECKBOX (3) is not a default button that is also a
// check box. Mask the low bits and compare.
constexpr LONG BS_DEFPUSHBUTTON = 0x01L;
constexpr LONG BS_CHECKBOX = 0x02L;
constexpr LONG BS_AUTOCHECKBOX = 0x03L;
constexpr UINT BM_GETCHECK = 0x0400;
// Control messages start at WM_USER, as in Win16, so these numbers mean this only to a button;
// another class may use 0x0401 for its own purpose.
constexpr UINT BM_SETCHECK = 0x0401;
constexpr UINT BM_GETSTATE = 0x0402;
constexpr UINT BM_SETSTATE = 0x0403;
constexpr UINT BM_SETSTYLE = 0x0404;
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr int BF_UNCHECKED = 0;
constexpr int BF_CHECKED = 1;

// Static styles.
constexpr LONG SS_LEFT = 0x00L;
// These too are numbers to compare, not bits: SS_ICON (3) is not SS_CENTER with SS_RIGHT.
constexpr LONG SS_CENTER = 0x01L;
constexpr LONG SS_RIGHT = 0x02L;
constexpr LONG SS_ICON = 0x03L;
constexpr LONG SS_BLACKRECT = 0x04L;
constexpr LONG SS_BLACKFRAME = 0x07L;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

// CreateWindow's "use the default" position.
constexpr int16_t CW_USEDEFAULT = static_cast<int16_t>(0x8000);

// ---- Messages ----
constexpr UINT WM_NULL = 0x0000;
// Numbers do not give the order of sending: WM_NCCREATE (0x0081) comes before WM_CREATE, and
// WM_NCDESTROY after WM_DESTROY.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
// The non-client mouse messages run parallel to the client ones, 0x0160 lower: WM_LBUTTONDOWN
// 0x0201 matches 0x00A1. They carry a hit-test code in wParam and screen coordinates in lParam.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// Keys pressed with Alt held arrive as the SYS forms, each 4 above its plain partner.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_CTLCOLOR = 0x0019;
// Each button has down, up and double-click in a row, so right is left plus 3 and middle is left
// plus 6. A double-click message replaces the second down, and only for classes with CS_DBLCLKS.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;

// Mouse key flags in wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
// The flags combine: a drag with the left button and Ctrl held gives 0x0001 | 0x0008 = 0x0009.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Hit-test codes.
constexpr int HTERROR = -2;
// Negative codes are why hit-test results must stay signed when they are stored or passed on.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTVSCROLL = 7;
constexpr int HTBORDER = 18;

// Scroll bars.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
// A second family under the SB_ prefix: these are scroll requests, while the four above name a
// bar. SB_LINEDOWN and SB_VERT are both 1, so mixing them up goes unnoticed. On a horizontal bar,
// up means left and down means right.
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
// SB_THUMBTRACK repeats while the thumb is dragged; SB_THUMBPOSITION comes once, when it is let
// go.
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
// Cast to 16 bits, -1 is 0xFFFF and -2 is 0xFFFE, both above the last handle the window table
// gives out (0xEFFF).
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);
constexpr HWND HWND_NOTOPMOST = static_cast<HWND>(-2);
// Most flags switch something off, so flags of 0 ask for moving, sizing, reordering, redrawing and
// activating together.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Menus.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
// The icon is a number in the second hex digit, the buttons one in the first. MB_ICONEXCLAMATION
// (0x30) contains the bits of both 0x10 and 0x20, so mask with 0xF0 and compare.
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Virtual keys.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
// The Alt key.
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
// Function keys follow one another from here: F10 is 0x70 + 9 = 0x79.
constexpr WPARAM VK_F1 = 0x70;

// System colours.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
// Width and height of the area within which a second click must fall to count as a double-click.
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;

// ---- GDI ----
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// Three fields share the value: bit 0 for the current position, bits 1 and 2 across, bits 3 and 4
// down. TA_CENTER (6) contains TA_RIGHT (2), and TA_BASELINE (24) contains TA_BOTTOM (8), so mask
// a field with 6 or 24 before comparing.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

constexpr int MM_TEXT = 1;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;

// Bits 16 to 23 are a truth table indexed by pattern × 4 + source × 2 + destination. SRCCOPY has
// 0xCC, binary 11001100, set exactly where the source bit is 1; SRCAND has 0x88, set where source
// and destination both are.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stock objects are asked for by these index numbers; they are not handles, and 0 is a valid one
// here.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DEFAULT_PITCH = 0;

constexpr int GFSR_SYSTEMRESOURCES = 0;

// Kinds of drawing object, numbered as Windows does, with gaps where kinds are not listed.
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
constexpr int OBJ_MEMDC = 10;

}  // namespace win
