// The uinput output: the key events of each stroke, as a recorder in the
// device's place takes them; where /dev/uinput can be written, a key typed
// through it comes out of the device it made; elsewhere it refuses, saying
// why.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <unistd.h>

#include <set>

#include "support/CodePageScope.h"
#include "support/EnvScope.h"
#include "tastora/runtime/desktop/UinputOutput.h"

using namespace tastora;
using tastora::test::TEnvScope;

namespace {

// Writes each event down as the device's reader names it ("KEY_A 1").
class TRecordedKeys : public TKeyEventSink {
 public:
  explicit TRecordedKeys(std::vector<std::string>& events) : FEvents(events) {}
  void Key(uint32_t code, bool down) override {
    FEvents.push_back(std::string(libevdev_event_code_get_name(EV_KEY, code)) + (down ? " 1" : " 0"));
  }

 private:
  std::vector<std::string>& FEvents;
};

struct TStrokeCase {
  const char* Layout;  // the session's keymap (XKB_DEFAULT_LAYOUT)
  TKeyType Kind;
  const char* Text;  // UTF-8
  TShiftState Modifiers;
  std::vector<std::string> Events;
};

TEST(UinputOutput, EachStrokeIsItsKeyWithTheModifiersAroundItAndNothingStaysDown) {
  const TStrokeCase cases[] = {
      {"us", ktNormal, "a", {}, {"KEY_A 1", "KEY_A 0"}},
      // Shift for the capital, Ctrl held on the keyboard, in the modifiers' order.
      {"us", ktNormal, "A", {ssCtrl}, {"KEY_LEFTSHIFT 1", "KEY_LEFTCTRL 1", "KEY_A 1", "KEY_A 0", "KEY_LEFTCTRL 0",
                                       "KEY_LEFTSHIFT 0"}},
      {"us", ktNormal, "!", {}, {"KEY_LEFTSHIFT 1", "KEY_1 1", "KEY_1 0", "KEY_LEFTSHIFT 0"}},
      // A latched Shift goes with a key that is no character.
      {"us", KtTab, "", {ssShift}, {"KEY_LEFTSHIFT 1", "KEY_TAB 1", "KEY_TAB 0", "KEY_LEFTSHIFT 0"}},
      {"us", ktEnter, "", {}, {"KEY_ENTER 1", "KEY_ENTER 0"}},
      {"us", ktLeft, "", {ssCtrl}, {"KEY_LEFTCTRL 1", "KEY_LEFT 1", "KEY_LEFT 0", "KEY_LEFTCTRL 0"}},
      // Alt Gr is the key of the third level: the right Alt on a German map.
      {"de", ktNormal, "\xE2\x82\xAC", {}, {"KEY_RIGHTALT 1", "KEY_E 1", "KEY_E 0", "KEY_RIGHTALT 0"}},
      {"de", ktNormal, "z", {}, {"KEY_Y 1", "KEY_Y 0"}},
      // Two characters of one value, one after the other.
      {"us", ktNormal, "ab", {}, {"KEY_A 1", "KEY_A 0", "KEY_B 1", "KEY_B 0"}},
      // A device cannot change the session's keymap: what it lacks is left out.
      {"us", ktNormal, "\xC5\x8B", {}, {}},
  };
  tastora::test::TCodePageScope utf8{"UTF-8"};
  for (const TStrokeCase& c : cases) {
    SCOPED_TRACE(std::string(c.Layout) + " '" + c.Text + "' kind " + std::to_string(c.Kind));
    TEnvScope layout("XKB_DEFAULT_LAYOUT", c.Layout);
    std::vector<std::string> events;
    TUinputOutput output(std::make_unique<TRecordedKeys>(events));
    TKeyStroke stroke;
    stroke.Kind = c.Kind;
    stroke.Text = c.Text;
    stroke.VirtualKey = VirtualKeyOf(c.Kind);
    stroke.Modifiers = c.Modifiers;
    output.Type(stroke);
    EXPECT_EQ(events, c.Events);
    std::set<std::string> down;
    for (const std::string& e : events) {
      std::string key = e.substr(0, e.size() - 2);
      if (e.back() == '1') down.insert(key);
      else down.erase(key);
    }
    EXPECT_TRUE(down.empty()) << *down.begin() << " stays down";
    EXPECT_EQ(output.DeviceNode(), "");
  }
}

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
