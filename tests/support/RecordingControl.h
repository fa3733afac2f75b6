#pragma once
// A windowed control that writes down every message it is handed, and a
// log that events of a keyboard write into, so that tests see one order.

#include <string>
#include <vector>

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora::testing {

using TLog = std::vector<std::string>;

class TRecordingControl : public TWinControl {
 public:
  TRecordingControl(TComponent* owner, TLog& log) : TWinControl(owner), FLog(log) {}
  void WndProc(TMessage& m) override {
    std::string name = m.Msg == WM_CHAR ? "WM_CHAR" : m.Msg == WM_KEYDOWN ? "WM_KEYDOWN" : IntToStr(m.Msg);
    FLog.push_back(name + " " + IntToStr(m.WParam) + " " + IntToStr(m.LParam));
    TMethod<TMessage&> hook = OnMessage;
    hook(m);
  }
  // Runs after the message was written down.
  TMethod<TMessage&> OnMessage;

 private:
  TLog& FLog;
};

}  // namespace tastora::testing
