// Case-insensitive path lookup as DOS programs expect it: the program lower-cases the
// paths it keeps, while the files on disk may carry capitals.
#pragma once

#include <optional>
#include <string>

namespace kernel {

// The path of an existing file or folder named by `path`, resolved component by
// component: an exact match first, else the first entry (in byte order) whose name
// differs only in the case of A to Z. Relative paths start at the working directory and
// stay relative. Nothing when some component has no match.
std::optional<std::string> ResolvePathNoCase(const std::string& path);

// For a file about to be created: the folder part resolved as above (nothing when it has
// no match), the last component kept as given unless an entry matches it.
std::optional<std::string> ResolveNewPathNoCase(const std::string& path);

}  // namespace kernel
