// Starting a program detached from us: in a session of its own, with stdin from
// /dev/null, none of our descriptors, and no zombie left behind.
#pragma once

#include <string>
#include <vector>

namespace kernel {

// Runs argv[0] (a path) with argv, in `workingDirectory` when not empty. Gives 0 once the
// program has really been executed, else the errno of the failed step.
int SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory);

}  // namespace kernel
