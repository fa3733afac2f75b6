#pragma once
// The check that a desktop output types only into the user's own session.

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Raises EDesktopOutput unless the program runs with its user's own rights
/// (not set-user-id) and the server at the other end of the local socket fd
/// (an X server, a Wayland compositor) runs as that user, or as the system
/// (root) that runs a display server for whoever logged in. A display over
/// the network, whose user cannot be known, is refused. what names the
/// server in the message ("the X display :0").
void CheckOwnSession(int fd, const std::string& what);

/// The user id of the process at the other end of the local socket fd;
/// false when it cannot be known (not a local socket).
bool PeerUser(int fd, unsigned& uid);

}  // namespace tastora

TASTORA_API_END
