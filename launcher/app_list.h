// The launcher's list of programs: up to MAX_APPS paths, each with a 16 x 16 thumbnail of
// its icon, one of them selected. The list decides; what it needs of the platform and of
// the panel that shows it (icons, thumbnails, starting a program, the beep and the message
// box, scrolling the view) comes through the hooks below, so it runs without a window.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// At most MAX_APPS programs, each path at most APP_PATH_SIZE - 1 characters.
constexpr int MAX_APPS = 8;
constexpr int APP_PATH_SIZE = 140;

class TAppList {
 public:
  int16_t AppCount = 0;
  // Need not designate an entry: 0 or -1 in an empty list, or any stored value.
  int16_t Selected = 0;
  // AppIcons[i] and AppPaths[i] are valid for i < AppCount; the list owns the thumbnails.
  win::HBITMAP AppIcons[MAX_APPS] = {};
  char AppPaths[MAX_APPS][APP_PATH_SIZE] = {};

  TAppList() = default;
  TAppList(const TAppList&) = delete;
  TAppList& operator=(const TAppList&) = delete;

  // Appends path, exactly as given, with its thumbnail, selecting it. On a full list it
  // shows the "Note" box and changes nothing.
  void AddApp(char* path);
  // Removes the entry at index (-1: the selected one); later entries move down with
  // their thumbnails. An index that designates no entry changes nothing.
  void DeleteApp(int16_t index);
  // Stores index unchecked and scrolls the view so that row index is at its top.
  void SelectApp(int16_t index);
  // Starts the selected entry, if it designates one.
  void LaunchApp(int showCmd);
  // True, after a beep and the "ZivuVidod Full" box, when the list holds MAX_APPS.
  bool CheckFull();

 protected:
  virtual ~TAppList() = default;

  // ExtractIcon's answer for the file: an icon, or 0 (none) or 1 (not a program).
  virtual win::HICON ExtractAppIcon(const char* path) = 0;
  // The program's own icon, a shared resource that is never destroyed.
  virtual win::HICON ProgramIcon() = 0;
  // A new 16 x 16 thumbnail of icon over the panel's background.
  virtual win::HBITMAP MakeThumbnail(win::HICON icon) = 0;
  virtual void DestroyExtractedIcon(win::HICON icon) = 0;
  virtual void DeleteThumbnail(win::HBITMAP thumbnail) = 0;
  virtual void RunProgram(const char* commandLine, int showCmd) = 0;
  virtual void Beep() = 0;
  virtual void ShowMessage(const char* text, const char* caption, win::UINT flags) = 0;
  // Scrolls the view to column 0 and row `row`, clamped into the current range.
  virtual void ScrollToRow(int16_t row) = 0;
  // Recomputes the view's scroll range from AppCount.
  virtual void UpdateScrollRange() = 0;

 private:
  bool Designates(int index) const { return index >= 0 && index < AppCount; }
};
