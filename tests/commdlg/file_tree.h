// A folder tree for the Open dialog: programs with and without extensions, a script with a
// blank in its folder's name, a document, a hidden file, an unreadable file, a folder
// that can't be opened, and a UTF-8 name.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ftest {

class FileTree {
 public:
  FileTree() {
    root_ = std::filesystem::temp_directory_path() / ("trelvio-open-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    for (const char* d : {"My Tools", "docs", "locked", ".cache"})
      std::filesystem::create_directories(root_ / d);
    File("My Tools/run me.sh", 0755);
    File("My Tools/notes.txt", 0644);
    File("tool", 0755);          // a program without an extension
    File("Setup.EXE", 0644);      // a Windows program by its name
    File("app.desktop", 0644);
    File("readme.txt", 0644);
    File(".hidden", 0755);
    File("secret", 0311);         // runs, but cannot be read
    File("caf\xc3\xa9.sh", 0755);  // "café.sh" in UTF-8
    File("docs/a.txt", 0644);
    ::chmod((root_ / "locked").c_str(), 0);
  }
  ~FileTree() {
    ::chmod((root_ / "locked").c_str(), 0755);
    std::filesystem::remove_all(root_);
  }
  std::string Path(const std::string& rel = "") const {
    return rel.empty() ? root_.string() : (root_ / rel).string();
  }

 private:
  void File(const char* rel, mode_t mode) {
    std::ofstream(root_ / rel) << "#!/bin/sh\n";
    ::chmod((root_ / rel).c_str(), mode);
  }
  std::filesystem::path root_;
};

}  // namespace ftest
