#include "app/trelvio_wnd.h"

#include <cstring>

#include "app/settings_transfer.h"
#include "monitor/clock.h"
#include "monitor/gauge.h"
#include "platform/kernel/folder_list.h"
#include "platform/owl/dialog.h"
#include "platform/shell/commdlg.h"

DEFINE_RESPONSE_TABLE(
    TTrelvioWnd, TStlWindow, ev::Timer(&TTrelvioWnd::EvTimer),
    ev::WindowPosChanged(&TTrelvioWnd::EvWindowPosChanged),
    ev::RButtonDown(&TTrelvioWnd::EvRButtonDown), ev::RButtonUp(&TTrelvioWnd::EvRButtonUp),
    ev::Command(CM_SIZETOGGLE, &TTrelvioWnd::CmSizeToggle),
    ev::Command(CM_MINIMIZE, &TTrelvioWnd::CmMinimize),
    ev::Command(CM_ADDAPP, &TTrelvioWnd::CmAddApp),
    ev::Command(CM_DELETEAPP, &TTrelvioWnd::CmDeleteApp),
    ev::Command(CM_LAUNCHAPP, &TTrelvioWnd::CmLaunchApp),
    ev::Command(CM_CLOSE, &TTrelvioWnd::CmClose), ev::Command(CM_ABOUT, &TTrelvioWnd::CmAbout),
    ev::ChildNotifyAllCodes(IDC_ALWAYSONTOP, &TTrelvioWnd::ApplyAlwaysOnTop),
    ev::ChildNotifyAllCodes(IDC_LOADWITHWINDOWS, &TTrelvioWnd::CmLoadWithWindows));

namespace {

constexpr int kWidth = 322;
constexpr int kShortHeight = 102;
constexpr int kTallHeight = 182;
// What the tall state adds to the window and to the dropped-down launcher.
constexpr int kTallExtra = kTallHeight - kShortHeight;

// Feeds the default X for a settings file that holds none: on a 1024-pixel screen
// ReadStartupSettings gives 1024 / 2 - 61 = 451.
int ScreenWidth() {
  const win::HDC screen = win::GetDC(0);
  const int width = win::GetDeviceCaps(screen, win::HORZRES);
  win::ReleaseDC(0, screen);
  return width;
}

// The dashboard as the settings transfer sees it.
class DashboardSettings : public SettingsSubject {
 public:
  explicit DashboardSettings(TTrelvioWnd& w) : W(w) {}

  // A missing launcher counts as full, so LoadSettings stops before its first AddApp, which uses
  // Launcher without a test.
  bool CheckFull() override { return !W.Launcher || W.Launcher->CheckFull(); }
  void AddApp(const std::string& path) override {
    char buffer[APP_PATH_SIZE] = {};
    std::strncpy(buffer, path.c_str(), sizeof buffer - 1);
    W.Launcher->AddApp(buffer);
  }
  void SelectApp(int index) override {
    if (W.Launcher) W.Launcher->SelectApp(static_cast<int16_t>(index));
  }
  // Gives 0 without a launcher, which also keeps SaveSettings from calling AppPath, where Launcher
  // is used untested.
  int AppCount() const override { return W.Launcher ? W.Launcher->AppCount : 0; }
  std::string AppPath(int i) const override { return W.Launcher->AppPaths[i]; }
  int Selected() const override { return W.Launcher ? W.Launcher->Selected : 0; }

  bool IsMinimized() const override { return W.IsIconic(); }
  win::RECT WindowRect() const override { return W.GetWindowRect(); }
  int Maximized() const override { return W.Maximized; }
  void ToggleSize() override { W.CaptionMaximize(0); }

  int AlwaysOnTopState() const override { return State(W.AlwaysOnTopBox); }
  void TickAlwaysOnTop() override {
    if (!W.AlwaysOnTopBox) return;
    W.AlwaysOnTopBox->SetCheck(win::BF_CHECKED);
    W.ApplyAlwaysOnTop();
  }
  int LoadWithWindowsState() const override { return State(W.LoadWithWindowsBox); }
  void TickLoadWithWindows() override {
    if (W.LoadWithWindowsBox) W.LoadWithWindowsBox->SetCheck(win::BF_CHECKED);
  }

 private:
  static int State(TBCheckBox* box) {
    return box ? static_cast<int>(box->HandleMessage(win::BM_GETCHECK)) : 0;
  }
  TTrelvioWnd& W;
};

}  // namespace

// File and WinIni can point into the owned stores because the header declares the owners first,
// and members are initialised in declaration order. Init replaces the place and size given to the
// base.
TTrelvioWnd::TTrelvioWnd(TWindow* parent, const char* title)
    : TStlWindow(parent, title, 20, 20, 222, 122, false),
      OwnFile(std::make_unique<ProfileSettingsStore>(kSettingsFile)),
      OwnWinIni(std::make_unique<ProfileSettingsStore>("win.ini")),
      File(OwnFile.get()),
      WinIni(OwnWinIni.get()) {
  Init();
}

TTrelvioWnd::TTrelvioWnd(TWindow* parent, const char* title, SettingsStore& settingsFile,
                         SettingsStore& winIni)
    : TStlWindow(parent, title, 20, 20, 222, 122, false), File(&settingsFile), WinIni(&winIni) {
  Init();
}

void TTrelvioWnd::Init() {
  const StartupSettings start = ReadStartupSettings(*File, ScreenWidth());
  Attr.X = start.x;
  Attr.Y = start.y;
  Attr.W = kWidth;
  Attr.H = kShortHeight;
  Attr.Style = win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER;
  StartMinimized = start.startMinimized ? 1 : 0;
  CaptionRect = TRect(0, 0, Attr.W - 2, 20);
  GaugeRect = TRect(0, 21, 120, 100);
  ClockRect = TRect(120, 50, 240, 70);
  RepaintGauge = 1;
}

TTrelvioWnd::~TTrelvioWnd() {
  win::DeleteDC(MeasureDC);
  win::DeleteObject(SmallFont);
}

void TTrelvioWnd::GetWindowClass(win::WNDCLASS& wc) {
  TStlWindow::GetWindowClass(wc);
  wc.hIcon = win::LoadIcon(GetInstance(), "TRELVIO");
}

void TTrelvioWnd::SetupWindow() {
  TStlWindow::SetupWindow();
  SmallFont =
      win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEFAULT_PRECIS,
                      win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY, win::DEFAULT_PITCH, "Helv");
  MeasureDC = win::CreateCompatibleDC(0);
  win::SelectObject(MeasureDC, SmallFont);
  // Started so that its ticks fall just after the wall clock's seconds, and the clock's
  // text changes as each second turns: the first comes as the next second turns (at most
  // a second after set-up), and gives the timer its whole second from there.
  const int first = PeriodToTheSecond(win::GetTimeOfDay().millisecond);
  TimerCut = first != 0;
  win::SetTimer(HWindow, TIMER_SAMPLE, TimerCut ? first : TIMER_SAMPLE_MS, nullptr);
  Sample();  // so that the first paint shows real figures
  Launcher =
      static_cast<TAppWindow*>(MakeWindow(new TAppWindow(this, "App_Wnd", 120, 24, 190, 20)));
  AlwaysOnTopBox = static_cast<TBCheckBox*>(
      MakeWindow(new TBCheckBox(this, IDC_ALWAYSONTOP, "Always on Top", 5, 105, 115, 20)));
  LoadWithWindowsBox = static_cast<TBCheckBox*>(
      MakeWindow(new TBCheckBox(this, IDC_LOADWITHWINDOWS, "Load with Windows", 5, 125, 115, 20)));
  for (TBCheckBox* box : {AlwaysOnTopBox, LoadWithWindowsBox})
    if (box) box->HandleMessage(win::WM_SETFONT, SmallFont, win::MAKELPARAM(1, 0));
  HasMenu = 1;
  StartDir = win::GetCurrentDirectory();
  TransferSettings(0);
}

void TTrelvioWnd::Sample() {
  FreeMem = static_cast<int64_t>(win::GetFreeSpace(0));
  FreeRes = static_cast<int32_t>(win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES) & 0xFFFF);
}

void TTrelvioWnd::Paint(win::HDC dc, bool erase, TRect& rect) {
  TStlWindow::Paint(dc, erase, rect);
  const TRect client = GetClientRect();
  win::RECT both;
  if (RepaintGauge || win::UnionRect(&both, &rect, &client)) {
    PaintGauge(dc, SmallFont, FreeMem, FreeRes);
    RepaintGauge = 0;
  }
  const ClockText drawn =
      PaintClock(dc, SmallFont, ClockRect, ClockFormat.From(*WinIni, win::GetTickCount()));
  // A paint that drew other figures or another time than the boxes were known to show (a
  // second turned before its tick, the figures were reset) may have drawn them over only a
  // part of what differs: the rest follows in the next paint, before anything is shown.
  if (!ShownGauge.known) {
    ShownGauge = {true, FreeMem, FreeRes};
  } else if (FreeMem != ShownGauge.mem || FreeRes != ShownGauge.res) {
    InvalidatePart(GaugeChange(dc, SmallFont, GaugeRect, ShownGauge.mem, ShownGauge.res,
                               FreeMem, FreeRes));
    ShownGauge = {true, FreeMem, FreeRes};
  }
  if (ShownClockKnown && !(drawn == ShownClock))
    InvalidatePart(ClockChange(dc, SmallFont, ClockRect, ShownClock, drawn));
  ShownClock = drawn;
  ShownClockKnown = true;
}

void TTrelvioWnd::InvalidatePart(const win::RECT& part) {
  if (!win::IsRectEmpty(&part)) win::InvalidateRect(HWindow, &part, win::TRUE);
}

// A tick that came more than a moment after the wall clock's second turned (the first one,
// or one after the clock was set or the machine slept) cuts the next period short so that
// the tick after it falls just after a turn; that one gives the timer its whole second
// back, and the beat is kept from there.
void TTrelvioWnd::KeepOnTheSecond(const win::TimeOfDay& now) {
  if (TimerCut) {
    win::SetTimer(HWindow, TIMER_SAMPLE, TIMER_SAMPLE_MS, nullptr);
    TimerCut = false;
  } else if (const int period = PeriodToTheSecond(now.millisecond)) {
    win::SetTimer(HWindow, TIMER_SAMPLE, static_cast<win::UINT>(period), nullptr);
    TimerCut = true;
  }
}

void TTrelvioWnd::EvTimer(win::UINT) {
  const win::TimeOfDay now = win::GetTimeOfDay();
  KeepOnTheSecond(now);
  const int64_t prevMem = FreeMem;
  const int32_t prevRes = FreeRes;
  if (win::IsWindowVisible(HWindow)) {
    Sample();
    const bool changed = FreeMem != prevMem || FreeRes != prevRes;
    if (!win::IsIconic(HWindow)) {
      // Each box is invalidated only where the new figures or time look different from
      // what it shows (the memory figure's changed digits, the clock's changed seconds):
      // painting the rest again would give the same pixels. It is measured only when
      // something changed.
      if (changed) {
        RepaintGauge = 1;
        if (!ShownGauge.known) {
          win::InvalidateRect(HWindow, &GaugeRect, win::TRUE);
        } else if (FreeMem != ShownGauge.mem || FreeRes != ShownGauge.res) {
          InvalidatePart(GaugeChange(MeasureDC, SmallFont, GaugeRect, ShownGauge.mem,
                                     ShownGauge.res, FreeMem, FreeRes));
        }
        ShownGauge = {true, FreeMem, FreeRes};
      } else {
        RepaintGauge = 0;
      }
      // The dropped-down launcher covers the clock box.
      if (!Launcher || !Launcher->Expanded) {
        const ClockText line = ClockLine(now, ClockFormat.From(*WinIni, win::GetTickCount()));
        if (!ShownClockKnown) {
          win::InvalidateRect(HWindow, &ClockRect, win::TRUE);
        } else if (!(line == ShownClock)) {
          InvalidatePart(ClockChange(MeasureDC, SmallFont, ClockRect, ShownClock, line));
        }
        ShownClock = line;
        ShownClockKnown = true;
      }
    } else if (changed) {
      win::SetWindowText(HWindow, MinimizedTitle(FreeMem, FreeRes).c_str());
    }
  }
  if (StartMinimized) {
    StartMinimized = 0;
    win::ShowWindow(HWindow, win::SW_MINIMIZE);
  }
}

void TTrelvioWnd::EvWindowPosChanged(const win::WINDOWPOS&) {
  const TCurrentEvent& ev = GetCurrentEvent();
  win::DefWindowProc(HWindow, win::WM_WINDOWPOSCHANGED, ev.WParam, ev.LParam);
  Sample();
  RepaintGauge = 1;
  win::InvalidateRect(HWindow, &GaugeRect, win::TRUE);
  // The whole gauge is painted again, with these figures.
  if (ShownGauge.known) ShownGauge = {true, FreeMem, FreeRes};
}

void TTrelvioWnd::CaptionMinimize(win::UINT code) {
  // The base call has to come before FreeMem is cleared: a position change during it runs
  // EvWindowPosChanged, whose Sample would overwrite the zero.
  TStlWindow::CaptionMinimize(code);
  FreeMem = 0;  // the next tick always sees a change and titles the icon
}

void TTrelvioWnd::CaptionMaximize(win::UINT) {
  RepaintGauge = 1;
  const bool toTall = Maximized == 0;
  win::MoveWindow(HWindow, Attr.X, Attr.Y, Attr.W, toTall ? kTallHeight : kShortHeight, win::TRUE);
  if (Launcher) {
    // An open list is toggled first, so its open height does not change while it is shown. That
    // height then gains 182 - 102 = 80 pixels or loses the same 80, so two switches restore it.
    if (Launcher->Expanded) Launcher->ToggleList(Launcher->Selected);
    Launcher->ExpandedHeight =
        static_cast<int16_t>(Launcher->ExpandedHeight + (toTall ? kTallExtra : -kTallExtra));
  }
  // Flips between 0 and 1. SaveSettings writes the value as Size, and loading calls this method
  // once when it is not 0, which fits because Init starts with the short height.
  Maximized = static_cast<int16_t>(1 - Maximized);
}

void TTrelvioWnd::CaptionMenu() {
  const win::HMENU menu = win::CreatePopupMenu();
  // Its top-left corner is the system box's lower-left corner.
  win::POINT at{4, 15};
  if (SysButton)
    at = win::POINT{static_cast<int16_t>(SysButton->Attr.X),
                    static_cast<int16_t>(SysButton->Attr.Y + SysButton->Attr.H)};
  win::ClientToScreen(HWindow, &at);
  win::AppendMenu(menu, win::MF_STRING, CM_SIZETOGGLE, Maximized ? "&Restore" : "Ma&ximize");
  win::AppendMenu(menu, win::MF_STRING, CM_MINIMIZE, "Mi&nimize");
  win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
  win::AppendMenu(menu, win::MF_STRING, CM_ADDAPP, "&Add Application");
  win::AppendMenu(menu, win::MF_STRING, CM_DELETEAPP, "&Delete Application");
  win::AppendMenu(menu, win::MF_STRING, CM_LAUNCHAPP, "&Launch Application");
  win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
  win::AppendMenu(menu, win::MF_STRING, CM_CLOSE, "&Close");
  win::AppendMenu(menu, win::MF_STRING, CM_ABOUT, "&About Trelvio");
  // Returns once the menu is dismissed. The choice arrives as a WM_COMMAND message to this window
  // and goes through the response table, so the menu can be destroyed straight afterwards.
  win::TrackPopupMenu(menu, 0, at.x, at.y, 0, HWindow, nullptr);
  RepaintGauge = 1;
  win::DestroyMenu(menu);
}

void TTrelvioWnd::CmSizeToggle() { CaptionMaximize(0); }

void TTrelvioWnd::CmMinimize() {
  // Saved while the window still has its normal rectangle: SaveSettings leaves the position out
  // when the window is minimised at close, so this one then stays in the file.
  SavePosition(*File, GetWindowRect());
  CaptionMinimize(0);
}

// The folder the Add Application dialog opens in: where the last program was added
// from, else the folder of the list's last program, else the home folder.
std::string TTrelvioWnd::AddAppFolder() const {
  if (!LastAddFolder.empty()) return LastAddFolder;
  if (Launcher && Launcher->AppCount > 0) {
    // The path up to its file title, separator and all ("/", "C:\" at a root).
    const std::string last = Launcher->AppPaths[Launcher->AppCount - 1];
    char title[APP_PATH_SIZE];
    if (win::GetFileTitle(last.c_str(), title, sizeof title) == 0) {
      const size_t name = last.size() - std::strlen(title);
      if (name > 0) return last.substr(0, name);
    }
  }
  return kernel::HomeFolder();
}

// Add Application: the Open dialog; the chosen file is added as a dropped one is. A
// full list shows its message instead of the dialog.
void TTrelvioWnd::CmAddApp() {
  if (!Launcher || Launcher->CheckFull()) return;
  static const char kFilter[] = "Programs\0*.exe;*.com;*.bat;*.pif;*.desktop\0All Files (*.*)\0*.*\0";
  char path[APP_PATH_SIZE] = "";
  const std::string folder = AddAppFolder();
  win::OPENFILENAME ofn;
  ofn.hwndOwner = HWindow;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrTitle = "Add Application";
  ofn.Flags = win::OFN_HIDEREADONLY | win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST;
  if (!win::GetOpenFileName(&ofn) || !Launcher) return;
  LastAddFolder.assign(path, ofn.nFileOffset);
  Launcher->AddDroppedFile(path);
}

void TTrelvioWnd::CmDeleteApp() {
  if (Launcher) Launcher->DeleteApp(-1);
}

void TTrelvioWnd::CmLaunchApp() {
  if (Launcher) Launcher->LaunchApp(win::SW_SHOW);
}

void TTrelvioWnd::CmClose() { win::SendMessage(HWindow, win::WM_CLOSE, 0, 0); }

void TTrelvioWnd::CmAbout() { TDialog(this, "ABOUT").Execute(); }

void TTrelvioWnd::EvRButtonDown(win::UINT, const TPoint&) { RButtonPressed = 1; }

void TTrelvioWnd::EvRButtonUp(win::UINT, const TPoint& p) {
  // Only a release whose press was also seen here counts. The press point is not kept, so a press
  // elsewhere in the client area that ends on the caption opens the dialog too.
  if (!RButtonPressed) return;
  RButtonPressed = 0;
  if (CaptionRect.Contains(p)) CmAbout();
}

void TTrelvioWnd::ApplyAlwaysOnTop(win::UINT) {
  // Runs for every notification of the box, so it reads the check state afresh and ignores the
  // code. A missing box means not topmost. The flags leave moving and sizing on, so the current
  // place and size must be passed along.
  const bool onTop = AlwaysOnTopBox && AlwaysOnTopBox->HandleMessage(win::BM_GETCHECK) == 1;
  win::SetWindowPos(HWindow, onTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, Attr.X, Attr.Y,
                    Attr.W, Attr.H, win::SWP_SHOWWINDOW);
}

// The box's state matters only when the settings are saved at close.
void TTrelvioWnd::CmLoadWithWindows(win::UINT) {}

bool TTrelvioWnd::CanClose() {
  // No further ticks are wanted once closing begins. The save has to happen here, while the
  // launcher and the boxes can still be asked for their state.
  win::KillTimer(HWindow, TIMER_SAMPLE);
  TransferSettings(1);
  return true;
}

void TTrelvioWnd::TransferSettings(int direction) {
  DashboardSettings dashboard(*this);
  if (direction == 0)
    LoadSettings(*File, dashboard);
  else
    SaveSettings(*File, *WinIni, dashboard, win::GetModulePath());
}
