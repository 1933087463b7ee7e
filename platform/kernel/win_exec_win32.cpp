// Starting programs on Windows, never through a command interpreter: a program file runs
// with CreateProcess, anything else the shell opens (documents, shortcuts, folders, URLs)
// goes to ShellExecuteEx, which starts the program registered for it.
#include <cctype>
#include <string>
#include <vector>

#include "platform/kernel/file_access.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/win32_api.h"

namespace win {
namespace {

constexpr UINT kStarted = 33;  // any value above 31 means success
constexpr UINT kFileNotFound = 2;
constexpr UINT kNotAProgram = 11;

bool IsUrl(const std::string& line) {
  const size_t colon = line.find("://");
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i)
    if (!std::isalpha(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

int ShowOf(UINT show) { return show == 0 ? SW_HIDE : static_cast<int>(show); }

UINT OpenWithShell(const std::string& target, const std::string& parameters, UINT show) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = nullptr;  // the default verb: open
  info.lpFile = target.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.nShow = ShowOf(show);
  if (ShellExecuteExA(&info)) return kStarted;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kFileNotFound
                                                                         : kNotAProgram;
}

// The command line as CreateProcess takes it: the system finds the program along PATH
// and passes the arguments as written.
UINT RunLine(std::string line, UINT show) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(ShowOf(show));
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                      nullptr, nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kFileNotFound
                                                                           : kNotAProgram;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return kStarted;
}

}  // namespace

UINT WinExec(const char* cmdLine, UINT show) {
  if (cmdLine == nullptr) return kFileNotFound;
  const std::string line(kernel::TrimProfileBlanks(cmdLine));
  if (line.empty()) return kFileNotFound;
  if (IsUrl(line)) return OpenWithShell(line, "", show);

  // The whole line names a file: a program runs alone, anything else is opened.
  if (std::optional<kernel::FileFacts> facts = kernel::StatFile(line)) {
    if (!facts->regular) return kNotAProgram;
    if (facts->executable) return RunLine("\"" + line + "\"", show);
    return OpenWithShell(line, "", show);
  }
  // Else the first word is the program, the rest its arguments.
  const size_t blank = line.find_first_of(" \t");
  const std::string first = line.substr(0, blank);
  if (std::optional<kernel::FileFacts> facts = kernel::StatFile(first);
      facts && facts->regular && !facts->executable) {
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    return OpenWithShell(first, rest, show);
  }
  return RunLine(line, show);
}

}  // namespace win
