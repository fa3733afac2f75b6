#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

using namespace tastora;
using tastora::test::kNobody;
using tastora::test::ReadFileBytes;
using tastora::test::TTempDir;
using tastora::test::WriteFileBytes;

namespace {

// A small file system of its own (tmpfs with a size and an inode limit),
// mounted over a fresh folder for one test.
class SmallFileSystem : public ::testing::Test {
 protected:
  // Mounts the file system, or tells why not; the test then skips.
  std::string Mount(const std::string& options) {
    if (::mount("tastora-test", Dir.Path.c_str(), "tmpfs", 0, options.c_str()) != 0)
      return std::string("no tmpfs can be mounted here (") + std::strerror(errno) + ")";
    Mounted = true;
    return {};
  }
  void TearDown() override {
    if (Mounted) ::umount2(Dir.Path.c_str(), MNT_DETACH);
  }
  TTempDir Dir;
  bool Mounted = false;
  std::string Name = Dir.File("layout.kly");
};

TEST_F(SmallFileSystem, FullFileSystemKeepsTheOldFileAndNamesFileAndReason) {
  // Two pages: the old file takes one, the new content needs two.
  if (std::string why = Mount("size=8k,nr_inodes=16"); !why.empty()) GTEST_SKIP() << why;
  const std::string old(4096, 'o');
  WriteFileBytes(Name, old);
  ASSERT_EQ(ReadFileBytes(Name), old);
  try {
    SaveBytesWhole(Name, std::string(8192, 'n'));
    FAIL() << "saved on a full file system";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error while writing \"" + Name + "\". No space left on device");
  }
  EXPECT_EQ(ReadFileBytes(Name), old);
  EXPECT_EQ(Dir.EntryCount(), 1u);
}

TEST_F(SmallFileSystem, NoFreeInodeKeepsTheOldFileAndNamesFileAndReason) {
  // The root folder and the old file take both inodes.
  if (std::string why = Mount("size=64k,nr_inodes=2"); !why.empty()) GTEST_SKIP() << why;
  WriteFileBytes(Name, "old");
  ASSERT_EQ(ReadFileBytes(Name), "old");
  try {
    SaveBytesWhole(Name, "new");
    FAIL() << "saved without a free inode";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + Name +
                               "\". No temporary file can be made beside it (No space left on device); the file "
                               "is left as it was");
  }
  EXPECT_EQ(ReadFileBytes(Name), "old");
}

TEST(SafeSave, RootSavingOverAnotherUsersFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root saves over another user's file";
  TTempDir dir;
  std::string name = dir.File("theirs.kly");
  WriteFileBytes(name, "old");
  ASSERT_EQ(::chown(name.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(name.c_str(), 0604), 0);
  SaveBytesWhole(name, "new");
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadFileBytes(name), "new");
}

TEST(SafeSave, NextSaveRemovesWhatAKilledSaveOfTheSameFileLeft) {
  TTempDir dir;
  std::string name = dir.File("layout.kly");
  WriteFileBytes(name, "old");
  // A process that has ended, as a killed save has.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string leftover = name + ".~" + std::to_string(gone) + ".Ab12Cd";
  // Temporary files of a running process, and of another file, stay.
  const std::string running = name + ".~" + std::to_string(::getppid()) + ".Ab12Cd";
  const std::string otherFile = dir.File("other.kly") + ".~" + std::to_string(gone) + ".Ab12Cd";
  for (const std::string& f : {leftover, running, otherFile}) WriteFileBytes(f, "half");
  SaveBytesWhole(name, "new");
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(otherFile));
  EXPECT_EQ(ReadFileBytes(name), "new");
}

}  // namespace

namespace {

// The longest name a folder takes still saves: the temporary file beside it
// gets a short name, and goes again.
TEST(SafeSave, ANameOfTheFullLengthSaves) {
  TTempDir dir;
  const std::string name = dir.File(std::string(251, 'n') + ".kly");
  ASSERT_EQ(std::filesystem::path(name).filename().string().size(), 255u);
  SaveBytesWhole(name, "first");
  SaveBytesWhole(name, "second");
  EXPECT_EQ(ReadFileBytes(name), "second");
  EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(SafeSave, ADeviceThatIsFullNamesTheFileAndTheReason) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
  try {
    SaveBytesWhole("/dev/full", std::string(100000, 'x'));
    FAIL() << "a full device took the bytes";
  } catch (const EWriteError& e) {
    EXPECT_NE(e.Message().find("\"/dev/full\""), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find(std::strerror(ENOSPC)), std::string::npos) << e.Message();
  }
}

// A pipe is no file to read, and opening it does not wait for a writer.
TEST(SafeSave, APipeIsRefusedAtOnceWithItsName) {
  TTempDir dir;
  const std::string name = dir.File("fifo.kly");
  ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
  try {
    LoadBytes(name);
    FAIL() << "a pipe was read";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + name + "\". It is a named pipe (FIFO), not a regular file");
  }
}

}  // namespace
