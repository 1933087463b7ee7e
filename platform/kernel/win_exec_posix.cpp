// Starting programs without a shell: the command line names a file, or a program and its
// arguments separated by blanks. Quotes, ';', '$(...)' and back-quotes are plain text.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/child_spawn.h"
#include "platform/kernel/desktop_entry.h"
#include "platform/kernel/file_access.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/path_resolve.h"

namespace win {
namespace {

constexpr UINT kStarted = 33;       // any value above 31 means success
constexpr UINT kFileNotFound = 2;
constexpr UINT kNotAProgram = 11;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks count as one separator and blanks at either end add no word, so " a  b " gives a
// and b; a line of blanks gives an empty vector.
std::vector<std::string> SplitOnBlanks(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    size_t end = pos;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end > pos) words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExistingFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A program of PATH: a file, not a folder, that may be run.
bool IsRunnable(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// A program name with a '/' is a path, which may have been stored lower-cased; a bare one
// is looked up along PATH as a shell would, by its exact name: "x" is never /usr/bin/X.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return kernel::ResolvePathNoCase(name);
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t colon = dirs.find(':', pos);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string dir = dirs.substr(pos, colon - pos);
    pos = colon + 1;
    if (dir.empty() || dir.front() != '/') continue;  // never the working directory
    if (std::string candidate = dir + "/" + name; IsRunnable(candidate)) return candidate;
  }
  return std::nullopt;
}

// The file a whole command line names, exactly as it stands: blanks at either end are part
// of the name, so a file whose name ends in a blank runs itself and not a neighbour that
// lacks it. A name without a '/' is a program for PATH, never a file of the working
// directory.
std::optional<std::string> WholeLineFile(const std::string& line) {
  if (line.find('/') == std::string::npos) return std::nullopt;
  std::optional<std::string> file = kernel::ResolvePathNoCase(line);
  if (file && IsExistingFile(*file)) return file;
  return std::nullopt;
}

bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
  // The length test comes first because the subtraction is unsigned and would wrap for a string
  // shorter than the suffix.
  return s.size() >= suffix.size() &&
         kernel::SameProfileName(std::string_view(s).substr(s.size() - suffix.size()), suffix);
}

UINT ResultOf(int error) {
  if (error == 0) return kStarted;
  // Both errors mean the path leads nowhere; others, EACCES for one, give 11.
  return error == ENOENT || error == ENOTDIR ? kFileNotFound : kNotAProgram;
}

UINT Run(std::vector<std::string> argv, const std::string& workingDirectory) {
  // Folders are tested first, since access with X_OK succeeds on a folder that may be searched.
  if (IsFolder(argv[0])) return kNotAProgram;
  if (::access(argv[0].c_str(), X_OK) != 0) return kNotAProgram;
  return ResultOf(kernel::SpawnDetached(argv, workingDirectory));
}

UINT RunDesktopEntry(const std::string& path) {
  // Read only when it is a plain file: a FIFO named like an entry would never answer.
  kernel::FileBytes entry(path, kernel::kTextFileLimit);
  if (!entry.ok())
    return entry.outcome() == kernel::FileBytes::Outcome::Missing ? kFileNotFound : kNotAProgram;
  std::optional<kernel::DesktopCommand> command = kernel::ParseDesktopEntry(entry.text());
  if (!command) return kNotAProgram;
  std::optional<std::string> program = FindProgram(command->argv[0]);
  if (!program) return kFileNotFound;
  command->argv[0] = *program;
  return Run(std::move(command->argv), command->workingDirectory);
}

}  // namespace

UINT WinExec(const char* cmdLine, UINT show) {
  if (cmdLine == nullptr) return kFileNotFound;
  std::vector<std::string> argv;
  if (std::optional<std::string> whole = WholeLineFile(cmdLine)) {
    argv.push_back(*whole);
  } else {
    const std::string line(kernel::TrimProfileBlanks(cmdLine));
    if (line.empty()) return kFileNotFound;
    argv = SplitOnBlanks(line);
    std::optional<std::string> program = FindProgram(argv[0]);
    if (!program) return kFileNotFound;
    argv[0] = *program;
  }
  if (EndsWithNoCase(argv[0], ".desktop") && IsExistingFile(argv[0])) {
    return RunDesktopEntry(argv[0]);
  }
  return Run(std::move(argv), "");
}

}  // namespace win
