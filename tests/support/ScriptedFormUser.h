#pragma once
// A user who answers dialogs and message boxes in their forms (TFormUser)
// and acts on each form shown modally by the next step of a script, as a
// person would: through the input dispatch and the keyboard. A step that
// leaves the form open hands it to the next step; when the steps run out,
// the user closes the form with its close box.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/FormUser.h"
#include "tastora/platform/forms/ScriptedUser.h"

namespace tastora::test {

class TScriptedFormUser : public TFormUser {
 public:
  using TStep = std::function<void(TCustomForm& form)>;

  TScriptedFormUser& Then(TStep step) {
    FSteps.push_back(std::move(step));
    return *this;
  }
  bool Done() const { return FSteps.empty(); }
  // The captions of the forms shown, in order.
  const std::vector<std::string>& Shown() const { return FShown; }

  bool RunModal(TCustomForm& form) override {
    FShown.push_back(form.Caption());
    // Steps run until the form has its answer; a step that shows another
    // form modally runs the steps that follow on that one first.
    while (form.ModalResult() == mrNone && !FSteps.empty()) {
      TStep step = std::move(FSteps.front());
      FSteps.pop_front();
      step(form);
    }
    if (form.ModalResult() == mrNone) person::ClickCloseBox(form);
    return false;
  }

 private:
  std::deque<TStep> FSteps;
  std::vector<std::string> FShown;
};

// The component of a form by name, of the class the test expects.
template <class T>
T& Find(TComponent& form, const std::string& name) {
  auto* found = As<T>(form.FindComponent(name));
  if (found == nullptr) throw std::runtime_error("the form has no " + name);
  return *found;
}

}  // namespace tastora::test
