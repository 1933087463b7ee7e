// What the Open dialog works out alike on every system: which files a pattern shows.
#include "platform/shell/commdlg_folders.h"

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

}  // namespace shell
