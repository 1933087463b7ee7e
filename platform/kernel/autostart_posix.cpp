#include "platform/kernel/autostart.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/kernel/file_access.h"
#include "platform/run_line_entries.h"

namespace kernel {
namespace {

constexpr const char* kPrefix = "trelvio-run-";
constexpr const char* kMarker = "X-Trelvio-Run=";

// One argument of an Exec line: quoted when it holds a reserved character, with the
// string-value escaping of desktop entries on top.
std::string ExecArgument(const std::string& arg) {
  // An empty argument needs the quotes, or it would vanish from the line.
  bool quote = arg.empty();
  for (char c : arg)
    if (std::string(" \t\"'\\><~|&;$*?#()`").find(c) != std::string::npos) quote = true;
  std::string out;
  if (quote) out += '"';
  for (char c : arg) {
    // A single percent sign would start a field code. It does not call for quotes by itself:
    // 100%.sh becomes 100%%.sh.
    if (c == '%') {
      out += "%%";
    } else if (quote && (c == '"' || c == '`' || c == '$')) {
      out += '\\';
      out += c;
    } else if (c == '\\') {
      // Escaped once for the quoting and once for the string value.
      out += quote ? "\\\\\\\\" : "\\\\";
    } else {
      out += c;
    }
  }
  if (quote) out += '"';
  return out;
}

std::string FileTitle(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool MakeFolder(const std::string& dir) {
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) {
    // stat succeeded here, so errno is set by hand for the message the caller prints.
    if (!S_ISDIR(st.st_mode)) errno = ENOTDIR;
    return S_ISDIR(st.st_mode);
  }
  auto slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolder(dir.substr(0, slash))) return false;
  // EEXIST is accepted because another process may make the folder after the stat above.
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
  // The temporary file is in the target's folder, so the rename stays within one file system and
  // replaces the old file in one step.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // mkstemp creates the file with mode 0600, hence the fchmod. The fsync comes before the rename
  // so that the new name does not point at unwritten data.
  ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  // A short write may leave errno at 0, which the steps below would take for success; EIO stands
  // in for it.
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(tmp.c_str(), path.c_str()) == 0) return true;
  if (error == 0) error = errno;
  unlink(tmp.c_str());
  // unlink may change errno, so the first failure is put back for the caller.
  errno = error;
  return false;
}

// The desktop would not start the program at login, or would start one no longer wanted:
// the user is told.
bool Told(const char* what, const std::string& file) {
  std::fprintf(stderr, "trelvio: cannot %s autostart entry %s: %s\n", what, file.c_str(),
               std::strerror(errno));
  return false;
}

// The run-line entry an autostart file of ours stands for; empty when the file is not ours.
// Only a regular file is read: a FIFO named like one of ours would never answer.
std::string OwnEntry(const std::string& path) {
  const FileBytes file(path, kTextFileLimit);
  std::istringstream in{std::string(file.text())};
  for (std::string line; std::getline(in, line);)
    if (line.rfind(kMarker, 0) == 0) return line.substr(std::string(kMarker).size());
  return {};
}

}  // namespace

std::string AutostartDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored and the default under HOME is used.
  if (config && *config == '/') return std::string(config) + "/autostart";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/autostart";
}

std::string AutostartFileName(const std::string& lineEntry) {
  return RunEntryName(kPrefix, lineEntry) + ".desktop";
}

std::string AutostartEntryText(const std::string& lineEntry, const std::string& path) {
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Name=" + FileTitle(path) + "\n";
  text += "Comment=Started at login: listed on the run line of Trelvio's win.ini\n";
  text += "Exec=" + ExecArgument(path) + "\n";
  text += "Terminal=false\n";
  text += "X-GNOME-Autostart-enabled=true\n";
  // OwnEntry looks for this line; without it the file would not be removed once its program leaves
  // the run line.
  text += std::string(kMarker) + lineEntry + "\n";
  return text;
}

namespace {

// Desktop entries in the autostart folder, made when the first is written.
class AutostartFolder : public AutostartStore {
 public:
  explicit AutostartFolder(std::string dir) : dir_(std::move(dir)) {}

  std::optional<std::string> Read(const std::string& name) override {
    const FileBytes file(dir_ + "/" + name, kTextFileLimit);
    if (!file.ok()) return std::nullopt;
    return std::string(file.text());
  }
  bool Write(const std::string& name, const std::string& text) override {
    const std::string file = dir_ + "/" + name;
    return (MakeFolder(dir_) && WriteAtomically(file, text)) || Told("write", file);
  }
  std::vector<std::string> OurNames() override {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.rfind(kPrefix, 0) != 0) continue;
        if (name.size() < 8 || name.substr(name.size() - 8) != ".desktop") continue;
        names.push_back(name);
      }
      closedir(d);
    }
    return names;
  }
  // Only a file that carries our marker is ours.
  bool Remove(const std::string& name) override {
    const std::string file = dir_ + "/" + name;
    return OwnEntry(file).empty() || unlink(file.c_str()) == 0 || Told("remove", file);
  }

 private:
  std::string dir_;
};

}  // namespace

bool MirrorRunLine(const std::string& runLine, std::string (*resolve)(const std::string&)) {
  AutostartFolder folder(AutostartDirectory());
  return MirrorRunLineInto(folder, runLine, resolve);
}

}  // namespace kernel
