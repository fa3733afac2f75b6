#pragma once
// The socket through which `tastora keyboard --toggle`, --show and --hide
// reach the keyboard that runs in the user's session.

#include <functional>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A keyboard's end of the control socket: a local socket in the user's
/// private run-time folder ($XDG_RUNTIME_DIR, which must be the user's own
/// and closed to others), readable and writable by the user only, that
/// answers only connections from processes of the same user. A command is
/// one line ("toggle"), the answer one line ("shown").
class TControlSocket {
 public:
  /// Listens at path. Raises EDesktopOutput when the folder is not the
  /// user's own private one, or when a keyboard listens there already.
  explicit TControlSocket(const std::string& path = DefaultPath());
  /// Stops listening and removes the socket.
  ~TControlSocket();
  TControlSocket(const TControlSocket&) = delete;
  TControlSocket& operator=(const TControlSocket&) = delete;

  /// What Poll calls for each command: it returns the answer line.
  using THandler = std::function<std::string(const std::string& command)>;
  /// Answers the connections that wait, without blocking: handler gets
  /// each command and returns the answer. Connections of other users are
  /// closed unanswered.
  void Poll(const THandler& handler);

  /// Sends command to the keyboard that listens at path and gives its
  /// answer; false when no keyboard listens. Raises EDesktopOutput when
  /// the folder or the listener is not the user's own.
  static bool Send(const std::string& command, std::string& answer, const std::string& path = DefaultPath());
  /// $XDG_RUNTIME_DIR/tastora-keyboard; raises EDesktopOutput when
  /// XDG_RUNTIME_DIR is not set.
  static std::string DefaultPath();

 private:
  std::string FPath;
  int FSocket = -1;
};

}  // namespace tastora

TASTORA_API_END
