// TTrelvioWnd: the dashboard, the program's one top-level window. A styled caption frame
// 322 wide, short (102) or tall (182), holding the resource gauge and the clock, which it
// paints, the launcher panel and two option check boxes. It gives the caption buttons their
// meaning, carries the popup menu's commands, samples memory and resources every second,
// and keeps its state in the settings file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/b_check_box.h"
#include "frame/stl_window.h"
#include "launcher/app_window.h"
#include "monitor/clock.h"
#include "platform/kernel/settings_store.h"

// The popup menu's commands.
constexpr int CM_SIZETOGGLE = 121;
constexpr int CM_MINIMIZE = 122;
constexpr int CM_ADDAPP = 123;
constexpr int CM_DELETEAPP = 124;
constexpr int CM_LAUNCHAPP = 125;
constexpr int CM_CLOSE = 138;
constexpr int CM_ABOUT = 139;

// The two option check boxes of the tall window.
constexpr int IDC_ALWAYSONTOP = 201;
constexpr int IDC_LOADWITHWINDOWS = 202;

// The sampling timer that drives the gauge and the clock: id 1, every second.
constexpr int TIMER_SAMPLE = 1;
constexpr int TIMER_SAMPLE_MS = 1000;

class TTrelvioWnd : public TStlWindow {
 public:
  // The real program: the settings file "trelvio.ini" and the desktop's "win.ini".
  TTrelvioWnd(TWindow* parent, const char* title);
  // With stores of the caller's, which must outlive the window: settingsFile for the
  // dashboard's own state, winIni for the run line and the time format.
  TTrelvioWnd(TWindow* parent, const char* title, SettingsStore& settingsFile,
              SettingsStore& winIni);
  ~TTrelvioWnd() override;

  // ---- Framework operations ----
  bool CanClose() override;
  void Paint(win::HDC dc, bool erase, TRect& rect) override;
  void GetWindowClass(win::WNDCLASS& wc) override;
  void SetupWindow() override;

  // ---- Caption operations ----
  // Minimises; the next tick then writes the figures into the icon title.
  void CaptionMinimize(win::UINT code) override;
  // Switches between the short and the tall window.
  void CaptionMaximize(win::UINT code) override;
  // The popup menu under the system box.
  void CaptionMenu() override;

  // Makes the window topmost, or not, as check box 201 says.
  void ApplyAlwaysOnTop(win::UINT code = 0);
  // 0 loads the settings, anything else saves them (and the run line).
  void TransferSettings(int direction);

  // ---- State ----
  int16_t RButtonPressed = 0;  // a right press in the client area awaits its release
  int16_t RepaintGauge = 1;
  int16_t StartMinimized = 0;  // minimise at the first tick
  TRect GaugeRect;
  TRect ClockRect;
  int64_t FreeMem = 0;  // bytes; 64-bit so that today's figures do not wrap
  int32_t FreeRes = 0;  // per cent
  TAppWindow* Launcher = nullptr;
  TBCheckBox* AlwaysOnTopBox = nullptr;
  TBCheckBox* LoadWithWindowsBox = nullptr;
  win::HFONT SmallFont = 0;
  std::string StartDir;  // the working directory at set-up
  // A memory DC with SmallFont selected, kept for the window's life: the tick measures on
  // it where its figures and time look different.
  win::HDC MeasureDC = 0;

  void EvTimer(win::UINT id);
  void EvWindowPosChanged(const win::WINDOWPOS& pos);
  void EvRButtonDown(win::UINT modKeys, const TPoint& p);
  void EvRButtonUp(win::UINT modKeys, const TPoint& p);
  void CmSizeToggle();
  void CmMinimize();
  void CmAddApp();
  void CmDeleteApp();
  void CmLaunchApp();
  void CmClose();
  void CmAbout();
  void CmLoadWithWindows(win::UINT code);

  DECLARE_RESPONSE_TABLE(TTrelvioWnd);

 private:
  void Init();
  void Sample();
  std::string AddAppFolder() const;
  void KeepOnTheSecond(const win::TimeOfDay& now);
  void InvalidatePart(const win::RECT& part);

  // What the gauge and the clock box show once the paints asked for are done. A tick
  // invalidates only where its figures or its time look different from them: the rest of
  // the two boxes would be painted again with the same pixels. Known from the first paint,
  // which draws the whole window.
  struct ShownFigures {
    bool known = false;
    int64_t mem = 0;
    int32_t res = 0;
  };
  ShownFigures ShownGauge;
  ClockText ShownClock;
  bool ShownClockKnown = false;
  // The sample timer's period was cut short to bring its next tick onto the wall clock's
  // second; that tick gives it the whole second again.
  bool TimerCut = false;

  std::string LastAddFolder;  // where the last program added with the dialog lies

  std::unique_ptr<SettingsStore> OwnFile;
  std::unique_ptr<SettingsStore> OwnWinIni;
  SettingsStore* File;
  SettingsStore* WinIni;
  ClockSettings ClockFormat;  // WIN.INI's [intl], read again when the file changes
};
