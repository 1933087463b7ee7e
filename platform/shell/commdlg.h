// COMMDLG of the personality: the common Open dialog.
#pragma once

#include "platform/win_types.h"

namespace win {

// The flags the Open dialog honours.
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = 0;
  HINSTANCE hInstance = 0;
  // Pairs of strings, each ending in a NUL, the whole ending in a second NUL: a name for
  // the "List Files of Type" box and its patterns ("*.sh;*.py"). On Linux "*.exe" (and
  // "*.com", "*.bat", "*.pif") also matches any file with an execute bit, so a filter
  // for programs finds programs without extensions.
  const char* lpstrFilter = nullptr;
  DWORD nFilterIndex = 1;   // 1-based; the chosen filter on return
  char* lpstrFile = nullptr;  // in: the first name to show (may be empty); out: the full path
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;  // out: the name without its folder (may be null)
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;  // null or gone: the working directory
  const char* lpstrTitle = nullptr;       // null: "Open"
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // where the name starts in lpstrFile
  WORD nFileExtension = 0;  // where the extension starts (after the dot), or the end
};

// Runs the Open dialog, modal over the owner. TRUE with the chosen file's full path in
// lpstrFile; FALSE when the user cancelled or the dialog could not run.
BOOL GetOpenFileName(OPENFILENAME* ofn);

}  // namespace win
