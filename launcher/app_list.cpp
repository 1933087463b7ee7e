#include "launcher/app_list.h"

#include <cstdio>
#include <cstring>

void TAppList::AddApp(char* path) {
  if (AppCount >= MAX_APPS) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "The maximum number of\rapplications that can be added is:\r\t%d", MAX_APPS);
    ShowMessage(text, "Note", win::MB_ICONHAND);
    return;
  }
  // Kept exactly as given: on a file system that tells Tool from tool, a lower-cased
  // path may name another program.
  win::HICON icon = ExtractAppIcon(path);
  const bool extracted = icon != 0 && icon != 1;
  if (!extracted) icon = ProgramIcon();
  AppIcons[AppCount] = MakeThumbnail(icon);
  if (extracted) DestroyExtractedIcon(icon);

  // Every caller hands in at most APP_PATH_SIZE - 1 characters; cut anything longer
  // rather than run past the slot.
  std::snprintf(AppPaths[AppCount], APP_PATH_SIZE, "%s", path);
  // Selected before the count grows, so the view moves only as far as the old range lets.
  SelectApp(AppCount);
  ++AppCount;
  UpdateScrollRange();
}

void TAppList::DeleteApp(int16_t index) {
  if (index == -1) index = Selected;
  if (!Designates(index)) return;

  const win::HBITMAP gone = AppIcons[index];
  for (int i = index; i < AppCount - 1; ++i) {
    std::memcpy(AppPaths[i], AppPaths[i + 1], APP_PATH_SIZE);
    AppIcons[i] = AppIcons[i + 1];
  }
  DeleteThumbnail(gone);
  --AppCount;
  if (Selected == AppCount) Selected = static_cast<int16_t>(AppCount - 1);
  SelectApp(Selected);
  UpdateScrollRange();
}

void TAppList::SelectApp(int16_t index) {
  Selected = index;
  ScrollToRow(index);
}

void TAppList::LaunchApp(int showCmd) {
  if (AppCount > 0 && Designates(Selected)) RunProgram(AppPaths[Selected], showCmd);
}

bool TAppList::CheckFull() {
  if (AppCount != MAX_APPS) return false;
  Beep();
  char text[80];
  std::snprintf(text, sizeof text, "The Maximum number of\rfiles (%d) has been reached.",
                MAX_APPS);
  ShowMessage(text, "ZivuVidod Full", win::MB_ICONEXCLAMATION);
  return true;
}
