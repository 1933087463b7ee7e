// A folder tree for the Open dialog on Windows, under the system's temporary folder:
// programs by their names, a script with a blank in its folder's name, documents, a
// hidden name. Paths come back in Windows' own form (backslashes).
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace ftest {

class WindowsFileTree {
 public:
  WindowsFileTree() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() / ("trelvio-open-" + std::to_string(random()));
    std::filesystem::remove_all(root_);
    for (const char* d : {"My Tools", "docs", "Apps"})
      std::filesystem::create_directories(root_ / d);
    for (const char* f : {"My Tools/run me.cmd", "My Tools/notes.txt", "Setup.EXE", "tool.com",
                          "readme.txt", "docs/a.txt", "Apps/edit.exe", ".hidden.exe"})
      std::ofstream(root_ / f) << "MZ";
  }
  ~WindowsFileTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The tree's folder, or a path in it ("My Tools/run me.cmd"), with backslashes.
  std::string Path(const std::string& rel = "") const {
    std::string p = (rel.empty() ? root_ : root_ / rel).string();
    for (char& c : p)
      if (c == '/') c = '\\';
    // The drive's letter as Windows' own paths carry it.
    if (p.size() > 1 && p[1] == ':' && p[0] >= 'a' && p[0] <= 'z')
      p[0] = static_cast<char>(p[0] - 'a' + 'A');
    return p;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace ftest
