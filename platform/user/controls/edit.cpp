// The "EDIT" class, single line, in the Windows 3.1 look: black text on the window
// colour, the selection in the highlight colours while the edit has the focus, a
// blinking caret, scrolling sideways to keep the caret in view. Keys select, delete and
// move by character and word; Ctrl+C, Ctrl+X, Ctrl+V (and Ctrl+Insert, Shift+Delete,
// Shift+Insert) go through the desktop's clipboard. The parent hears EN_CHANGE.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/host/host.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/controls/edit_model.h"
#include "platform/user/windows/per_window.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

constexpr int CTLCOLOR_EDIT = 1;
constexpr win::UINT kCaretTimer = 0xFFED;  // kept out of the program's own ids
// Each tick flips the caret, so a full blink takes two ticks, or one second.
constexpr win::UINT kBlinkMs = 500;
// Free pixels at the left and right of the text. ViewWidth, CharAt and Paint must agree on it, or
// clicks would land beside the drawn characters.
constexpr int kMargin = 2;

// One edit's state, from WM_NCCREATE to WM_NCDESTROY. The model holds text, caret and selection;
// the window record holds a copy of the text, which Changed brings up to date.
struct EditState {
  EditModel model;
  win::HFONT font = 0;
  // Used while font is 0, and deleted with the control.
  win::HFONT ownFont = 0;
  bool focused = false;
  // The blink phase: whether the next paint draws the caret.
  bool caretOn = false;
  // A press began here and the mouse is still down, so moves extend the selection.
  bool tracking = false;
  int first = 0;  // first character in view
};

PerWindow<EditState>& Edits() {
  static PerWindow<EditState> edits;
  return edits;
}

EditState* Get(win::HWND hwnd) { return Edits().Find(hwnd); }

// GetKeyState sets the top bit of its result while the key is down, which makes the value
// negative.
bool Down(win::WPARAM vk) { return win::GetKeyState(static_cast<int>(vk)) < 0; }

// Widths of every prefix of the text, in the edit's font: x[i] is where character i starts.
std::vector<int> PrefixWidths(win::HWND hwnd, const EditState& s) {
  // One entry more than there are characters, so x[Length()] is the full width: characters 6, 6
  // and 5 wide give 0, 6, 12, 17. Empty text gives a single 0.
  std::vector<int> x(s.model.text.size() + 1, 0);
  win::HDC hdc = win::GetDC(hwnd);
  win::HGDIOBJ old = win::SelectObject(hdc, s.font ? s.font : s.ownFont);
  for (size_t i = 1; i <= s.model.text.size(); ++i) {
    // Each character on its own: the raster font has no kerning, so widths add up.
    x[i] = x[i - 1] + win::LOWORD(win::GetTextExtent(hdc, &s.model.text[i - 1], 1));
  }
  win::SelectObject(hdc, old);
  win::ReleaseDC(hwnd, hdc);
  return x;
}

int ViewWidth(win::HWND hwnd) {
  win::RECT c;
  win::GetClientRect(hwnd, &c);
  // At least 1, so a window narrower than its margins does not give a zero or negative width.
  return std::max(1, c.right - c.left - 2 * kMargin);
}

// Scrolls sideways so that the caret is in view.
void KeepCaretInView(win::HWND hwnd, EditState& s) {
  std::vector<int> x = PrefixWidths(hwnd, s);
  const int caret = s.model.caret;
  // The text may have become shorter since the last call; first must stay a valid index into x.
  s.first = std::min(s.first, s.model.Length());
  if (caret < s.first) s.first = caret;
  // With characters 6 wide, a view of 60 and the caret at the end of 15 characters, first goes
  // from 0 to 5, where 90 - 30 = 60 just fits.
  const int width = ViewWidth(hwnd);
  while (s.first < caret && x[caret] - x[s.first] > width) ++s.first;
  // Room at the right end: show as much of the text as fits.
  while (s.first > 0 && x[s.model.Length()] - x[s.first - 1] <= width) --s.first;
}

// The common last step after a change of text, caret or selection; callers alter the model first.
// The window text is updated before EN_CHANGE goes out, so a parent that reads it there gets the
// new text.
void Changed(win::HWND hwnd, EditState& s, bool textChanged) {
  if (textChanged) {
    if (Window* w = Find(hwnd)) w->text = s.model.text;
  }
  KeepCaretInView(hwnd, s);
  // Shows the caret at once after each change, so it does not vanish while the user types or moves
  // it.
  s.caretOn = s.focused;
  if (s.focused) win::SetTimer(hwnd, kCaretTimer, kBlinkMs, nullptr);  // restart the blink
  win::InvalidateRect(hwnd, nullptr, win::FALSE);
  if (textChanged) NotifyParent(hwnd, win::EN_CHANGE);
}

// The reverse of Paint's placing: turns a client x into the nearest gap between characters. A
// point left of the view gives first, and one past the text gives its length.
int CharAt(win::HWND hwnd, const EditState& s, int clientX) {
  std::vector<int> x = PrefixWidths(hwnd, s);
  const int base = x[static_cast<size_t>(s.first)] - kMargin;
  const int want = clientX + base;
  for (int i = s.first; i < s.model.Length(); ++i) {
    // The middle of a character decides. With characters 6 wide and first at 0, x = 4 is 2 pixels
    // into the text and gives 0; x = 5 is 3 pixels in and gives 1.
    if (want < (x[i] + x[i + 1]) / 2) return i;
  }
  return s.model.Length();
}

void Paint(win::HWND hwnd, EditState& s) {
  win::PAINTSTRUCT ps;
  win::HDC hdc = win::BeginPaint(hwnd, &ps);
  win::RECT c;
  win::GetClientRect(hwnd, &c);
  FillControlBackground(hwnd, hdc, CTLCOLOR_EDIT, c);
  win::HGDIOBJ old = win::SelectObject(hdc, s.font ? s.font : s.ownFont);
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::TEXTMETRIC tm;
  win::GetTextMetrics(hdc, &tm);
  // Centres the line; a font taller than the window starts at the top instead of above it.
  const int y = std::max(0, (c.bottom - tm.tmHeight) / 2);
  std::vector<int> x = PrefixWidths(hwnd, s);
  // Added to a prefix width, this gives the client x; the first character in view lands on the
  // margin.
  const int shift = kMargin - x[static_cast<size_t>(s.first)];
  const win::COLORREF ink =
      win::IsWindowEnabled(hwnd) ? win::GetSysColor(win::COLOR_WINDOWTEXT) : win::GetSysColor(win::COLOR_GRAYTEXT);
  // Three runs: before, in and after the selection, which shows only with the focus.
  const int a = s.focused ? s.model.SelStart() : 0;
  const int b = s.focused ? s.model.SelEnd() : 0;
  auto run = [&](int from, int to, bool selected) {
    if (to <= from) return;
    if (selected) {
      FillSolid(hdc, x[from] + shift, y, x[to] + shift, y + tm.tmHeight,
                win::GetSysColor(win::COLOR_HIGHLIGHT));
    }
    win::SetTextColor(hdc, selected ? win::GetSysColor(win::COLOR_HIGHLIGHTTEXT) : ink);
    win::TextOut(hdc, x[from] + shift, y, s.model.text.c_str() + from, to - from);
  };
  // Each start is held to first, so scrolled-off text is skipped. With a selection of 4 to 7 in 10
  // characters and first at 5, the runs are 5 to 5 (empty), 5 to 7 and 7 to 10.
  run(s.first, std::max(s.first, a), false);
  run(std::max(s.first, a), b, true);
  run(std::max(s.first, b), s.model.Length(), false);
  if (s.focused && s.caretOn) {
    int cx = x[static_cast<size_t>(s.model.caret)] + shift;
    win::RECT caret{static_cast<int16_t>(cx), static_cast<int16_t>(y), static_cast<int16_t>(cx + 1),
                    static_cast<int16_t>(y + tm.tmHeight)};
    // Inverting keeps the caret visible on the plain background and on the highlight alike.
    win::InvertRect(hdc, &caret);
  }
  win::SelectObject(hdc, old);
  win::EndPaint(hwnd, &ps);
}

void Copy(const EditState& s) {
  // Without a selection the clipboard keeps what it has.
  if (s.model.HasSelection()) host::Current().SetClipboardText(s.model.Selected());
}

void Paste(win::HWND hwnd, EditState& s) {
  std::string t = host::Current().GetClipboardText();
  // One line: the text up to its first line break.
  size_t cut = t.find_first_of("\r\n");
  if (cut != std::string::npos) t.resize(cut);
  // Empty text still goes on if there is a selection, which it then replaces.
  if (t.empty() && !s.model.HasSelection()) return;
  // A refusal is reported as EN_MAXTEXT, and Changed runs either way so that the window text
  // matches whatever the model now holds.
  if (!s.model.ReplaceSelection(t)) NotifyParent(hwnd, win::EN_MAXTEXT);
  Changed(hwnd, s, true);
}

void Cut(win::HWND hwnd, EditState& s) {
  if (!s.model.HasSelection()) return;
  // Must come before the replacement, which removes the selected text.
  Copy(s);
  s.model.ReplaceSelection("");
  Changed(hwnd, s, true);
}

void KeyDown(win::HWND hwnd, EditState& s, win::WPARAM vk) {
  const bool shift = Down(win::VK_SHIFT), ctrl = Down(win::VK_CONTROL);
  EditModel& m = s.model;
  switch (vk) {
    case win::VK_LEFT:
      // A plain arrow key drops the selection and goes to its edge: with 3 to 7 selected, Left
      // goes to 3 and Right to 7.
      if (!shift && !ctrl && m.HasSelection()) m.MoveTo(m.SelStart(), false);
      else m.MoveTo(ctrl ? m.WordLeft(m.caret) : m.caret - 1, shift);
      break;
    case win::VK_RIGHT:
      if (!shift && !ctrl && m.HasSelection()) m.MoveTo(m.SelEnd(), false);
      else m.MoveTo(ctrl ? m.WordRight(m.caret) : m.caret + 1, shift);
      break;
    case win::VK_HOME: m.MoveTo(0, shift); break;
    case win::VK_END: m.MoveTo(m.Length(), shift); break;
    case win::VK_DELETE:
      if (shift) {
        Cut(hwnd, s);
      } else if (m.DeleteForward()) {
        Changed(hwnd, s, true);
      }
      // Returns instead of breaking, because Changed has already run if anything was deleted; the
      // call at the end is for the movement keys.
      return;
    case win::VK_INSERT:
      if (ctrl) Copy(s);
      if (shift) Paste(hwnd, s);
      return;
    default:
      if (!ctrl) return;
      // Letter keys have the code of their capital letter, whatever the state of Shift or Caps
      // Lock.
      if (vk == 'C') Copy(s);
      if (vk == 'X') Cut(hwnd, s);
      if (vk == 'V') Paste(hwnd, s);
      if (vk == 'A') {
        m.SetSel(0, -1);
        Changed(hwnd, s, false);
      }
      return;
  }
  Changed(hwnd, s, false);
}

// Takes an unsigned char so that characters from 0x80 up are not negative and pass the control
// character test.
void Char(win::HWND hwnd, EditState& s, unsigned char c) {
  if (c == '\b') {
    if (s.model.DeleteBack()) Changed(hwnd, s, true);
    return;
  }
  // Ctrl+C, for example, also arrives as character 3 after KeyDown has dealt with it, and is
  // dropped here.
  if (c < 0x20 || c == 0x7F) return;  // controls are keys, not text
  if ((win::GetWindowLong(hwnd, win::GWL_STYLE) & win::ES_LOWERCASE) && c >= 'A' && c <= 'Z')
    c = static_cast<unsigned char>(c - 'A' + 'a');
  bool fits = s.model.ReplaceSelection(std::string(1, static_cast<char>(c)));
  // A character that does not fit sends EN_MAXTEXT but no EN_CHANGE.
  if (!fits) {
    win::MessageBeep(0);
    NotifyParent(hwnd, win::EN_MAXTEXT);
    return;
  }
  Changed(hwnd, s, true);
}

}  // namespace

win::LRESULT EditProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (msg == win::WM_NCCREATE) {
    EditState& s = Edits().Add(hwnd);
    s.ownFont = CreateSystemUiFont();
    // Takes over the text given at creation, without an EN_CHANGE.
    if (Window* w = Find(hwnd)) s.model.text = w->text;
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  EditState* s = Get(hwnd);
  if (!s) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case win::WM_NCDESTROY:
      win::KillTimer(hwnd, kCaretTimer);
      if (s->ownFont) win::DeleteObject(s->ownFont);
      Edits().Remove(hwnd);
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case win::WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case win::WM_ERASEBKGND:
      return 1;
    case win::WM_SETFONT:
      s->font = static_cast<win::HFONT>(wParam);
      // Other character widths change how much fits, so the scroll position is worked out again.
      KeepCaretInView(hwnd, *s);
      if (lParam) win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    case win::WM_GETFONT:
      return s->font;
    case win::WM_GETDLGCODE:
      // DLGC_HASSETSEL tells the dialog manager that the text can be selected with EM_SETSEL. Tab
      // and Enter are not asked for and stay with the dialog.
      return win::DLGC_WANTCHARS | win::DLGC_HASSETSEL | win::DLGC_WANTARROWS;
    case win::WM_SETTEXT: {
      const char* text = ParamAs<char>(lParam);
      s->model.SetText(text ? text : "");
      s->first = 0;
      Changed(hwnd, *s, true);
      return win::TRUE;
    }
    case win::WM_GETTEXT:
    case win::WM_GETTEXTLENGTH:
      // Default handling can answer these from the window's own text, which Changed keeps equal to
      // the model's.
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case win::WM_SETFOCUS:
      // Set before Changed, which reads it to show the caret and start the timer.
      s->focused = true;
      Changed(hwnd, *s, false);
      NotifyParent(hwnd, win::EN_SETFOCUS);
      return 0;
    case win::WM_KILLFOCUS:
      s->focused = false;
      s->caretOn = false;
      // The blink runs only while the edit has the focus.
      win::KillTimer(hwnd, kCaretTimer);
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      NotifyParent(hwnd, win::EN_KILLFOCUS);
      return 0;
    case win::WM_TIMER:
      if (wParam != kCaretTimer) return 0;
      s->caretOn = !s->caretOn;
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    case win::WM_SIZE:
      KeepCaretInView(hwnd, *s);
      return 0;

    case win::EM_GETSEL:
      // The start goes in the low word and the end in the high word: 3 to 7 gives 0x00070003.
      return win::MAKELPARAM(s->model.SelStart(), s->model.SelEnd());
    case win::EM_SETSEL: {
      // The signed casts turn 0xFFFF into -1, so an lParam of 0xFFFF0000 gives 0 and -1, the pair
      // Ctrl+A uses.
      auto lo = static_cast<int16_t>(win::LOWORD(static_cast<win::DWORD>(lParam)));
      auto hi = static_cast<int16_t>(win::HIWORD(static_cast<win::DWORD>(lParam)));
      s->model.SetSel(lo, hi);
      Changed(hwnd, *s, false);
      return win::TRUE;
    }
    case win::EM_REPLACESEL: {
      const char* text = ParamAs<char>(lParam);
      if (!s->model.ReplaceSelection(text ? text : "")) NotifyParent(hwnd, win::EN_MAXTEXT);
      Changed(hwnd, *s, true);
      return 0;
    }
    case win::EM_LIMITTEXT:
      // Zero stands for the default limit, not for a limit of no characters.
      s->model.limit = wParam ? static_cast<int>(wParam) : 30000;
      return 0;
    case win::WM_COPY: Copy(*s); return 0;
    case win::WM_CUT: Cut(hwnd, *s); return 0;
    case win::WM_PASTE: Paste(hwnd, *s); return 0;
    case win::WM_CLEAR:
      if (s->model.HasSelection()) {
        s->model.ReplaceSelection("");
        Changed(hwnd, *s, true);
      }
      return 0;

    case win::WM_KEYDOWN:
      KeyDown(hwnd, *s, wParam);
      return 0;
    case win::WM_CHAR:
      Char(hwnd, *s, static_cast<unsigned char>(wParam));
      return 0;
    case win::WM_LBUTTONDOWN: {
      if (win::GetFocus() != hwnd) win::SetFocus(hwnd);
      // Shift is read from the message itself, so it is the state at the moment of the click.
      const bool extend = (wParam & win::MK_SHIFT) != 0;
      s->model.MoveTo(CharAt(hwnd, *s, win::MAKEPOINT(lParam).x), extend);
      s->tracking = true;
      // Keeps the moves and the release coming here when the mouse leaves the edit during a drag.
      win::SetCapture(hwnd);
      Changed(hwnd, *s, false);
      return 0;
    }
    case win::WM_LBUTTONDBLCLK: {
      int a, b;
      s->model.WordAt(CharAt(hwnd, *s, win::MAKEPOINT(lParam).x), &a, &b);
      // tracking is not set here, so moving the mouse before the release leaves the word selected.
      s->model.SetSel(a, b);
      Changed(hwnd, *s, false);
      return 0;
    }
    case win::WM_MOUSEMOVE:
      if (s->tracking) {
        s->model.MoveTo(CharAt(hwnd, *s, win::MAKEPOINT(lParam).x), true);
        Changed(hwnd, *s, false);
      }
      return 0;
    case win::WM_LBUTTONUP:
      // The capture is released only if a press in this edit took it.
      if (s->tracking) {
        s->tracking = false;
        win::ReleaseCapture();
      }
      return 0;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace user
