// The uinput output: where /dev/uinput can be written, a key typed through
// it comes out of the device it made; elsewhere it refuses, saying why.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <unistd.h>

#include "tastora/runtime/desktop/UinputOutput.h"

using namespace tastora;

namespace {

TEST(UinputOutput, RefusesADeviceItCannotWriteSayingWhy) {
  try {
    TUinputOutput output("/nonexistent/uinput");
    FAIL() << "made a device through a path that does not exist";
  } catch (const EDesktopOutput& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/uinput cannot be written"), std::string::npos) << e.what();
  }
}

TEST(UinputOutput, KeysComeOutOfItsDeviceAndNothingStaysDown) {
  if (access("/dev/uinput", W_OK) != 0) GTEST_SKIP() << "no writable /dev/uinput on this machine (load the uinput module)";
  std::unique_ptr<TUinputOutput> output;
  try {
    output = std::make_unique<TUinputOutput>();
  } catch (const EDesktopOutput& e) {
    GTEST_SKIP() << e.what();
  }
  int fd = open(output->DeviceNode().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0) << output->DeviceNode();
  libevdev* device = nullptr;
  ASSERT_EQ(libevdev_new_from_fd(fd, &device), 0);
  TKeyStroke stroke;
  stroke.Text = "A";
  stroke.Modifiers = TShiftState{ssCtrl};
  output->Type(stroke);
  std::vector<std::string> events;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 500) > 0) {
    input_event e;
    if (libevdev_next_event(device, LIBEVDEV_READ_FLAG_NORMAL, &e) != LIBEVDEV_READ_STATUS_SUCCESS) continue;
    if (e.type == EV_KEY) events.push_back(std::string(libevdev_event_code_get_name(EV_KEY, e.code)) + " " + std::to_string(e.value));
  }
  // Shift for the capital, Ctrl held on the keyboard, in the modifiers' order.
  std::vector<std::string> expected = {"KEY_LEFTSHIFT 1", "KEY_LEFTCTRL 1", "KEY_A 1",
                                       "KEY_A 0",         "KEY_LEFTCTRL 0",  "KEY_LEFTSHIFT 0"};
  EXPECT_EQ(events, expected);
  libevdev_free(device);
  close(fd);
}

}  // namespace
