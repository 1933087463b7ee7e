// The Win32 API for the Windows backends. Include it after every personality header:
// windows.h names many functions of the personality as macros (CreateWindow for
// CreateWindowA, GetWindowsDirectory, ...), which would rename our own definitions. They
// are taken back here, so code after this header calls the system's by their A or W names.
#pragma once

#include <string>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#undef AppendMenu
#undef CallWindowProc
#undef CreateDialogParam
#undef CreateFont
#undef CreateWindow
#undef CreateWindowEx
#undef DefWindowProc
#undef DialogBox
#undef DialogBoxParam
#undef DispatchMessage
#undef DragQueryFile
#undef ExtractIcon
#undef FindWindow
#undef GetClassInfo
#undef GetCurrentDirectory
#undef GetFileTitle
#undef GetMessage
#undef GetObject
#undef GetPrivateProfileInt
#undef GetPrivateProfileString
#undef GetProfileString
#undef GetTextExtent
#undef GetTextMetrics
#undef GetWindowLong
#undef GetWindowText
#undef GetWindowTextLength
#undef GetWindowsDirectory
#undef IsDialogMessage
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef MessageBox
#undef PeekMessage
#undef PostMessage
#undef RegisterClass
#undef SendMessage
#undef SetWindowLong
#undef SetWindowText
#undef TextOut
#undef UnregisterClass
#undef WritePrivateProfileString
#undef WriteProfileString

namespace kernel {

// UTF-16 for the system's W functions from the personality's 8-bit text (the ANSI code
// page, as Windows 3.1 programs spoke), and back.
inline std::wstring Wide(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

inline std::string Narrow(const std::wstring& s) {
  if (s.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// Paths as the personality keeps them: forward slashes, which the system accepts too and
// which the profile and path code splits on.
inline std::string PortablePath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace kernel
