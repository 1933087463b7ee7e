// What the Open dialog works out alike on every system: which files a pattern shows, and
// what a typed path names.
#include "platform/shell/commdlg_folders.h"

#include "platform/kernel/file_access.h"

namespace shell {

namespace {

// True when the list holds one of the Windows program patterns.
bool AsksForPrograms(const std::string& patterns) {
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p = patterns.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    while (!p.empty() && p.back() == ' ') p.pop_back();
    for (char& c : p) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (p == "*.exe" || p == "*.com" || p == "*.bat" || p == "*.pif") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool FileShown(const kernel::FolderEntry& e, const std::string& patterns) {
  if (e.folder) return false;
  if (kernel::MatchesPatternList(e.name, patterns)) return true;
  // Hidden programs stay hidden, as hidden names do under every pattern.
  return e.executable && !e.name.empty() && e.name[0] != '.' && AsksForPrograms(patterns);
}

bool IsFolder(const std::string& path) {
  const std::optional<kernel::FileFacts> f = kernel::StatFile(path);
  return f && f->folder;
}

Typed TypedPath(const std::string& path) {
  Typed out;
  const std::optional<kernel::FileFacts> f = kernel::StatFile(path);
  if (f && f->folder) {
    out.kind = Typed::Folder;
    out.folder = path;
  } else {
    out.kind = f ? Typed::File : Typed::Missing;
    out.path = path;
  }
  return out;
}

}  // namespace shell
