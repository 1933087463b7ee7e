// The "LISTBOX" class in the Windows 3.1 look: a white box of text rows, the selected
// row in the highlight colours, the dotted focus rectangle on the caret row, a scroll
// bar when the rows don't fit, selection by mouse, arrow and page keys, and type-ahead
// by first letter. With LBS_NOTIFY the parent hears LBN_SELCHANGE and LBN_DBLCLK.
#include "platform/user/controls/listbox.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/windows/per_window.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace user {

namespace {

constexpr int CTLCOLOR_LISTBOX = 2;
constexpr int kTextInset = 2;

// One per list box, from WM_NCCREATE to WM_NCDESTROY. A nonzero combo turns the list into a
// drop-down: it leaves the focus alone, sends no LBN_SELCHANGE and reports the chosen row through
// done.
struct ListBoxState {
  ListModel model;
  // Comes from WM_SETFONT and is not deleted here; the list deletes just ownFont.
  win::HFONT font = 0;
  win::HFONT ownFont = 0;  // the system font while none is set
  int rowHeight = 0;
  bool focused = false;
  bool tracking = false;  // the left button was pressed on the list
  // The scroll range no longer matches the model. It starts true so that the first sync sets the
  // range.
  bool rangeDirty = true;
  // A combo box's drop-down.
  win::HWND combo = 0;
  void (*done)(win::HWND, int) = nullptr;
};

PerWindow<ListBoxState>& Lists() {
  static PerWindow<ListBoxState> lists;
  return lists;
}

ListBoxState* Get(win::HWND hwnd) { return Lists().Find(hwnd); }

win::LONG Style(win::HWND hwnd) { return win::GetWindowLong(hwnd, win::GWL_STYLE); }

void Notify(win::HWND hwnd, win::UINT code) {
  if (Style(hwnd) & win::LBS_NOTIFY) NotifyParent(hwnd, code);
}

// At least 1, because Paint and RowAt divide by the row height.
int MeasureRow(win::HFONT font) {
  FontSize size = MeasureFont(font);
  return std::max(1, size.height);
}

// Counts whole rows: a client height of 50 with rows of 16 gives 3. SetTop then runs again with
// the old top, because a taller view lowers MaxTop and could leave blank space under the last row.
void UpdateRows(win::HWND hwnd, ListBoxState& s) {
  win::RECT c;
  win::GetClientRect(hwnd, &c);
  s.model.rowsInView = std::max(1, (c.bottom - c.top) / std::max(1, s.rowHeight));
  s.model.SetTop(s.model.top);
}

// The scroll bar follows the list once per change burst, not once per added string.
void SyncScrollBar(win::HWND hwnd, ListBoxState& s) {
  if (!(Style(hwnd) & win::WS_VSCROLL)) return;
  // The range goes first because SetScrollPos clamps to it; a new top beyond the old range would
  // be cut short. Both calls pass FALSE for redraw, so the bar is drawn once, at the end.
  if (s.rangeDirty) {
    win::SetScrollRange(hwnd, win::SB_VERT, 0, s.model.MaxTop(), win::FALSE);
    s.rangeDirty = false;
  }
  if (win::GetScrollPos(hwnd, win::SB_VERT) != s.model.top)
    win::SetScrollPos(hwnd, win::SB_VERT, s.model.top, win::FALSE);
  RedrawScrollBar(hwnd);
}

// Pass true for contents when the items or the row height may have changed, since the scroll range
// depends on them. A hundred strings added before the next paint then cost one range update.
// Changes of selection or top row move the bar at once.
void Changed(win::HWND hwnd, ListBoxState& s, bool contents) {
  if (contents) s.rangeDirty = true;
  win::InvalidateRect(hwnd, nullptr, win::TRUE);
  if (contents) return;  // scroll bar follows at the next paint
  SyncScrollBar(hwnd, s);
}

void DrawRow(win::HWND hwnd, win::HDC hdc, ListBoxState& s, int index, const win::RECT& row) {
  const ListItem& item = s.model.items[static_cast<size_t>(index)];
  const bool selected = index == s.model.selected;
  const bool focus = s.focused && index == s.model.caret;
  // The owner gets the first chance to draw: the combo box for a drop-down, otherwise the parent.
  // A nonzero answer to WM_DRAWITEM ends the row; zero falls through to the ordinary text drawing
  // below.
  if (Style(hwnd) & win::LBS_OWNERDRAWFIXED) {
    win::DRAWITEMSTRUCT dis;
    dis.CtlType = win::ODT_LISTBOX;
    dis.CtlID = static_cast<win::UINT>(win::GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<win::UINT>(index);
    dis.itemAction = win::ODA_DRAWENTIRE;
    dis.itemState = (selected ? win::ODS_SELECTED : 0) | (focus ? win::ODS_FOCUS : 0);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = row;
    dis.itemData = item.data;
    PointerParam p(&dis);
    win::HWND owner = s.combo ? s.combo : win::GetParent(hwnd);
    if (owner && win::SendMessage(owner, win::WM_DRAWITEM, static_cast<win::WPARAM>(dis.CtlID),
                                  p.token()))
      return;
  }
  // Unselected rows need no fill, as Paint has already laid the background over the whole client
  // area.
  if (selected) FillSolid(hdc, row, win::GetSysColor(win::COLOR_HIGHLIGHT));
  win::SetTextColor(hdc, win::GetSysColor(selected ? win::COLOR_HIGHLIGHTTEXT
                                                   : win::COLOR_WINDOWTEXT));
  win::TextOut(hdc, row.left + kTextInset, row.top, item.text.c_str(),
               static_cast<int>(item.text.size()));
  if (focus) FocusDots(hdc, row);
}

void Paint(win::HWND hwnd, ListBoxState& s) {
  win::PAINTSTRUCT ps;
  win::HDC hdc = win::BeginPaint(hwnd, &ps);
  win::RECT c;
  win::GetClientRect(hwnd, &c);
  FillControlBackground(hwnd, hdc, CTLCOLOR_LISTBOX, c);
  win::HGDIOBJ old = win::SelectObject(hdc, s.font ? s.font : s.ownFont);
  // Keeps TextOut from painting a background box over the highlight that DrawRow fills first.
  win::SetBkMode(hdc, win::TRANSPARENT);
  const int first = s.model.top;
  // The extra row covers one cut off by the bottom edge: height 50 with rows of 16 gives 50 / 16 +
  // 1 = 4, the fourth starting at y 48.
  const int last = std::min(s.model.Count(), first + c.bottom / s.rowHeight + 1);
  for (int i = first; i < last; ++i) {
    int y = (i - first) * s.rowHeight;
    win::RECT row{c.left, static_cast<int16_t>(y), c.right, static_cast<int16_t>(y + s.rowHeight)};
    DrawRow(hwnd, hdc, s, i, row);
  }
  // An empty list with the focus shows the rectangle on its first row.
  if (s.model.Count() == 0 && s.focused) {
    FocusDots(hdc, win::RECT{c.left, 0, c.right, static_cast<int16_t>(s.rowHeight)});
  }
  // The list's font must be out of the DC before EndPaint gives the DC back.
  win::SelectObject(hdc, old);
  win::EndPaint(hwnd, &ps);
}

// Rounds down for points above the client area too: with rows of 16, y -1 and -16 both give one
// row above top, and -17 gives two. Plain division would turn -1 into row 0, and dragging upwards
// would not scroll. The result can lie outside the list, so callers check or clamp it.
int RowAt(const ListBoxState& s, int y) {
  int row = y < 0 ? -1 - (-y - 1) / s.rowHeight : y / s.rowHeight;
  return s.model.top + row;
}

// Selects a row the user pointed at or keyed to; tells the parent when it changed.
void UserSelect(win::HWND hwnd, ListBoxState& s, int row, bool notify) {
  row = std::clamp(row, 0, s.model.Count() - 1);
  if (s.model.Count() == 0) return;
  int before = s.model.selected;
  int beforeTop = s.model.top;
  s.model.Select(row);
  // Select can scroll without changing the selection, when the selected row was out of view. That
  // still needs a repaint, but LBN_SELCHANGE goes out just for a different row.
  if (before == s.model.selected && beforeTop == s.model.top) return;
  Changed(hwnd, s, false);
  if (notify && before != s.model.selected) Notify(hwnd, win::LBN_SELCHANGE);
}

void Scroll(win::HWND hwnd, ListBoxState& s, win::WPARAM code, int thumb) {
  // One row less than the view, so a row carries over between pages: with 5 in view, paging down
  // from top 0 goes to 4, the row that was last.
  int page = std::max(1, s.model.rowsInView - 1);
  int top = s.model.top;
  switch (code) {
    case win::SB_LINEUP: --top; break;
    case win::SB_LINEDOWN: ++top; break;
    case win::SB_PAGEUP: top -= page; break;
    case win::SB_PAGEDOWN: top += page; break;
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION: top = thumb; break;
    case win::SB_TOP: top = 0; break;
    case win::SB_BOTTOM: top = s.model.MaxTop(); break;
    default: return;
  }
  // Compares the clamped target, so scrolling on at either end causes no repaint.
  if (std::clamp(top, 0, s.model.MaxTop()) == s.model.top) return;
  s.model.SetTop(top);
  Changed(hwnd, s, false);
}

win::LRESULT StringResult(int index) { return index < 0 ? win::LB_ERR : index; }

}  // namespace

win::LRESULT ItemMessage(ListModel& m, ItemAsk ask, win::WPARAM index, win::LPARAM lParam) {
  // The index is a signed 16-bit value, so 0xFFFF becomes -1 and is refused.
  const int i = static_cast<int16_t>(index);
  if (i < 0 || i >= m.Count()) return win::LB_ERR;
  ListItem& item = m.items[static_cast<size_t>(i)];
  switch (ask) {
    case ItemAsk::Text: {
      // The caller's buffer holds the text and its terminator, as in Windows.
      char* out = const_cast<char*>(ParamAs<char>(lParam));
      if (!out) return win::LB_ERR;
      // The copy includes the terminator but the result does not: "abc" writes 4 bytes and returns
      // 3.
      std::memcpy(out, item.text.c_str(), item.text.size() + 1);
      return static_cast<win::LRESULT>(item.text.size());
    }
    case ItemAsk::Length:
      return static_cast<win::LRESULT>(item.text.size());
    case ItemAsk::GetData:
      return static_cast<win::LRESULT>(item.data);
    case ItemAsk::SetData:
      item.data = static_cast<win::DWORD>(lParam);
      return 0;
  }
  return win::LB_ERR;
}

ListModel* FindListModel(win::HWND hwnd) {
  ListBoxState* s = Get(hwnd);
  return s ? &s->model : nullptr;
}

// Callers may have changed anything through FindListModel, so this counts as a change of contents.
void RefreshListBox(win::HWND hwnd) {
  if (ListBoxState* s = Get(hwnd)) Changed(hwnd, *s, true);
}

int ListRowHeight(win::HWND hwnd) {
  ListBoxState* s = Get(hwnd);
  return s ? s->rowHeight : 0;
}

// With buttonHeld the press went to another window, so tracking is set by hand; otherwise
// WM_LBUTTONUP would ignore the release that chooses a row.
void MakeDropDownList(win::HWND list, win::HWND combo, void (*done)(win::HWND, int), bool buttonHeld) {
  if (ListBoxState* s = Get(list)) {
    s->combo = combo;
    s->done = done;
    s->tracking = buttonHeld;
  }
}

win::LRESULT ListBoxProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  // The state has to exist before WM_CREATE and WM_SIZE use it. LBS_SORT is read once here, so a
  // later style change does not affect the order.
  if (msg == win::WM_NCCREATE) {
    ListBoxState& s = Lists().Add(hwnd);
    s.model.sorted = (Style(hwnd) & win::LBS_SORT) != 0;
    s.ownFont = CreateSystemUiFont();
    s.rowHeight = MeasureRow(s.ownFont);
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ListBoxState* s = Get(hwnd);
  // Windows sends some messages before WM_NCCREATE, when there is no state yet.
  if (!s) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case win::WM_CREATE:
    case win::WM_SIZE:
      UpdateRows(hwnd, *s);
      // A new height changes rowsInView, and with it MaxTop and the scroll range.
      s->rangeDirty = true;
      SyncScrollBar(hwnd, *s);
      return 0;
    case win::WM_NCDESTROY:
      // The font is deleted while s still exists; s must not be used after Remove.
      if (s->ownFont) win::DeleteObject(s->ownFont);
      Lists().Remove(hwnd);
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    case win::WM_PAINT:
      // Settles the range that Changed put off, before the rows are drawn.
      if (s->rangeDirty) SyncScrollBar(hwnd, *s);
      Paint(hwnd, *s);
      return 0;
    case win::WM_ERASEBKGND:
      return 1;  // painted whole
    case win::WM_SETFONT:
      s->font = static_cast<win::HFONT>(wParam);
      s->rowHeight = MeasureRow(s->font ? s->font : s->ownFont);
      UpdateRows(hwnd, *s);
      // lParam is the sender's redraw flag. Without it nothing is repainted now, but the range
      // stays marked for the next sync.
      if (lParam) Changed(hwnd, *s, true);
      else s->rangeDirty = true;
      return 0;
    case win::WM_GETFONT:
      return s->font;
    case win::WM_GETDLGCODE:
      // Keeps a dialog from taking the arrow keys and letters for its own navigation.
      return win::DLGC_WANTARROWS | win::DLGC_WANTCHARS;
    case win::WM_SETFOCUS:
      s->focused = true;
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      Notify(hwnd, win::LBN_SETFOCUS);
      return 0;
    case win::WM_KILLFOCUS:
      s->focused = false;
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      Notify(hwnd, win::LBN_KILLFOCUS);
      return 0;

    case win::LB_ADDSTRING:
    case win::LB_INSERTSTRING: {
      const char* text = ParamAs<char>(lParam);
      std::string t = text ? text : "";
      // LB_ADDSTRING honours the sort order. LB_INSERTSTRING uses the given index even in a sorted
      // list, with 0xFFFF read as -1 for the end.
      int at = msg == win::LB_ADDSTRING ? s->model.Add(t)
                                        : s->model.Insert(static_cast<int16_t>(wParam), t);
      Changed(hwnd, *s, true);
      return at;
    }
    case win::LB_DELETESTRING:
      if (!s->model.Remove(static_cast<int16_t>(wParam))) return win::LB_ERR;
      Changed(hwnd, *s, true);
      return s->model.Count();
    case win::LB_RESETCONTENT:
      s->model.Clear();
      Changed(hwnd, *s, true);
      return 0;
    case win::LB_SETCURSEL: {
      int index = static_cast<int16_t>(wParam);
      bool ok = s->model.Select(index);
      Changed(hwnd, *s, false);
      // Clearing the selection with -1 succeeds in the model, yet the message still answers
      // LB_ERR.
      return ok && index >= 0 ? index : win::LB_ERR;
    }
    case win::LB_GETCURSEL:
      return StringResult(s->model.selected);
    case win::LB_GETCOUNT:
      return s->model.Count();
    case win::LB_GETTEXT:
      return ItemMessage(s->model, ItemAsk::Text, wParam, lParam);
    case win::LB_GETTEXTLEN:
      return ItemMessage(s->model, ItemAsk::Length, wParam, lParam);
    case win::LB_GETITEMDATA:
      return ItemMessage(s->model, ItemAsk::GetData, wParam, lParam);
    case win::LB_SETITEMDATA:
      return ItemMessage(s->model, ItemAsk::SetData, wParam, lParam);
    case win::LB_FINDSTRING:
    case win::LB_SELECTSTRING: {
      const char* text = ParamAs<char>(lParam);
      // The search begins after the given row: -1 starts at row 0, and 4 starts at row 5. Find
      // wraps, so row 4 itself is tried last.
      int start = static_cast<int16_t>(wParam) + 1;
      int found = s->model.Find(text ? text : "", start, false);
      if (found >= 0 && msg == win::LB_SELECTSTRING) {
        s->model.Select(found);
        Changed(hwnd, *s, false);
      }
      return StringResult(found);
    }
    case win::LB_GETTOPINDEX:
      return s->model.top;
    case win::LB_SETTOPINDEX:
      s->model.SetTop(static_cast<int16_t>(wParam));
      Changed(hwnd, *s, false);
      return 0;
    case win::LB_GETITEMHEIGHT:
      return s->rowHeight;
    case win::LB_SETITEMHEIGHT:
      s->rowHeight = std::max(1, static_cast<int>(static_cast<int16_t>(win::LOWORD(static_cast<win::DWORD>(lParam)))));
      UpdateRows(hwnd, *s);
      Changed(hwnd, *s, true);
      return 0;
    case win::LB_DIR: {
      const char* fileSpec = ParamAs<char>(lParam);
      int last = FillFromFolder(s->model, static_cast<win::UINT>(wParam), fileSpec ? fileSpec : "");
      Changed(hwnd, *s, true);
      return last;
    }

    case win::WM_VSCROLL:
      // The message carries just 16 bits of the position. While the thumb is held, ThumbPosition
      // gives back the whole value: 40000 would otherwise read as -25536.
      Scroll(hwnd, *s, wParam, ThumbPosition(hwnd, win::LOWORD(static_cast<win::DWORD>(lParam))));
      return 0;
    case win::WM_KEYDOWN: {
      int row = s->model.RowForKey(wParam);
      if (row >= 0) UserSelect(hwnd, *s, row, true);
      return 0;
    }
    case win::WM_CHAR: {
      int row = s->model.RowForChar(static_cast<char>(wParam));
      if (row >= 0) UserSelect(hwnd, *s, row, true);
      return 0;
    }
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK: {
      win::POINT pt = win::MAKEPOINT(lParam);
      win::RECT c;
      win::GetClientRect(hwnd, &c);
      if (s->combo && !win::PtInRect(&c, pt)) {
        // Outside the drop-down: it closes with nothing chosen.
        if (s->done) s->done(s->combo, -1);
        return 0;
      }
      if (!s->combo) win::SetFocus(hwnd);
      int row = RowAt(*s, pt.y);
      // A press below the last row does nothing. Without this check UserSelect would clamp it and
      // choose the last row, which is what a drag past the end does.
      if (row >= s->model.Count()) return 0;
      UserSelect(hwnd, *s, row, !s->combo);
      s->tracking = true;
      // Moves and the release keep arriving when the pointer leaves the list.
      win::SetCapture(hwnd);
      // Sent after UserSelect, so the parent hears of a new selection before the double click.
      if (msg == win::WM_LBUTTONDBLCLK && !s->combo) Notify(hwnd, win::LBN_DBLCLK);
      return 0;
    }
    case win::WM_MOUSEMOVE: {
      win::POINT pt = win::MAKEPOINT(lParam);
      if (s->combo) {
        // A drop-down follows the pointer only while it is over the rows.
        win::RECT c;
        win::GetClientRect(hwnd, &c);
        if (!win::PtInRect(&c, pt)) return 0;
      } else if (!s->tracking) {
        return 0;
      }
      UserSelect(hwnd, *s, RowAt(*s, pt.y), !s->combo);
      return 0;
    }
    case win::WM_LBUTTONUP: {
      // A drop-down opened without the button held ignores a release until it has had a press of
      // its own.
      if (!s->tracking) return 0;
      s->tracking = false;
      if (!s->combo) {
        win::ReleaseCapture();
        return 0;
      }
      win::POINT pt = win::MAKEPOINT(lParam);
      win::RECT c;
      win::GetClientRect(hwnd, &c);
      // A release outside calls nothing, so the drop-down stays open. The callback may end the
      // list, so nothing reads s after it.
      if (win::PtInRect(&c, pt) && s->done) s->done(s->combo, s->model.selected);
      return 0;
    }
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace user
