#include "apps/tastora/DemoForm.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/ToolResources.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/layouts/LayoutNames.h"

namespace tastora::tool {

namespace {
constexpr const char* kSampleName = "Sample (built in)";

template <class T>
T* Bind(TComponent& form, const char* name) {
  T* component = As<T>(form.FindComponent(name));
  if (component == nullptr) throw EComponentError(std::string("The demo form description lacks ") + name);
  return component;
}
}  // namespace

std::vector<TDemoLayout> ShippedLayouts(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (!folder.empty()) {
    // A layout made for the UTF-8 code page is shown only under it, and
    // then instead of the folder's own file of that name.
    std::vector<std::filesystem::path> dirs{folder};
    if (IsUtf8CodePage()) dirs.insert(dirs.begin(), std::filesystem::path(folder) / "utf-8");
    for (const auto& dir : dirs) {
      std::error_code error;
      for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".kly") files.emplace(it->path().stem().string(), it->path().string());
    }
  }
  std::vector<TDemoLayout> layouts;
  for (const auto& [id, file] : files) layouts.push_back({Utf8ToAnsi(DescribeLayout(id).Name), file, id});
  std::stable_sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  layouts.push_back({kSampleName, "", ""});
  return layouts;
}

TDemoForm::TDemoForm(TComponent* owner, std::vector<TDemoLayout> layouts) : TForm(owner), FLayouts(std::move(layouts)) {
  RegisterDemoFormClasses();
  ReadFormDescription(*this, std::string(ToolResource("DemoForm.form")));
  FMemo = Bind<TMemo>(*this, "Memo");
  FKeyboard = Bind<TTastora>(*this, "Keyboard");
  FSuggestions = Bind<TTastoraSuggestions>(*this, "Suggestions");
  // The window shows before the words are read; they fill the bar after.
  FSuggestions->SetLoadInBackground(true);
  FLayoutComboBox = Bind<TComboBox>(*this, "LayoutComboBox");
  // The keyboard takes what the memo leaves: it rescales with the window.
  FKeyboard->SetAlign(alClient);
  FKeyboard->OnResize = TNotifyEvent(this, &TDemoForm::KeyboardResize);
  for (const TDemoLayout& layout : FLayouts) FLayoutComboBox->Items().Add(layout.Name);
  SetActiveControl(FMemo);
  DoCreate();
}

TDemoForm::~TDemoForm() { DoDestroy(); }

void TDemoForm::ChooseLayout(int index) {
  if (index < 0 || index >= static_cast<int>(FLayouts.size())) return;
  const TDemoLayout& layout = FLayouts[static_cast<size_t>(index)];
  FillKeyboard(*FKeyboard, layout.File);
  // A long press offers the layout's own language's letters first.
  const std::string& id = layout.Id.empty() ? layout.Name : layout.Id;
  FKeyboard->SetLanguage(LayoutLanguage(id));
  // The built-in sample is an English layout.
  if (layout.File.empty()) FSuggestions->SetLanguage("en");
  else FSuggestions->SetLayoutName(id);
  FLayoutComboBox->SetItemIndex(index);
  OnKeysPlaced.Raise(this);
}

void TDemoForm::LayoutComboBoxChange(TObject*) {
  int index = FLayoutComboBox->ItemIndex();
  // A layout that fails to load leaves the one before in place; the error
  // is the application's to show.
  try {
    ChooseLayout(index);
  } catch (...) {
    FLayoutComboBox->SetItemIndex(-1);
    throw;
  }
  // Typing goes on into the memo.
  SetActiveControl(FMemo);
}

void TDemoForm::KeyboardResize(TObject*) {
  // The keyboard fits its keys after its own resize event; the keys are
  // fitted here first so that whoever is told sees them in place.
  FKeyboard->ResizeKeyboard();
  OnKeysPlaced.Raise(this);
}

TASTORA_PUBLISHED(TDemoForm) { b.Method("LayoutComboBoxChange", &TDemoForm::LayoutComboBoxChange); }

void RegisterDemoFormClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(TDemoForm);
}

}  // namespace tastora::tool
