/*
 * Forks a child to run the given work and turns its end into one exit code.
 */
#include "support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace kivra::test {

ChildProcess::ChildProcess(const std::function<int()>& work) {
  pid_ = fork();
  if (pid_ == 0) {
    int code = 3;
    try {
      code = work();
    } catch (...) {
    }
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(code);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Kill();
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  const pid_t waited = waitpid(pid_, &status, 0);
  // Once reaped, the pid may be reused, so Kill must not signal it.
  pid_ = -1;
  if (waited <= 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

int RunInChildProcess(const std::function<int()>& work) {
  ChildProcess child(work);
  if (!child.Started()) return -1;
  return child.Wait();
}

}  // namespace kivra::test
