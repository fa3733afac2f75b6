#pragma once
// Runs a piece of a test as an unprivileged user, so that permission
// checks hold also when the tests run as root.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tastora::test {

constexpr uid_t kNobody = 65534;

// Runs body in a child process with the user and group ids of nobody (when
// the tests run as root) and returns what body returned, or -1 when the
// child could not take those ids or ended otherwise.
inline int RunAsNobody(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  int code = WEXITSTATUS(status);
  return code == 255 ? -1 : code;
}

}  // namespace tastora::test
