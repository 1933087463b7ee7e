#include "frame/stl_window.h"

#include <cstring>

#include "frame/caption_geometry.h"

DEFINE_RESPONSE_TABLE(TStlWindow, TFrameWindow,
                      ev::ChildNotifyAllCodes(IDB_MINIMIZE, &TStlWindow::CaptionMinimize),
                      ev::ChildNotifyAllCodes(IDB_MAXIMIZE, &TStlWindow::CaptionMaximize),
                      ev::ChildNotifyAllCodes(IDB_SYSBOX, &TStlWindow::CaptionSysBox),
                      ev::Activate(&TStlWindow::EvActivate),
                      ev::LButtonDown(&TStlWindow::EvLButtonDown),
                      ev::LButtonUp(&TStlWindow::EvLButtonUp),
                      ev::LButtonDblClk(&TStlWindow::EvLButtonDblClk),
                      ev::Message(win::WM_SYSCOMMAND, &TStlWindow::EvSysCommand));

namespace {
// Caption button faces are 11 x 11, 4 pixels from the top.
constexpr int kButtonSize = 11;
constexpr int kButtonTop = 4;

void DrawLine(win::HDC dc, const CaptionLine& line) {
  win::MoveTo(dc, line.from.x, line.from.y);
  win::LineTo(dc, line.to.x, line.to.y);
}
}  // namespace

TStlWindow::TStlWindow(TWindow* parent, const char* title, int x, int y, int w, int h, bool child)
    : TFrameWindow(parent, title, nullptr, false, nullptr) {
  ParentWnd = 0;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = child ? (win::WS_CHILD | win::WS_VISIBLE)
                     : (win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER);
  // The class is named after this copy, so a longer title is cut to what it holds.
  std::strncpy(CaptionText, title ? title : "", sizeof CaptionText - 1);
  CaptionText[sizeof CaptionText - 1] = '\0';
  ButtonDown = CaptionDrag = Active = HasMenu = Maximized = 0;
  SetCaptionRect(w);
}

TStlWindow::~TStlWindow() {
  win::DestroyCursor(GrabCursor);
  if (ClassCursor || BkBrush) {
    // The class's cursor and brush go with the frame that made them; the class goes too,
    // so a later frame of the same title registers it afresh with live ones.
    if (HWindow) Destroy();
    win::UnregisterClass(CaptionText, GetInstance());
    win::DestroyCursor(ClassCursor);
    win::DeleteObject(BkBrush);
  }
}

void TStlWindow::SetCaptionRect(int w) {
  CaptionRect = CaptionRectFor((Attr.Style & win::WS_CHILD) != 0, w);
}

void TStlWindow::ReadCaptionColors() {
  CaptionColors[0] = win::GetSysColor(win::COLOR_ACTIVECAPTION);
  CaptionColors[1] = win::GetSysColor(win::COLOR_INACTIVECAPTION);
  CaptionColors[2] = win::GetSysColor(win::COLOR_CAPTIONTEXT);
  CaptionColors[3] = win::GetSysColor(win::COLOR_INACTIVECAPTIONTEXT);
}

void TStlWindow::SetupWindow() {
  // The buttons are made here and at once; the framework's own child creation is not run.
  if (Attr.Style & win::WS_CHILD) ParentWnd = win::GetParent(HWindow);
  win::InvalidateRect(HWindow, nullptr, win::TRUE);
  GrabCursor = win::LoadCursor(GetInstance(), win::MAKEINTRESOURCE(2));
  const int w = Attr.W;
  SysButton = new TBButton(this, IDB_SYSBOX, "*", 4, kButtonTop, kButtonSize, kButtonSize);
  MinButton = new TBButton(this, IDB_MINIMIZE, "*", w - 32, kButtonTop, kButtonSize, kButtonSize);
  MaxButton = new TBButton(this, IDB_MAXIMIZE, "*", w - 19, kButtonTop, kButtonSize, kButtonSize);
  SysButton = static_cast<TBButton*>(MakeWindow(SysButton));
  MinButton = static_cast<TBButton*>(MakeWindow(MinButton));
  MaxButton = static_cast<TBButton*>(MakeWindow(MaxButton));
  ReadCaptionColors();
}

void TStlWindow::GetWindowClass(win::WNDCLASS& wc) {
  TFrameWindow::GetWindowClass(wc);
  const win::HBITMAP pattern = win::LoadBitmap(GetInstance(), "BKBMP");
  BkBrush = win::CreatePatternBrush(pattern);
  wc.hbrBackground = BkBrush;
  win::DeleteObject(pattern);
  wc.hIcon = win::LoadIcon(GetInstance(), "I2");
  ClassCursor = win::LoadCursor(wc.hInstance, win::MAKEINTRESOURCE(4));
  wc.hCursor = ClassCursor;
  wc.style |= win::CS_DBLCLKS;
}

const char* TStlWindow::GetClassName() { return CaptionText; }

void TStlWindow::Paint(win::HDC dc, bool erase, TRect& rect) {
  TFrameWindow::Paint(dc, erase, rect);
  // A paint of the parts below (the dashboard's each second) leaves the caption alone:
  // none of it would land inside the box being painted. The painters after this one set
  // their own text settings.
  const win::RECT reach = CaptionPaintBounds(CaptionRect, Attr.W);
  win::RECT meets;
  if (!win::IntersectRect(&meets, &reach, &rect)) return;
  const CaptionBevel bevel = CaptionBevelFor(CaptionRect);

  const win::HPEN grey = win::CreatePen(win::PS_SOLID, 1, win::RGB(128, 128, 128));
  win::HGDIOBJ oldPen = win::SelectObject(dc, grey);
  DrawLine(dc, bevel.greyRight);
  DrawLine(dc, bevel.greyBottom);
  win::SelectObject(dc, oldPen);
  win::DeleteObject(grey);

  const win::HPEN white = win::CreatePen(win::PS_SOLID, 1, win::RGB(255, 255, 255));
  oldPen = win::SelectObject(dc, white);
  DrawLine(dc, bevel.whiteTop);
  DrawLine(dc, bevel.whiteLeft);
  win::SelectObject(dc, oldPen);
  win::DeleteObject(white);

  const win::HBRUSH fill = win::CreateSolidBrush(CaptionColors[Active ? 0 : 1]);
  const win::HGDIOBJ oldBrush = win::SelectObject(dc, fill);
  const win::RECT box = CaptionFillFor(CaptionRect);
  win::Rectangle(dc, box.left, box.top, box.right, box.bottom);
  win::SelectObject(dc, oldBrush);
  win::DeleteObject(fill);

  const win::HFONT font =
      win::CreateFont(kCaptionFontHeight, 0, 0, 0, win::FW_BOLD, 0, 0, 0, win::ANSI_CHARSET,
                      win::OUT_DEFAULT_PRECIS, win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY,
                      win::DEFAULT_PITCH, "Helv");
  const win::HGDIOBJ oldFont = win::SelectObject(dc, font);
  win::SetTextAlign(dc, win::TA_CENTER | win::TA_TOP);
  win::SetTextColor(dc, CaptionColors[Active ? 2 : 3]);
  win::SetBkMode(dc, win::TRANSPARENT);
  const win::POINT at = CaptionTextPoint(Attr.W);
  win::TextOut(dc, at.x, at.y, CaptionText, static_cast<int>(std::strlen(CaptionText)));
  win::SelectObject(dc, oldFont);
  win::DeleteObject(font);
}

void TStlWindow::CaptionMinimize(win::UINT) { win::ShowWindow(HWindow, win::SW_MINIMIZE); }

void TStlWindow::CaptionMaximize(win::UINT) {}

void TStlWindow::CaptionSysBox(win::UINT code) {
  // WM_CLOSE may destroy this object's window before it returns: nothing follows it.
  if (code == win::BN_DOUBLECLICKED || !HasMenu)
    win::SendMessage(HWindow, win::WM_CLOSE, 0, 0);
  else
    CaptionMenu();
}

void TStlWindow::CaptionMenu() {}

// Alt+Space opens the popup menu as a click on the system box does.
win::LRESULT TStlWindow::EvSysCommand(win::WPARAM command, win::LPARAM key) {
  if ((command & 0xFFF0) == win::SC_KEYMENU && key == ' ') {
    if (HasMenu) CaptionMenu();
    return 0;
  }
  return DefaultProcessing();
}

void TStlWindow::EvActivate(win::UINT state, bool, win::HWND) {
  Active = state != win::WA_INACTIVE;
  win::InvalidateRect(HWindow, nullptr, win::TRUE);
}

void TStlWindow::EvLButtonDown(win::UINT, const TPoint& p) {
  const win::LPARAM where = GetCurrentEvent().LParam;
  if (CaptionHit(CaptionRect, p)) {
    CaptionDrag = 1;
    win::SetCursor(GrabCursor);
    win::SendMessage(HWindow, win::WM_ACTIVATE, win::WA_ACTIVE, 0);
    // The system moves the window with the mouse and returns once the button is up.
    win::SendMessage(HWindow, win::WM_NCLBUTTONDOWN, win::HTCAPTION, where);
  } else {
    CaptionDrag = 0;
    win::SendMessage(HWindow, win::WM_ACTIVATE, win::WA_ACTIVE, 0);
  }
  if (ParentWnd) win::PostMessage(ParentWnd, win::WM_CHILDACTIVATE, 0, win::MAKELPARAM(HWindow, 0));
  ButtonDown = 1;
}

void TStlWindow::EvLButtonUp(win::UINT, const TPoint&) {
  if (!ButtonDown) return;
  if (CaptionDrag) {
    win::SendMessage(HWindow, win::WM_NCLBUTTONUP, win::HTCAPTION, GetCurrentEvent().LParam);
    win::SetCursor(ClassCursor);
  }
  ButtonDown = 0;
  CaptionDrag = 0;
}

void TStlWindow::EvLButtonDblClk(win::UINT, const TPoint& p) {
  if (CaptionHit(CaptionRect, p)) CaptionMaximize(0);
}
