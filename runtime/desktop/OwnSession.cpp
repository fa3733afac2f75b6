/*
 * Asks the kernel who runs the other end of a socket and refuses to type unless that is the
 * program's own user or root. The program's real and effective user ids are compared first, so the
 * later comparison with getuid() speaks for both.
 */
#include "tastora/runtime/desktop/OwnSession.h"

#include <sys/socket.h>
#include <unistd.h>

#include "tastora/runtime/desktop/DesktopOutput.h"

namespace tastora {

bool PeerUser(int fd, unsigned& uid) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer) return false;
  // A socket that is not a local one gives no process.
  if (peer.pid == 0) return false;
  // uid is written only on success; a failure leaves the caller's value as it was.
  uid = peer.uid;
  return true;
}

void CheckOwnSession(int fd, const std::string& what) {
  if (getuid() != geteuid())
    throw EDesktopOutput("refusing to type into " + what + ": the program runs with another user's rights");
  unsigned uid = 0;
  if (!PeerUser(fd, uid))
    throw EDesktopOutput("refusing to type into " + what +
                         ": it is not on this machine, so whose session it is cannot be known");
  if (uid != getuid() && uid != 0)
    throw EDesktopOutput("refusing to type into " + what + ": it belongs to another user (user id " +
                         std::to_string(uid) + ")");
}

}  // namespace tastora
