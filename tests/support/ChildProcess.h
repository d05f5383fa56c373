#pragma once
// Runs work in a forked child process (another app process on this machine) and returns the
// child's exit code: the work's return value, 3 when it threw, or -1 when the child did not end
// normally. No test assertions run in the child.

#include <functional>

namespace kivra::test {

int RunInChildProcess(const std::function<int()>& work);

}  // namespace kivra::test
