// TrackPopupMenu: the open menu is a top-level popup window that holds the capture. Its
// own loop reads the queue, keeps keys for the menu and dispatches everything else, so
// paints and timers go on while the menu is open.
#include <cctype>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/windows/monitor_placement.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

constexpr char kMenuClass[] = "#32768";

struct OpenMenu {
  std::vector<MenuItem> items;
  MenuLayout layout;
  MenuMetrics metrics;
  win::HFONT font = 0;
  win::HWND owner = 0;
  win::HWND wnd = 0;
  win::UINT flags = 0;
  int hot = -1;
  bool pressedInside = false;
  bool done = false;
  char letter = 0;  // the access letter that chose an item: its typed character is ours
  int chosen = -1;
  // Where the click that opened the menu happened: a second press there soon after is
  // the second half of a double click (a double click on a system box closes a window).
  win::HWND opener = 0;
  win::POINT openerPt;
  win::DWORD openTime = 0;
};

OpenMenu* g_open = nullptr;  // menus do not nest

void Choose(OpenMenu& m, int index) {
  if (index < 0 || index >= static_cast<int>(m.items.size())) return;
  if (!m.items[index].Selectable()) return;
  m.chosen = index;
  m.done = true;
}

void SetHot(OpenMenu& m, int index) {
  if (index == m.hot) return;
  m.hot = index;
  win::InvalidateRect(m.wnd, nullptr, win::FALSE);
}

void PaintMenu(OpenMenu& m, win::HDC hdc) {
  win::RECT all{0, 0, static_cast<int16_t>(m.layout.width),
                static_cast<int16_t>(m.layout.height)};
  FillSolid(hdc, all, win::GetSysColor(win::COLOR_MENU));
  FrameSolid(hdc, all, win::GetSysColor(win::COLOR_WINDOWFRAME));
  win::HGDIOBJ oldFont = win::SelectObject(hdc, m.font);
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::TEXTMETRIC tm;
  win::GetTextMetrics(hdc, &tm);
  for (size_t i = 0; i < m.items.size(); ++i) {
    const MenuItem& item = m.items[i];
    const win::RECT& box = m.layout.items[i];
    if (item.Separator()) {
      int y = (box.top + box.bottom) / 2;
      FillSolid(hdc, box.left, y, box.right, y + 1, win::GetSysColor(win::COLOR_MENUTEXT));
      continue;
    }
    bool hot = static_cast<int>(i) == m.hot;
    win::COLORREF text = win::GetSysColor(win::COLOR_MENUTEXT);
    if (hot) {
      FillSolid(hdc, box, win::GetSysColor(win::COLOR_HIGHLIGHT));
      text = win::GetSysColor(win::COLOR_HIGHLIGHTTEXT);
    }
    if (item.flags & (win::MF_GRAYED | win::MF_DISABLED)) {
      text = win::GetSysColor(win::COLOR_GRAYTEXT);
    }
    win::SetTextColor(hdc, text);
    int textY = box.top + (box.bottom - box.top - tm.tmHeight) / 2;
    if (item.flags & win::MF_CHECKED) {
      // A tick in the left margin: a short stroke down-right, then a long one up-right.
      int cx = box.left + m.metrics.textLeft / 2 - 3;
      int cy = textY + tm.tmAscent - 4;
      for (int k = 0; k < 3; ++k) FillSolid(hdc, cx + k, cy + k, cx + k + 1, cy + k + 2, text);
      for (int k = 0; k < 5; ++k) {
        FillSolid(hdc, cx + 3 + k, cy + 1 - k, cx + 4 + k, cy + 3 - k, text);
      }
    }
    DrawAccelText(hdc, box.left + m.metrics.textLeft, textY, item.text);
  }
  win::SelectObject(hdc, oldFont);
}

bool WantsDoubleClicks(win::HWND hwnd) {
  const Window* w = Find(hwnd);
  return w && w->cls && (w->cls->wc.style & win::CS_DBLCLKS);
}

// A press outside the menu closes it and goes on to the window under the pointer, so a
// click elsewhere does what it would have done with no menu open.
void ForwardOutsidePress(const OpenMenu& m, win::UINT msg, win::WPARAM wParam,
                         win::LPARAM lParam) {
  win::POINT screen = win::MAKEPOINT(lParam);
  win::ClientToScreen(m.wnd, &screen);
  win::HWND target = win::WindowFromPoint(screen);
  if (!target || target == m.wnd) return;
  win::LPARAM screenParam = win::MAKELPARAM(screen.x, screen.y);
  int hit = win::SendMessage(target, win::WM_NCHITTEST, 0, screenParam);
  if (hit == win::HTTRANSPARENT || hit == win::HTNOWHERE || hit == win::HTERROR) return;
  bool dbl = msg == win::WM_LBUTTONDBLCLK || msg == win::WM_RBUTTONDBLCLK;
  bool right = msg == win::WM_RBUTTONDOWN || msg == win::WM_RBUTTONDBLCLK;
  if (hit != win::HTCLIENT) {
    win::UINT nc = right ? (dbl ? 0x00A6 : 0x00A4)   // WM_NCRBUTTONDBLCLK, WM_NCRBUTTONDOWN
                         : (dbl ? win::WM_NCLBUTTONDBLCLK : win::WM_NCLBUTTONDOWN);
    win::PostMessage(target, nc, static_cast<win::WPARAM>(hit), screenParam);
    return;
  }
  win::POINT client = screen;
  win::ScreenToClient(target, &client);
  win::UINT out = right ? win::WM_RBUTTONDOWN : win::WM_LBUTTONDOWN;
  const bool again = target == m.opener &&
                     win::GetMessageTime() - m.openTime <= win::GetDoubleClickTime() &&
                     std::abs(screen.x - m.openerPt.x) <= win::GetSystemMetrics(win::SM_CXDOUBLECLK) &&
                     std::abs(screen.y - m.openerPt.y) <= win::GetSystemMetrics(win::SM_CYDOUBLECLK);
  // Only classes that ask for double clicks get them; others see a second press.
  if ((dbl || again) && WantsDoubleClicks(target)) {
    out = right ? win::WM_RBUTTONDBLCLK : win::WM_LBUTTONDBLCLK;
  }
  win::PostMessage(target, out, wParam, win::MAKELPARAM(client.x, client.y));
}

win::LRESULT MenuProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  OpenMenu* m = g_open && g_open->wnd == hwnd ? g_open : nullptr;
  if (!m) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  win::POINT pt = win::MAKEPOINT(lParam);
  bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < m->layout.width && pt.y < m->layout.height;
  switch (msg) {
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      win::HDC hdc = win::BeginPaint(hwnd, &ps);
      PaintMenu(*m, hdc);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_ERASEBKGND:
      return 1;
    case win::WM_MOUSEMOVE:
      if (inside) {
        SetHot(*m, MenuItemAt(m->layout, m->items, pt));
      } else if (wParam & (win::MK_LBUTTON | win::MK_RBUTTON)) {
        SetHot(*m, -1);
      }
      return 0;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
      if (inside) {
        m->pressedInside = true;
        SetHot(*m, MenuItemAt(m->layout, m->items, pt));
      } else {
        m->done = true;
        ForwardOutsidePress(*m, msg, wParam, lParam);
      }
      return 0;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP: {
      bool counts = msg == win::WM_LBUTTONUP || (m->flags & win::TPM_RIGHTBUTTON);
      if (counts && inside) Choose(*m, MenuItemAt(m->layout, m->items, pt));
      m->pressedInside = false;
      return 0;
    }
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Keys go to the open menu whichever window has the focus.
bool MenuKey(OpenMenu& m, const win::MSG& msg) {
  if (msg.message == win::WM_KEYDOWN || msg.message == win::WM_SYSKEYDOWN) {
    switch (msg.wParam) {
      case win::VK_UP:
        SetHot(m, NextMenuItem(m.items, m.hot, -1));
        return true;
      case win::VK_DOWN:
        SetHot(m, NextMenuItem(m.items, m.hot, +1));
        return true;
      case win::VK_HOME:
        SetHot(m, NextMenuItem(m.items, -1, +1));
        return true;
      case win::VK_END:
        SetHot(m, NextMenuItem(m.items, -1, -1));
        return true;
      case win::VK_RETURN:
        if (m.hot >= 0) {
          Choose(m, m.hot);
        } else {
          m.done = true;
        }
        return true;
      case win::VK_ESCAPE:
      case win::VK_MENU:
        m.done = true;
        return true;
      default:
        break;
    }
    if (std::isalnum(msg.wParam) && msg.wParam < 0x80) {
      // Items that share a letter: the first of them is chosen, as the letter's owner.
      std::vector<int> matches = MenuItemsWithKey(m.items, static_cast<char>(msg.wParam));
      if (!matches.empty()) {
        Choose(m, matches[0]);
        m.letter = static_cast<char>(msg.wParam);
      }
    }
    return true;
  }
  if (msg.message == win::WM_CHAR || msg.message == win::WM_SYSCHAR) {
    // Letters and digits were handled as keys; other access characters come as text.
    char c = static_cast<char>(msg.wParam);
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      std::vector<int> matches = MenuItemsWithKey(m.items, c);
      if (!matches.empty()) Choose(m, matches[0]);
    }
    return true;
  }
  return msg.message == win::WM_KEYUP || msg.message == win::WM_SYSKEYUP;
}

void EnsureMenuClass() {
  win::WNDCLASS wc;
  if (win::GetClassInfo(0, kMenuClass, &wc)) return;
  wc = win::WNDCLASS{};
  wc.style = win::CS_DBLCLKS | win::CS_SAVEBITS;
  wc.lpfnWndProc = MenuProc;
  wc.lpszClassName = kMenuClass;
  win::RegisterClass(&wc);
}

}  // namespace

}  // namespace user

namespace win {

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* notUsed) {
  auto* items = user::FindMenu(menu);
  if (!items || user::g_open || !IsWindow(owner)) return FALSE;
  user::EnsureMenuClass();

  user::OpenMenu m;
  m.items = *items;
  m.owner = owner;
  m.flags = flags;
  m.font = user::CreateSystemUiFont();
  m.openerPt = user::LastCursorPos();
  m.opener = WindowFromPoint(m.openerPt);
  m.openTime = GetMessageTime();
  {
    HDC screen = GetDC(0);
    HGDIOBJ old = SelectObject(screen, m.font);
    TEXTMETRIC tm;
    GetTextMetrics(screen, &tm);
    m.metrics = user::MenuMetricsFor(tm.tmHeight, tm.tmAveCharWidth);
    std::vector<int> widths;
    for (const auto& item : m.items) {
      widths.push_back(LOWORD(GetTextExtent(screen, item.text.shown.c_str(),
                                            static_cast<int>(item.text.shown.size()))));
    }
    m.layout = user::LayoutMenu(m.items, widths, m.metrics);
    SelectObject(screen, old);
    ReleaseDC(0, screen);
  }
  // On the monitor of the point it opens at (a window's system box), else its owner's.
  const POINT requested{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  POINT at = user::PlaceMenu(requested, m.layout.width, m.layout.height,
                             user::MonitorRectAt(requested, user::TopLevel(owner)));

  // Whatever way the loop ends (a host that gives up throws), the menu is gone after.
  struct Closer {
    user::OpenMenu& m;
    ~Closer() {
      if (m.wnd && GetCapture() == m.wnd) ReleaseCapture();
      if (m.wnd && IsWindow(m.wnd)) DestroyWindow(m.wnd);
      if (m.font) DeleteObject(m.font);
      user::g_open = nullptr;
    }
  } closer{m};
  user::g_open = &m;
  m.wnd = CreateWindowEx(user::WS_EX_HOST_POPUPMENU | WS_EX_TOPMOST, user::kMenuClass, "",
                         WS_POPUP, at.x, at.y, m.layout.width, m.layout.height, owner, 0, 0,
                         nullptr);
  if (!m.wnd) return FALSE;
  ShowWindow(m.wnd, SW_SHOWNOACTIVATE);
  UpdateWindow(m.wnd);
  SetCapture(m.wnd);

  bool quit = false;
  int quitCode = 0;
  while (!m.done) {
    MSG msg;
    if (!GetMessage(&msg, 0, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (user::MenuKey(m, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // Someone else took the mouse, or the owner went away: the menu closes.
    if (!m.done && (GetCapture() != m.wnd || !IsWindow(owner))) m.done = true;
  }

  if (quit) PostQuitMessage(quitCode);
  // The host reports a key's character apart from the key: the letter that chose an
  // item must not reach the window that the command opens.
  if (m.letter && !quit) user::SwallowTypedChar(m.letter);
  if (m.chosen >= 0 && IsWindow(owner)) {
    // Posted, so the command arrives after TrackPopupMenu has returned.
    PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(m.items[m.chosen].id), 0);
  }
  return TRUE;
}

}  // namespace win
