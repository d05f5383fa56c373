#include "support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace kivra::test {

int RunInChildProcess(const std::function<int()>& work) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int code = 3;
    try {
      code = work();
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace kivra::test
