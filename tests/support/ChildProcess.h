#pragma once
// Runs work in a forked child process (another app process on this machine). No test
// assertions run in the child.
//
//   RunInChildProcess(work): waits for it and returns the child's exit code: the work's return
//   value, 3 when it threw, or -1 when the child did not end normally.
//   ChildProcess child(work); ... child.Kill(): starts it, and kills it (SIGKILL) wherever it is.

#include <sys/types.h>

#include <functional>

namespace kivra::test {

int RunInChildProcess(const std::function<int()>& work);

class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int()>& work);
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits for the child's end: its exit code, or -1 when it did not end normally.
  int Wait();
  // Kills the child at once and waits for it.
  void Kill();

 private:
  pid_t pid_ = -1;
};

}  // namespace kivra::test
