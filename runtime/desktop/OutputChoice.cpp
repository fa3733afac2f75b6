/*
 * Picks the output that the keyboard types through, either by name or by trying the candidates in
 * an order that depends on whether a Wayland display is set. Opening is the test: a candidate's
 * constructor raises EDesktopOutput when it cannot work, and the message is gathered as the reason
 * for passing it over. The reasons end up in the chosen output's Why, or in the final error when
 * none opens.
 */
#include "tastora/runtime/desktop/OutputChoice.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "tastora/runtime/desktop/DesktopOutput.h"
#include "tastora/runtime/desktop/UinputOutput.h"
#include "tastora/runtime/desktop/WaylandOutput.h"
#include "tastora/runtime/desktop/XTestOutput.h"

namespace tastora {

namespace {

// Open is a function so that listing the candidates makes no connection or device; only the ones
// tried are opened.
struct TCandidate {
  const char* Name;
  std::function<TChosenOutput()> Open;
};

bool Set(const char* variable) {
  // A variable set to an empty string counts as not set.
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

TChosenOutput OpenX11() {
  auto output = std::make_unique<TXTestOutput>();
  std::string where = "the focused window of the X display " + output->DisplayName();
  // The texts are built before output is moved into the result, after which it can no longer be
  // asked for its name.
  std::string why = Set("WAYLAND_DISPLAY") ? where + " (on this Wayland session only the X applications)" : where;
  return {std::move(output), "x11", why};
}

TChosenOutput OpenUinput() {
  auto output = std::make_unique<TUinputOutput>();
  std::string why = "the session in front, through the keyboard device " + output->DeviceNode() +
                    (Set("DISPLAY") || Set("WAYLAND_DISPLAY") ? "" : " (no display: the console)");
  return {std::move(output), "uinput", why};
}

TChosenOutput OpenWayland() {
  return {std::make_unique<TWaylandOutput>(), "wayland",
          std::string("the focused surface of the Wayland compositor '") + std::getenv("WAYLAND_DISPLAY") +
              "', through its virtual keyboard"};
}

// In the order in which auto tries them where the program runs.
std::vector<TCandidate> Candidates() {
  std::vector<TCandidate> all;
  // Both orders hold all three outputs, because a lookup by name searches this list too; the
  // variable changes only which comes first.
  if (Set("WAYLAND_DISPLAY")) {
    all.push_back({"wayland", OpenWayland});
    all.push_back({"uinput", OpenUinput});
    all.push_back({"x11", OpenX11});
  } else {
    all.push_back({"x11", OpenX11});
    all.push_back({"uinput", OpenUinput});
    all.push_back({"wayland", OpenWayland});
  }
  return all;
}

}  // namespace

TChosenOutput ChooseDesktopOutput(const std::string& wanted) {
  std::vector<TCandidate> all = Candidates();
  if (wanted != "auto") {
    // A named output gets no fallback: when it cannot open, its own error goes straight to the
    // caller.
    for (const TCandidate& c : all)
      if (wanted == c.Name) return c.Open();
    std::string names;
    for (const TCandidate& c : all) names += std::string(names.empty() ? "" : ", ") + c.Name;
    throw EConvertError("no output '" + wanted + "' (auto, " + names + ")");
  }
  std::string reasons;
  for (const TCandidate& c : all) {
    try {
      TChosenOutput chosen = c.Open();
      // Why the ones tried before could not type here.
      if (!reasons.empty()) chosen.Why += "; not" + reasons;
      return chosen;
    } catch (const EDesktopOutput& e) {
      // Other exceptions are not caught and end the search. With wayland and uinput passed over,
      // Why ends in "; not wayland: ..., not uinput: ...".
      reasons += std::string(reasons.empty() ? " " : ", not ") + c.Name + ": " + e.Message();
    }
  }
  throw EDesktopOutput("no output can type into the applications of this session; tried" + reasons);
}

}  // namespace tastora
