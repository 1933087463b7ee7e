/*
 * Shows the program list as a child panel and turns mouse clicks and dropped files into list
 * operations. On a button release the client point goes through ListY, which adds the rows
 * scrolled away, then RowFromY, and ToggleList or LaunchApp acts on the row. The list base calls
 * back through the overrides at the end for icons, scrolling and message boxes. Painted keeps what
 * the folded panel last drew, and later changes are compared with it to decide on a repaint.
 * BkBrush is made in GetWindowClass, which has to run before the first thumbnail is drawn over it.
 */
#include "launcher/app_window.h"

#include <cstring>

#include "launcher/list_geometry.h"
#include "launcher/thumbnail.h"
#include "platform/owl/scroller.h"

namespace {

// Stands only until the first UpdateScrollRange puts a range computed from the entries in its
// place.
constexpr int kInitialRowRange = 160;
constexpr int kIconX = 4, kIconDy = 2, kIconSize = 16;
constexpr int kTextX = 24, kTextDy = 3;
constexpr int kFileTitleSize = 100;
// Passed as the file index, this makes DragQueryFile return the number of files.
constexpr win::UINT kDropFileCount = 0xFFFF;

// A dropped name is stored only whole and only if it cannot break the settings file:
// a control character (a line break above all) would forge keys there, and a name too
// long for its slot would be stored cut, naming some other file.
bool AcceptableDroppedName(const char* name) {
  const size_t length = std::strlen(name);
  if (length == 0 || length > APP_PATH_SIZE - 1) return false;
  for (const char* c = name; *c != '\0'; ++c) {
    // Plain char may be signed: a letter such as 0xE9 would then be negative, fall below 0x20 and
    // be refused.
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

DEFINE_RESPONSE_TABLE(TAppWindow, TFrameWindow,
                      ev::LButtonDown(&TAppWindow::EvLButtonDown),
                      ev::LButtonDblClk(&TAppWindow::EvLButtonDblClk),
                      ev::LButtonUp(&TAppWindow::EvLButtonUp),
                      ev::RButtonDown(&TAppWindow::EvRButtonDown),
                      ev::RButtonUp(&TAppWindow::EvRButtonUp),
                      ev::DropFiles(&TAppWindow::EvDropFiles));

// The height given is that of one row: with h = 20, rows are 20 pixels tall and the panel drops
// down to 60.
TAppWindow::TAppWindow(TWindow* parent, const char* title, int x, int y, int w, int h)
    : TFrameWindow(parent, title, nullptr, false, nullptr),
      RowHeight(static_cast<int16_t>(h)),
      ExpandedHeight(static_cast<int16_t>(3 * h)) {
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::WS_VSCROLL;
  // One vertical scroll unit is a whole row, so YPos counts rows; ListY and ShownNow rely on that.
  Scroller = new TScroller(this, 1, RowHeight, 1, kInitialRowRange);
}

TAppWindow::~TAppWindow() {
  win::DeleteObject(BkBrush);
  // Done here and not in the list base, because by the time its destructor runs the
  // DeleteThumbnail override is gone.
  for (int i = 0; i < AppCount; ++i) win::DeleteObject(AppIcons[i]);
}

const char* TAppWindow::GetClassName() { return "App_Wnd"; }

void TAppWindow::GetWindowClass(win::WNDCLASS& wc) {
  TFrameWindow::GetWindowClass(wc);
  const win::HBITMAP pattern = win::LoadBitmap(GetInstance(), "BKAPP");
  BkBrush = win::CreatePatternBrush(pattern);
  // The brush keeps its own copy of the pattern, so the bitmap can go at once.
  win::DeleteObject(pattern);
  wc.hbrBackground = BkBrush;
  // The module has no icon of this name: a child window shows none anyway.
  wc.hIcon = win::LoadIcon(GetInstance(), "I2");
  wc.hCursor = win::LoadCursor(wc.hInstance, win::MAKEINTRESOURCE(4));
}

void TAppWindow::SetupWindow() {
  TFrameWindow::SetupWindow();
  // Needs the window handle, so it follows the base call and cannot move into the constructor.
  win::DragAcceptFiles(HWindow, win::TRUE);
}

void TAppWindow::Paint(win::HDC dc, bool, TRect&) {
  const win::HFONT font = win::CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  const win::HGDIOBJ oldFont = win::SelectObject(dc, font);
  win::SetBkMode(dc, win::TRANSPARENT);
  const win::HDC mem = win::CreateCompatibleDC(dc);

  for (int i = 0; i < AppCount; ++i) {
    // A position in the list, with no scroll offset taken off, so dc must arrive with its origin
    // already shifted.
    const int top = i * RowHeight;
    const win::HGDIOBJ oldBitmap = win::SelectObject(mem, AppIcons[i]);
    win::BitBlt(dc, kIconX, top + kIconDy, kIconSize, kIconSize, mem, 0, 0, win::SRCCOPY);
    // Put back in every round: a thumbnail left selected in mem could not be deleted later.
    win::SelectObject(mem, oldBitmap);

    char title[kFileTitleSize] = "";
    // Zero means success; on any other result the row shows its icon alone.
    if (win::GetFileTitle(AppPaths[i], title, kFileTitleSize) == 0)
      win::TextOut(dc, kTextX, top + kTextDy, title, static_cast<int>(std::strlen(title)));

    // Inverting works on pixels already drawn, so it comes after icon and text. A Selected that
    // designates no entry gets no band.
    if (i == Selected) {
      const TRect band(0, top, Attr.W, top + RowHeight);
      win::InvertRect(dc, &band);
    }
  }

  win::DeleteDC(mem);
  win::SelectObject(dc, oldFont);
  win::DeleteObject(font);
  // Recorded only when folded, the one state in which RepaintIfShownChanged compares.
  if (!Expanded) Painted = ShownNow();
}

TAppWindow::ShownRow TAppWindow::ShownNow() const {
  ShownRow shown;
  shown.row = static_cast<int16_t>(Scroller->YPos);
  // A row without an entry keeps the defaults, so two such rows differ only by number. The path is
  // copied because DeleteApp moves other text into the same slot.
  if (shown.row >= 0 && shown.row < AppCount) {
    shown.highlighted = shown.row == Selected;
    shown.icon = AppIcons[shown.row];
    shown.path = AppPaths[shown.row];
  }
  return shown;
}

void TAppWindow::RepaintIfShownChanged() {
  if (!Expanded && HWindow && !(ShownNow() == Painted))
    win::InvalidateRect(HWindow, nullptr, win::TRUE);
}

int16_t TAppWindow::RowFromY(int listY) const { return ::RowFromY(listY, RowHeight); }

// With 20-pixel rows and YPos 3, a click at client y 25 is list y 85, which is row 4.
int TAppWindow::ListY(const TPoint& clientPoint) const {
  return clientPoint.y + static_cast<int>(Scroller->YPos) * RowHeight;
}

void TAppWindow::ToggleList(int16_t row) {
  int height = ExpandedHeight;
  if (Expanded) {
    Selected = row;
    height = RowHeight;
  }
  // Resized before UpdateScrollRange, which measures the client area, and Expanded is flipped
  // before it too, since it selects the way of repainting.
  win::MoveWindow(HWindow, Attr.X, Attr.Y, Attr.W, height, win::TRUE);
  Expanded = static_cast<int16_t>(1 - Expanded);
  UpdateScrollRange();
  // Folded up, the panel shows the selected row; dropping down keeps the row at the top.
  if (!Expanded) Scroller->ScrollTo(0, Selected);
}

void TAppWindow::UpdateScrollRange() {
  win::RECT client;
  win::GetClientRect(HWindow, &client);
  const auto height = static_cast<int16_t>(client.bottom - client.top);
  Scroller->SetRange(1, ScrollRange(AppCount, RowHeight, height));
  // Dropped down, several rows are in view and any of them may have changed, so the whole panel is
  // redrawn.
  if (Expanded) {
    win::InvalidateRect(HWindow, nullptr, win::TRUE);
  } else {
    RepaintIfShownChanged();
  }
}

void TAppWindow::EvLButtonDown(win::UINT, const TPoint&) {
  LButtonPressed = 1;
  // Captured so that the release arrives even outside the panel; above it, the row can then come
  // out as -1.
  win::SetCapture(HWindow);
}

// The second press of a double click: ignored, and its release with it, so a double
// click acts as one click.
void TAppWindow::EvLButtonDblClk(win::UINT, const TPoint&) {}

void TAppWindow::EvLButtonUp(win::UINT, const TPoint& point) {
  if (!LButtonPressed) return;
  LButtonPressed = 0;
  win::ReleaseCapture();
  // The row matters only when folding up; dropping down ignores it.
  ToggleList(RowFromY(ListY(point)));
}

void TAppWindow::EvRButtonDown(win::UINT, const TPoint&) {
  RButtonPressed = 1;
  win::SetCapture(HWindow);
}

void TAppWindow::EvRButtonUp(win::UINT, const TPoint& point) {
  if (!RButtonPressed) return;
  RButtonPressed = 0;
  win::ReleaseCapture();
  const int16_t row = RowFromY(ListY(point));
  if (Expanded) {
    // Folding up stores row in Selected, which is what LaunchApp below starts; a row without an
    // entry starts nothing.
    ToggleList(row);
  } else {
    Selected = row;  // no scrolling: the row released on is the row that starts
    RepaintIfShownChanged();
  }
  LaunchApp(win::SW_SHOW);
}

void TAppWindow::EvDropFiles(win::HDROP drop) {
  if (!CheckFull()) {
    // One byte more than a slot holds, so a name too long to store shows as such.
    char name[APP_PATH_SIZE + 1];
    const win::UINT count = win::DragQueryFile(drop, kDropFileCount, name, sizeof name);
    for (win::UINT i = 0; i < count; ++i) {
      // Emptied first, so a query that writes nothing leaves a name that is refused, not the
      // previous file's.
      name[0] = '\0';
      win::DragQueryFile(drop, i, name, sizeof name);
      AddDroppedFile(name);
      // Leaves as soon as the list is full, so the remaining files do not each bring up a box from
      // AddApp.
      if (CheckFull()) break;
    }
  }
  // Reached on a full list as well, since the drop's memory has to be released either way.
  win::DragFinish(drop);
}

void TAppWindow::AddDroppedFile(char* name) {
  if (AcceptableDroppedName(name)) AddApp(name);
}

win::HICON TAppWindow::ExtractAppIcon(const char* path) {
  return win::ExtractIcon(GetInstance(), path, 0);
}

win::HICON TAppWindow::ProgramIcon() { return win::LoadIcon(GetInstance(), "TRELVIO"); }

win::HBITMAP TAppWindow::MakeThumbnail(win::HICON icon) {
  // The member hides the free function of the same name; without :: the call would not find it.
  return ::MakeThumbnail(HWindow, BkBrush, icon);
}

void TAppWindow::DestroyExtractedIcon(win::HICON icon) { win::DestroyIcon(icon); }

void TAppWindow::DeleteThumbnail(win::HBITMAP thumbnail) { win::DeleteObject(thumbnail); }

void TAppWindow::RunProgram(const char* commandLine, int showCmd) {
  win::WinExec(commandLine, static_cast<win::UINT>(showCmd));
}

void TAppWindow::Beep() { win::MessageBeep(0); }

void TAppWindow::ShowMessage(const char* text, const char* caption, win::UINT flags) {
  win::BWCCMessageBox(HWindow, text, caption, flags);
}

void TAppWindow::ScrollToRow(int16_t row) {
  Scroller->ScrollTo(0, row);
  // Scrolling alone is not enough: deleting the first of several entries leaves row 0 at the top
  // but puts another program in it.
  RepaintIfShownChanged();
}
