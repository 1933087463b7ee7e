// TAppWindow: the launcher panel, a bordered child of the dashboard with a vertical scroll
// bar. Collapsed it shows one row of the list; a left click drops it down, a click on a
// row then picks that row and folds it up, a right click starts a program, and files
// dropped on it from a file manager join the list.
#pragma once

#include <cstdint>
#include <string>

#include "launcher/app_list.h"
#include "platform/owl/frame_window.h"

class TAppWindow : public TFrameWindow, public TAppList {
 public:
  // Height of a row, of the collapsed panel and of the highlight band.
  int16_t RowHeight;
  // Height of the dropped-down panel; the dashboard changes it when it changes its own.
  int16_t ExpandedHeight;
  // The panel's cyan background, also under every thumbnail; made when the class is
  // registered.
  win::HBRUSH BkBrush = 0;
  int16_t LButtonPressed = 0;
  int16_t RButtonPressed = 0;
  int16_t Expanded = 0;

  TAppWindow(TWindow* parent, const char* title, int x, int y, int w, int h);
  ~TAppWindow() override;

  void SetupWindow() override;
  void GetWindowClass(win::WNDCLASS& wc) override;
  const char* GetClassName() override;
  void Paint(win::HDC dc, bool erase, TRect& rect) override;

  // Drops the panel down, or folds it up selecting row (which may hold no entry).
  void ToggleList(int16_t row);
  // Fits the vertical scroll range to the entries and the panel's current height.
  void UpdateScrollRange() override;
  // The row under a list y (client y plus the rows scrolled away).
  int16_t RowFromY(int listY) const;

  void EvLButtonDown(win::UINT modKeys, const TPoint& point);
  void EvLButtonDblClk(win::UINT modKeys, const TPoint& point);
  void EvLButtonUp(win::UINT modKeys, const TPoint& point);
  void EvRButtonDown(win::UINT modKeys, const TPoint& point);
  void EvRButtonUp(win::UINT modKeys, const TPoint& point);
  void EvDropFiles(win::HDROP drop);
  // One file given by the user, dropped or chosen: added unless its name cannot be
  // stored (empty, too long, control characters). The caller asks CheckFull first.
  void AddDroppedFile(char* name);

  DECLARE_RESPONSE_TABLE(TAppWindow);

 protected:
  win::HICON ExtractAppIcon(const char* path) override;
  win::HICON ProgramIcon() override;
  win::HBITMAP MakeThumbnail(win::HICON icon) override;
  void DestroyExtractedIcon(win::HICON icon) override;
  void DeleteThumbnail(win::HBITMAP thumbnail) override;
  void RunProgram(const char* commandLine, int showCmd) override;
  void Beep() override;
  void ShowMessage(const char* text, const char* caption, win::UINT flags) override;
  void ScrollToRow(int16_t row) override;

 private:
  // What the collapsed panel shows: the row at the top, its entry and its highlight.
  struct ShownRow {
    int16_t row = 0;
    bool highlighted = false;
    win::HBITMAP icon = 0;
    std::string path;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
  };

  int ListY(const TPoint& clientPoint) const;
  ShownRow ShownNow() const;
  // Collapsed, the panel repaints when what it shows differs from what it last painted,
  // not only when the scroll position moves.
  void RepaintIfShownChanged();

  ShownRow Painted;
};
