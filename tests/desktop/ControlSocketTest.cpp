/*
 * Runs the keyboard's command socket over real Unix sockets in a temporary folder. The fixture
 * makes the folder private and fixes the path that server, client and hand-made socket share. The
 * tests follow that path through its life: answered while a listener lives, gone after it, taken
 * over when abandoned, and refused by both ends when the folder is open to others.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "support/TempDir.h"
#include "tastora/runtime/desktop/ControlSocket.h"
#include "tastora/runtime/desktop/DesktopOutput.h"

using namespace tastora;

namespace {

class ControlSocketTest : public ::testing::Test {
 protected:
  ControlSocketTest() {
    // Needed before a socket is opened: with mode 0777, as in the last test, constructor and Send
    // both throw.
    chmod(folder.Path.c_str(), 0700);
    path = folder.File("tastora-keyboard");
  }
  // Answers what a keyboard answers, while a client waits on another
  // thread of the same process.
  std::string Ask(TControlSocket& socket, const std::string& command) {
    std::string answer;
    std::thread client([&] { TControlSocket::Send(command, answer, path); });
    for (int i = 0; i < 200 && answer.empty(); ++i) {
      socket.Poll([](const std::string& line) { return line == "toggle" ? "hidden" : "unknown"; });
      usleep(5000);
    }
    client.join();
    return answer;
  }

  tastora::test::TTempDir folder;
  std::string path;
};

TEST_F(ControlSocketTest, AnswersTheUsersCommandsAndLeavesNoSocketBehind) {
  {
    TControlSocket socket(path);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // st_mode also carries the file type; the mask leaves the permission bits, here read and write
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Ask(socket, "toggle"), "hidden");
    EXPECT_EQ(Ask(socket, "fly"), "unknown");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  std::string answer;
  EXPECT_FALSE(TControlSocket::Send("toggle", answer, path));  // no keyboard runs
}

TEST_F(ControlSocketTest, OneKeyboardListensAndAKilledOnesSocketIsTakenOver) {
  {
    TControlSocket first(path);
    // The first listener is still in scope here; its end frees the path, which the bind below
    // needs, as bind fails on an existing file.
    EXPECT_THROW(TControlSocket second(path), EDesktopOutput);
  }
  // What a killed keyboard leaves: a socket that no one listens at.
  int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing the descriptor does not remove the file that bind made.
  close(stale);
  EXPECT_NO_THROW(TControlSocket again(path));
}

TEST_F(ControlSocketTest, AFolderOthersCanWriteToIsRefused) {
  chmod(folder.Path.c_str(), 0777);
  try {
    TControlSocket socket(path);
    FAIL() << "listened in a folder open to everyone";
  } catch (const EDesktopOutput& e) {
    EXPECT_NE(std::string(e.what()).find("is not this user's private folder"), std::string::npos) << e.what();
  }
  std::string answer;
  // With a private folder and no listener Send returns false; here the folder itself makes it
  // throw.
  EXPECT_THROW(TControlSocket::Send("toggle", answer, path), EDesktopOutput);
}

}  // namespace
