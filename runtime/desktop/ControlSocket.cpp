#include "tastora/runtime/desktop/ControlSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tastora/runtime/desktop/DesktopOutput.h"
#include "tastora/runtime/desktop/OwnSession.h"

namespace tastora {

namespace {

// A client that says nothing for this long is dropped.
constexpr int kCommandTimeoutMs = 500;
constexpr size_t kMaxCommand = 64;

// The folder must be the user's own and closed to everyone else, so that
// no other user can put a socket of theirs where the keyboard looks.
void CheckPrivateFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw EDesktopOutput("the run-time folder " + folder + " does not exist");
  if (info.st_uid != getuid() || (info.st_mode & 077) != 0)
    throw EDesktopOutput("the run-time folder " + folder + " is not this user's private folder (owner " +
                         std::to_string(info.st_uid) + ", mode " + std::to_string(info.st_mode & 0777) + ")");
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) throw EDesktopOutput("the socket path " + path + " is too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// Connects to path; -1 when nothing listens there.
int Connect(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address = AddressOf(path);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// One line from fd, waiting at most the command timeout.
std::string ReadLine(int fd) {
  std::string line;
  while (line.size() < kMaxCommand) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kCommandTimeoutMs) <= 0) break;
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

void WriteLine(int fd, const std::string& line) {
  std::string data = line + "\n";
  // A peer that went away is no error of the keyboard's.
  (void)!send(fd, data.data(), data.size(), MSG_NOSIGNAL);
}

}  // namespace

std::string TControlSocket::DefaultPath() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (folder == nullptr || *folder == '\0')
    throw EDesktopOutput("XDG_RUNTIME_DIR is not set, so there is no private folder for the keyboard's socket");
  return std::string(folder) + "/tastora-keyboard";
}

TControlSocket::TControlSocket(const std::string& path) : FPath(path) {
  CheckPrivateFolder(path);
  if (int other = Connect(path); other >= 0) {
    close(other);
    throw EDesktopOutput("a keyboard runs already (tastora keyboard --toggle shows or hides it)");
  }
  // What is left there is the socket of a keyboard that was killed.
  unlink(path.c_str());
  FSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (FSocket < 0) throw EDesktopOutput(std::string("cannot make the control socket: ") + std::strerror(errno));
  sockaddr_un address = AddressOf(path);
  mode_t old = umask(077);
  int bound = bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  umask(old);
  if (bound != 0 || chmod(path.c_str(), 0600) != 0 || listen(FSocket, 4) != 0) {
    std::string why = std::strerror(errno);
    close(FSocket);
    throw EDesktopOutput("cannot listen at " + path + ": " + why);
  }
}

TControlSocket::~TControlSocket() {
  if (FSocket >= 0) close(FSocket);
  unlink(FPath.c_str());
}

void TControlSocket::Poll(const THandler& handler) {
  for (;;) {
    int client = accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    unsigned uid = 0;
    if (PeerUser(client, uid) && uid == getuid()) WriteLine(client, handler(ReadLine(client)));
    close(client);
  }
}

bool TControlSocket::Send(const std::string& command, std::string& answer, const std::string& path) {
  CheckPrivateFolder(path);
  int fd = Connect(path);
  if (fd < 0) return false;
  unsigned uid = 0;
  if (!PeerUser(fd, uid) || uid != getuid()) {
    close(fd);
    throw EDesktopOutput("the keyboard at " + path + " is not this user's");
  }
  WriteLine(fd, command);
  answer = ReadLine(fd);
  close(fd);
  return true;
}

}  // namespace tastora
