// The "COMBOBOX" class, drop-down list kind, in the Windows 3.1 look: a framed field with
// the chosen string and, at its right, the drop-down button (a down arrow over a bar).
// A click or F4 or Alt+Down drops the list under the field; arrows and first letters
// change the choice with or without it. The parent hears CBN_DROPDOWN and CBN_SELCHANGE.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/controls/listbox.h"
#include "platform/user/windows/per_window.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

constexpr win::UINT kCloseDrop = win::WM_USER + 0x3F0;  // wParam: chosen row or 0xFFFF
constexpr int CTLCOLOR_EDIT = 1;

// One combo box's state, from WM_NCCREATE to WM_NCDESTROY. The dropped list is a separate window
// with a ListModel of its own, which OpenDrop fills and Choose keeps on the same row.
struct ComboState {
  ListModel model;
  win::HFONT font = 0;
  // Created with the control and deleted with it; used while font is 0. The font set by WM_SETFONT
  // is not deleted here.
  win::HFONT ownFont = 0;
  int dropHeight = 100;  // the list's height when dropped
  bool focused = false;
  bool pressed = false;  // the button shows pushed
  win::HWND list = 0;    // the dropped list, 0 while closed
  bool listScrolls = true;
};

PerWindow<ComboState>& Combos() {
  static PerWindow<ComboState> combos;
  return combos;
}

ComboState* Get(win::HWND hwnd) { return Combos().Find(hwnd); }

win::HFONT FontOf(const ComboState& s) { return s.font ? s.font : s.ownFont; }

// The 6 extra pixels cover what Paint insets, two at the top and two at the bottom, and leave two
// to spare: a font 13 high gives a field of 19.
int FieldHeight(const ComboState& s) { return MeasureFont(FontOf(s)).height + 6; }

int ButtonWidth() { return win::GetSystemMetrics(win::SM_CXVSCROLL); }

// The window's text is the chosen string, so GetWindowText reads it.
void SyncText(win::HWND hwnd, const ComboState& s) {
  // Writes the text straight into the window record, so no WM_SETTEXT is sent. Without a selection
  // the text is empty.
  if (Window* w = Find(hwnd)) {
    w->text = s.model.selected >= 0 ? s.model.items[static_cast<size_t>(s.model.selected)].text : "";
  }
}

void Paint(win::HWND hwnd, ComboState& s) {
  win::PAINTSTRUCT ps;
  win::HDC hdc = win::BeginPaint(hwnd, &ps);
  win::RECT c;
  win::GetClientRect(hwnd, &c);
  const win::COLORREF black = win::GetSysColor(win::COLOR_WINDOWFRAME);
  const int bw = ButtonWidth();
  // The field reaches one pixel into the button so that their frames share a column: with a client
  // width of 100 and a button of 16, the field covers 0 to 84, the button 84 to 99.
  win::RECT field{c.left, c.top, static_cast<int16_t>(c.right - bw + 1), c.bottom};
  win::RECT button{static_cast<int16_t>(c.right - bw), c.top, c.right, c.bottom};
  win::RECT inside = Inset(field, 1, 1);
  FillControlBackground(hwnd, hdc, CTLCOLOR_EDIT, inside);
  FrameSolid(hdc, field, black);
  win::HGDIOBJ old = win::SelectObject(hdc, FontOf(s));
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::TEXTMETRIC tm;
  win::GetTextMetrics(hdc, &tm);
  win::RECT text = Inset(inside, 1, 1);
  // While the list is down the field is drawn plain, even with the focus.
  bool showFocus = s.focused && !s.list;
  if (showFocus) FillSolid(hdc, text, win::GetSysColor(win::COLOR_HIGHLIGHT));
  win::SetTextColor(hdc, win::GetSysColor(showFocus ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT));
  if (s.model.selected >= 0) {
    const std::string& t = s.model.items[static_cast<size_t>(s.model.selected)].text;
    win::TextOut(hdc, text.left + 1, text.top + (text.bottom - text.top - tm.tmHeight) / 2,
                 t.c_str(), static_cast<int>(t.size()));
  }
  if (showFocus) FocusDots(hdc, text);
  win::SelectObject(hdc, old);

  FrameSolid(hdc, button, black);
  win::RECT face = Inset(button, 1, 1);
  int shift = ButtonFace(hdc, face, s.pressed, 2);
  // ButtonFace returns how far the face's contents move when pressed; adding it to both centres
  // moves the arrow and the bar together.
  const int cx = (face.left + face.right) / 2 + shift;
  const int mid = (face.top + face.bottom) / 2 + shift;
  const win::COLORREF ink = win::GetSysColor(win::COLOR_BTNTEXT);
  Triangle(hdc, cx, mid + 1, 4, false, ink);               // the arrow, apex at the bottom
  // Seven pixels wide, from cx - 3 to cx + 3, so it is centred under the arrow.
  FillSolid(hdc, cx - 3, mid + 3, cx + 4, mid + 4, ink);   // the bar under it
  win::EndPaint(hwnd, &ps);
}

// Makes row the choice and tells the parent. A negative row, one past the end or the present one
// changes nothing and sends nothing, which is why callers can pass -1 for "keep the choice".
void Choose(win::HWND hwnd, ComboState& s, int row) {
  if (row < 0 || row >= s.model.Count() || row == s.model.selected) return;
  s.model.Select(row);
  SyncText(hwnd, s);
  win::InvalidateRect(hwnd, nullptr, win::FALSE);
  if (s.list) {
    if (ListModel* lm = FindListModel(s.list)) lm->Select(row);
    RefreshListBox(s.list);
  }
  // Comes last because the parent may change or destroy the combo box while it handles this; s is
  // not used afterwards.
  NotifyParent(hwnd, win::CBN_SELCHANGE);
}

void CloseDrop(win::HWND hwnd, ComboState& s, int row) {
  if (!s.list) return;
  win::HWND list = s.list;
  // Cleared before the capture is released and the window destroyed, as both can send messages
  // that lead back here; a nested call then finds no list and returns.
  s.list = 0;
  s.pressed = false;
  if (win::GetCapture() == list) win::ReleaseCapture();
  win::DestroyWindow(list);
  win::InvalidateRect(hwnd, nullptr, win::FALSE);
  Choose(hwnd, s, row);
}

// Passes the list's result to the combo box as a message. Row 3 travels as 3; a negative row
// travels as 0xFFFF and is turned back into -1 by the kCloseDrop case.
void ListDone(win::HWND combo, int row) {
  // Posted: the list that calls this is still in its own window procedure.
  win::PostMessage(combo, kCloseDrop, static_cast<win::WPARAM>(row < 0 ? 0xFFFF : row), 0);
}

void OpenDrop(win::HWND hwnd, ComboState& s, bool buttonHeld) {
  if (s.list) return;
  // Sent before the rows are counted, so a parent that fills the list only on CBN_DROPDOWN gets
  // the right height.
  NotifyParent(hwnd, win::CBN_DROPDOWN);
  ComboState* still = Get(hwnd);  // the parent may have refilled or destroyed us
  if (!still) return;
  win::RECT r;
  win::GetWindowRect(hwnd, &r);
  win::HFONT font = FontOf(*still);
  const int rowHeight = MeasureFont(font).height;
  const int rows = std::max(1, still->model.Count());
  // With rows 13 high and a dropHeight of 100, 5 rows give 5 * 13 + 2 = 67, while 20 rows would
  // need 262 and are held to 100. An empty list still gets the height of one row.
  const int height = std::min(still->dropHeight, rows * rowHeight + 2);
  // The scroll bar is added only if the program asked for one and the rows need more than the
  // height. The width matches the field without the button, and the last max keeps one row visible
  // when dropHeight is too small for the font.
  win::HWND list = win::CreateWindowEx(
      WS_EX_HOST_POPUPMENU | win::WS_EX_TOPMOST, "LISTBOX", "",
      win::WS_POPUP | win::WS_BORDER |
          (still->listScrolls && still->model.Count() * rowHeight + 2 > height ? win::WS_VSCROLL : 0),
      r.left, r.bottom, r.right - r.left - ButtonWidth() + 1, std::max(height, rowHeight + 2), hwnd, 0, 0, nullptr);
  if (!list) return;
  still->list = list;
  win::SendMessage(list, win::WM_SETFONT, font, 0);
  if (ListModel* lm = FindListModel(list)) {
    // Handing over the items as a whole keeps their order, so a row number means the same in the
    // list and in the combo box.
    lm->items = still->model.items;
    lm->Select(still->model.selected);
    // With nothing chosen, the caret still needs a row to start from.
    if (still->model.selected < 0) lm->caret = 0;
  }
  RefreshListBox(list);
  // From now on the list reports its end through ListDone. buttonHeld is true when a mouse press
  // opened it, and false for the keyboard and CB_SHOWDROPDOWN.
  MakeDropDownList(list, hwnd, ListDone, buttonHeld);
  // Shown without activation, so the focus stays on the combo box; losing it would close the list
  // through WM_KILLFOCUS.
  win::ShowWindow(list, win::SW_SHOWNOACTIVATE);
  // With the capture the list also gets mouse input that falls outside it.
  win::SetCapture(list);
  win::InvalidateRect(hwnd, nullptr, win::FALSE);
}

void KeyDown(win::HWND hwnd, ComboState& s, win::WPARAM vk, bool alt) {
  if (vk == win::VK_F4 || (alt && (vk == win::VK_DOWN || vk == win::VK_UP))) {
    if (s.list) {
      CloseDrop(hwnd, s, FindListModel(s.list) ? FindListModel(s.list)->selected : -1);
    } else {
      OpenDrop(hwnd, s, false);
    }
    return;
  }
  if (s.list && (vk == win::VK_RETURN || vk == win::VK_ESCAPE)) {
    ListModel* lm = FindListModel(s.list);
    // Enter takes the list's row and Escape passes -1. Rows reached with the arrows have been
    // chosen already, so Escape does not bring back an earlier choice.
    CloseDrop(hwnd, s, vk == win::VK_RETURN && lm ? lm->selected : -1);
    return;
  }
  // While the list is down, the key is applied from the list's own row.
  ListModel& m = s.list && FindListModel(s.list) ? *FindListModel(s.list) : s.model;
  int row = m.RowForKey(vk);
  if (row < 0) return;
  if (s.list) {
    // The dropped list moves; the field follows, as it does in Windows.
    m.Select(row);
    RefreshListBox(s.list);
  }
  Choose(hwnd, s, row);
}

}  // namespace

win::LRESULT ComboBoxProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (msg == win::WM_NCCREATE) {
    ComboState& s = Combos().Add(hwnd);
    s.model.sorted = (win::GetWindowLong(hwnd, win::GWL_STYLE) & win::CBS_SORT) != 0;
    s.ownFont = CreateSystemUiFont();
    // The scroll bar and the border asked for belong to the dropped list; the field
    // draws its own frame.
    if (Window* w = Find(hwnd)) {
      // Remembered for OpenDrop and then removed from this window's style before default
      // processing.
      s.listScrolls = (w->style & win::WS_VSCROLL) != 0;
      w->style &= ~(win::WS_VSCROLL | win::WS_BORDER);
    }
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ComboState* s = Get(hwnd);
  if (!s) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case win::WM_CREATE: {
      // The height given at creation includes the dropped list; the field is one row.
      win::RECT r;
      win::GetWindowRect(hwnd, &r);
      // Created 120 high with a font 13 high, the field takes 19 and leaves 101 for the list. If
      // too little is left, the list gets at least the height of one field.
      s->dropHeight = std::max(FieldHeight(*s), static_cast<int>(r.bottom - r.top) - FieldHeight(*s));
      win::SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, FieldHeight(*s),
                        win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
      return 0;
    }
    case win::WM_NCDESTROY:
      if (s->list && win::IsWindow(s->list)) win::DestroyWindow(s->list);
      if (s->ownFont) win::DeleteObject(s->ownFont);
      Combos().Remove(hwnd);
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case win::WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case win::WM_ERASEBKGND:
      // Reports the background as erased; Paint covers the area itself, which avoids flicker.
      return 1;
    case win::WM_SETFONT: {
      s->font = static_cast<win::HFONT>(wParam);
      win::RECT r;
      win::GetWindowRect(hwnd, &r);
      // The field's height follows the new font, while dropHeight keeps the value worked out at
      // creation.
      win::SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, FieldHeight(*s),
                        win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
      if (lParam) win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    }
    case win::WM_GETFONT:
      return s->font;
    case win::WM_GETDLGCODE:
      // While the list is down, Enter and Escape close it instead of the dialog.
      return win::DLGC_WANTARROWS | win::DLGC_WANTCHARS | (s->list ? win::DLGC_WANTALLKEYS : 0);
    case win::WM_SETFOCUS:
      s->focused = true;
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    case win::WM_KILLFOCUS:
      s->focused = false;
      CloseDrop(hwnd, *s, -1);
      // Needed although CloseDrop invalidates too: with no list open it returns early, and the
      // focus marking must still go.
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    case kCloseDrop:
      CloseDrop(hwnd, *s, wParam == 0xFFFF ? -1 : static_cast<int>(wParam));
      return 0;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
      if (win::GetFocus() != hwnd) win::SetFocus(hwnd);
      // Setting the focus can run handlers that destroy the window, so the state is looked up
      // again before use. If a list is down already, the click opens no second one.
      if (Get(hwnd) && !Get(hwnd)->list) {
        s->pressed = true;
        OpenDrop(hwnd, *s, true);
      }
      return 0;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
      // Of the Alt keys only Down and Up are taken; the rest, such as Alt+F4, keep their system
      // meaning.
      if (msg == win::WM_SYSKEYDOWN && wParam != win::VK_DOWN && wParam != win::VK_UP)
        return win::DefWindowProc(hwnd, msg, wParam, lParam);
      KeyDown(hwnd, *s, wParam, msg == win::WM_SYSKEYDOWN);
      return 0;
    case win::WM_CHAR: {
      int row = s->model.RowForChar(static_cast<char>(wParam));
      if (row >= 0) Choose(hwnd, *s, row);
      return 0;
    }

    case win::CB_ADDSTRING: {
      const char* text = ParamAs<char>(lParam);
      return s->model.Add(text ? text : "");
    }
    case win::CB_DELETESTRING:
      if (!s->model.Remove(static_cast<int16_t>(wParam))) return win::CB_ERR;
      SyncText(hwnd, *s);
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return s->model.Count();
    case win::CB_RESETCONTENT:
      s->model.Clear();
      SyncText(hwnd, *s);
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    case win::CB_GETCOUNT:
      return s->model.Count();
    case win::CB_GETCURSEL:
      return s->model.selected < 0 ? win::CB_ERR : s->model.selected;
    case win::CB_SETCURSEL: {
      // The cast turns 0xFFFF into -1, and a negative index answers CB_ERR even if Select accepts
      // it. The parent gets no CBN_SELCHANGE, since this does not go through Choose.
      int index = static_cast<int16_t>(wParam);
      bool ok = s->model.Select(index);
      SyncText(hwnd, *s);
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return ok && index >= 0 ? index : win::CB_ERR;
    }
    case win::CB_GETLBTEXT:
      return ItemMessage(s->model, ItemAsk::Text, wParam, lParam);
    case win::CB_GETLBTEXTLEN:
      return ItemMessage(s->model, ItemAsk::Length, wParam, lParam);
    case win::CB_GETITEMDATA:
      return ItemMessage(s->model, ItemAsk::GetData, wParam, lParam);
    case win::CB_SETITEMDATA:
      return ItemMessage(s->model, ItemAsk::SetData, wParam, lParam);
    case win::CB_SHOWDROPDOWN:
      if (wParam) {
        OpenDrop(hwnd, *s, false);
      } else {
        CloseDrop(hwnd, *s, -1);
      }
      return win::TRUE;
    case win::CB_GETDROPPEDSTATE:
      return s->list ? win::TRUE : win::FALSE;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace user
