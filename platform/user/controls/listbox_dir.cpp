// LB_DIR: a folder's names into a list. The argument is a folder and a pattern list
// ("/home/ann/*.sh", "*.*"); files that match come as their names, folders (with
// DDL_DIRECTORY) as "[name]" with "[..]" first below the root. Names starting with a dot
// are hidden unless the pattern asks for them.
#include <algorithm>

#include "platform/kernel/folder_list.h"
#include "platform/kernel/kernel.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/listbox.h"

namespace user {

int FillFromFolder(ListModel& model, win::UINT attrs, const std::string& fileSpec) {
  const size_t slash = fileSpec.rfind('/');
  std::string folder, pattern;
  if (slash == std::string::npos) {
    folder = win::GetCurrentDirectory();
    pattern = fileSpec;
  } else {
    folder.assign(fileSpec, 0, std::max<size_t>(slash, 1));  // "/x" lies in "/"
    pattern.assign(fileSpec, slash + 1, std::string::npos);
  }
  if (pattern.empty()) pattern = "*";
  auto entries = kernel::ListFolder(folder);
  if (!entries) return static_cast<int>(win::LB_ERR);

  const bool folders = (attrs & win::DDL_DIRECTORY) != 0;
  const bool filesToo = !(attrs & win::DDL_EXCLUSIVE);
  std::vector<ListItem> files, dirs;
  for (kernel::FolderEntry& e : *entries) {
    if (e.folder) {
      if (folders && e.name[0] != '.') {
        std::string shown(1, '[');
        shown.append(e.name).push_back(']');
        dirs.push_back(ListItem{std::move(shown), 0});
      }
    } else if (filesToo && kernel::MatchesPatternList(e.name, pattern)) {
      files.push_back(ListItem{std::move(e.name), 0});
    }
  }
  auto byName = [](const ListItem& a, const ListItem& b) { return CompareNoCase(a.text, b.text) < 0; };
  std::sort(files.begin(), files.end(), byName);
  std::sort(dirs.begin(), dirs.end(), byName);
  // A root ("/", "C:\") is its own parent and has no "[..]".
  const std::string whole = kernel::NormalizePath(folder, "/");
  if (folders && kernel::NormalizePath(whole + "/..", whole) != whole)
    dirs.insert(dirs.begin(), ListItem{"[..]", 0});

  model.items.reserve(model.items.size() + files.size() + dirs.size());
  for (auto* group : {&files, &dirs})
    for (ListItem& item : *group) model.items.push_back(std::move(item));
  if (model.sorted) std::stable_sort(model.items.begin(), model.items.end(), byName);
  return model.Count() - 1;
}

}  // namespace user
