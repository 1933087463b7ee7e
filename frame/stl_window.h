// TStlWindow: a frame without a system caption. It paints its own caption bar in the
// system's caption colours, carries a system box and minimise and maximise buttons, and
// is dragged by the painted bar. The buttons and a double-click on the bar become four
// virtual operations that a derived window overrides to give them meaning.
#pragma once

#include <cstdint>

#include "frame/b_button.h"
#include "platform/owl/frame_window.h"

// The caption buttons' control ids; their faces are bitmaps id + 1000 and id + 3000.
constexpr int IDB_MINIMIZE = 951;
constexpr int IDB_MAXIMIZE = 952;
constexpr int IDB_SYSBOX = 953;

class TStlWindow : public TFrameWindow {
 public:
  // child: a WS_CHILD frame inside its parent's client area; otherwise a bordered popup.
  TStlWindow(TWindow* parent, const char* title, int x, int y, int w, int h, bool child = false);
  ~TStlWindow() override;

  // ---- Framework operations ----
  void SetupWindow() override;
  void GetWindowClass(win::WNDCLASS& wc) override;
  const char* GetClassName() override;
  void Paint(win::HDC dc, bool erase, TRect& rect) override;

  // ---- The caption's operations, in slot order ----
  // A minimise request; the base minimises the window whatever the code.
  virtual void CaptionMinimize(win::UINT code);
  // A maximise or restore request; the base does nothing.
  virtual void CaptionMaximize(win::UINT code);
  // The system box: a double-click, or any click without a menu, closes the window;
  // a click with a menu shows it.
  virtual void CaptionSysBox(win::UINT code);
  // Shows the caption menu; the base has none.
  virtual void CaptionMenu();

  // ---- State, open to derived windows ----
  int16_t ButtonDown;            // a left press in the client area awaits its release
  int16_t CaptionDrag;           // that press was in the caption and moved the window
  int16_t Active;                // the caption shows the active colours
  int16_t HasMenu;               // a single click on the system box shows the menu
  int16_t Maximized;             // kept by a derived window; the base never reads it
  TRect CaptionRect;             // client coordinates
  win::HCURSOR ClassCursor = 0;  // set when this frame registered the class
  win::HCURSOR GrabCursor = 0;
  win::HBRUSH BkBrush = 0;  // set when this frame registered the class
  win::HWND ParentWnd = 0;  // the parent's handle for a child frame
  char CaptionText[40];     // the title as constructed: painted and the class name
  TBButton* MinButton = nullptr;
  TBButton* MaxButton = nullptr;
  TBButton* SysButton = nullptr;
  // Active caption, inactive caption, caption text, inactive caption text.
  win::COLORREF CaptionColors[4] = {};

 protected:
  // The caption rectangle for width w and the current style.
  void SetCaptionRect(int w);
  // The caption colours are taken once, at set-up.
  void ReadCaptionColors();

  void EvActivate(win::UINT state, bool minimized, win::HWND other);
  void EvLButtonDown(win::UINT modKeys, const TPoint& p);
  void EvLButtonUp(win::UINT modKeys, const TPoint& p);
  void EvLButtonDblClk(win::UINT modKeys, const TPoint& p);
  // Alt+Space (SC_KEYMENU with a blank): the popup menu, as the system box gives it.
  win::LRESULT EvSysCommand(win::WPARAM command, win::LPARAM key);

  DECLARE_RESPONSE_TABLE(TStlWindow);
};
