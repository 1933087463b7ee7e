// The "STATIC" class: text (left, centred or right, word-wrapped, with "\r" or "\n" line
// breaks), an icon at its natural size, and black frames and rectangles. Statics have no
// background of their own: they show their parent's, in its WM_CTLCOLOR colours.
#include <map>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/paint/static_text_layout.h"
#include "platform/user/user.h"

namespace user {

namespace {

struct StaticState {
  win::HFONT font = 0;
  win::HICON icon = 0;
};

std::map<win::HWND, StaticState>& Statics() {
  static std::map<win::HWND, StaticState> statics;
  return statics;
}

void PaintText(win::HWND hwnd, win::HDC hdc, const StaticState& st, win::LONG style) {
  win::RECT client;
  win::GetClientRect(hwnd, &client);
  win::HFONT systemFont = 0;
  win::HFONT font = st.font;
  if (!font) font = systemFont = CreateSystemUiFont();
  win::HGDIOBJ old = win::SelectObject(hdc, font);
  win::SetBkMode(hdc, win::TRANSPARENT);
  if (!win::IsWindowEnabled(hwnd)) win::SetTextColor(hdc, win::GetSysColor(win::COLOR_GRAYTEXT));

  std::string text = WindowTextOf(hwnd);
  // The "&" prefix shows as an underline unless the style asks for the text as it is.
  AccelText shown;
  if (style & SS_NOPREFIX) {
    shown.shown = text;
  } else {
    shown = ParseAccel(text);
  }
  win::TEXTMETRIC tm;
  win::GetTextMetrics(hdc, &tm);
  TextLayoutOptions options;
  options.tabStop = 8 * tm.tmAveCharWidth;
  options.wrapWidth = client.right - client.left;
  TextLayout layout = LayoutText(shown.shown, MeasureWith(hdc), options);
  int kind = style & 0x0F;
  int y = 0;
  // Runs are pieces of the shown text in order (the layout drops only breaks and tabs),
  // so each run's place in it is found by searching on from the previous one.
  size_t searchFrom = 0;
  for (const TextLine& line : layout.lines) {
    int x = 0;
    if (kind == win::SS_CENTER) x = (client.right - line.width) / 2;
    if (kind == win::SS_RIGHT) x = client.right - line.width;
    for (const TextRun& run : line.runs) {
      win::TextOut(hdc, x + run.x, y, run.text.c_str(), static_cast<int>(run.text.size()));
      size_t at = run.text.empty() ? std::string::npos : shown.shown.find(run.text, searchFrom);
      if (at == std::string::npos) continue;
      searchFrom = at + run.text.size();
      if (shown.underline < 0 || static_cast<size_t>(shown.underline) < at ||
          static_cast<size_t>(shown.underline) >= searchFrom) {
        continue;
      }
      AccelText piece;
      piece.shown = run.text;
      piece.underline = shown.underline - static_cast<int>(at);
      DrawAccelUnderline(hdc, x + run.x, y, piece);
    }
    y += tm.tmHeight;
  }
  win::SelectObject(hdc, old);
  if (systemFont) win::DeleteObject(systemFont);
}

void Paint(win::HWND hwnd, win::HDC hdc, const StaticState& st) {
  win::LONG style = win::GetWindowLong(hwnd, win::GWL_STYLE);
  win::RECT client;
  win::GetClientRect(hwnd, &client);
  PaintParentBackground(hwnd, hdc, CTLCOLOR_STATIC);
  switch (style & 0x0F) {
    case win::SS_ICON:
      if (st.icon) win::DrawIcon(hdc, 0, 0, st.icon);
      return;
    case win::SS_BLACKRECT:
      FillSolid(hdc, client, win::GetSysColor(win::COLOR_WINDOWFRAME));
      return;
    case win::SS_BLACKFRAME:
      FrameSolid(hdc, client, win::GetSysColor(win::COLOR_WINDOWFRAME));
      return;
    default:
      PaintText(hwnd, hdc, st, style);
      return;
  }
}

}  // namespace

win::LRESULT StaticProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  switch (msg) {
    case win::WM_NCCREATE:
      Statics()[hwnd] = StaticState{};
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case win::WM_CREATE: {
      win::LONG style = win::GetWindowLong(hwnd, win::GWL_STYLE);
      if ((style & 0x0F) == win::SS_ICON) {
        // The text names the icon; the control takes the icon's natural size.
        std::string name = WindowTextOf(hwnd);
        win::HICON icon = win::LoadIcon(win::kProgramInstance, name.c_str());
        Statics()[hwnd].icon = icon;
        if (icon) {
          win::RECT r;
          win::GetWindowRect(hwnd, &r);
          win::POINT tl{r.left, r.top};
          if (win::HWND parent = win::GetParent(hwnd)) win::ScreenToClient(parent, &tl);
          win::MoveWindow(hwnd, tl.x, tl.y, win::GetSystemMetrics(win::SM_CXICON),
                          win::GetSystemMetrics(win::SM_CYICON), win::FALSE);
        }
      }
      return 0;
    }
    case win::WM_NCDESTROY:
      // Loaded icons are the module's shared resources: nothing to free.
      Statics().erase(hwnd);
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      win::HDC hdc = win::BeginPaint(hwnd, &ps);
      auto it = Statics().find(hwnd);
      if (it != Statics().end()) Paint(hwnd, hdc, it->second);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_ERASEBKGND:
      return 1;
    case win::WM_SETFONT: {
      auto it = Statics().find(hwnd);
      if (it != Statics().end()) it->second.font = static_cast<win::HFONT>(wParam);
      if (win::LOWORD(static_cast<win::DWORD>(lParam))) win::InvalidateRect(hwnd, nullptr, win::TRUE);
      return 0;
    }
    case win::WM_GETFONT: {
      auto it = Statics().find(hwnd);
      return it != Statics().end() ? it->second.font : 0;
    }
    case win::WM_SETTEXT: {
      win::LRESULT r = win::DefWindowProc(hwnd, msg, wParam, lParam);
      win::InvalidateRect(hwnd, nullptr, win::TRUE);
      return r;
    }
    case win::WM_NCHITTEST:
      // Statics let the mouse through to the window beneath, as in Windows.
      return win::HTTRANSPARENT;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace user
