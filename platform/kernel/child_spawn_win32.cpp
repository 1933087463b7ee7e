// Starting a program detached from us on Windows: none of our handles, and a console of
// its own for a console program (ours has none).
#include "platform/kernel/child_spawn.h"

#include <cerrno>

#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

// One argument as the C runtime's parser reads it back: quoted when it holds a blank or
// a quote, backslashes before a quote doubled.
std::string Quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  return out + "\"";
}

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return ENOEXEC;
  }
}

}  // namespace

int SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory) {
  if (argv.empty()) return ENOENT;
  std::string line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += ' ';
    line += Quoted(arg);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(argv[0].c_str(), line.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_CONSOLE, nullptr,
                      workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup,
                      &process))
    return ErrnoOf(GetLastError());
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

}  // namespace kernel
