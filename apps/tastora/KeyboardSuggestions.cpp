#include "apps/tastora/KeyboardSuggestions.h"

#include <cstdio>

#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/LayoutNames.h"
#include "tastora/runtime/look/KeyTheme.h"

namespace tastora::tool {

void AddSuggestionOptions(CLI::App& command, TSuggestionOptions& options) {
  command.add_flag("--no-suggestions", options.Off, "Show no word suggestions above the keys");
  command.add_flag("--no-learning", options.NoLearning,
                   "Learn no words from what is typed (the words learned before are still offered)");
  command.add_option("--language", options.Language,
                     "The language typed, for the word suggestions and the order of a key's alternates "
                     "(default: the layout's)");
}

TKeyboardSuggestions::TKeyboardSuggestions(TCustomForm& form, TTastora& keyboard, TKeyOutput& output,
                                           const TSuggestionOptions& options, const std::string& layoutName)
    : FForm(form), FHistory(output) {
  // A long press offers the language's own letters first.
  keyboard.SetLanguage(!options.Language.empty() ? options.Language : LayoutLanguage(layoutName));
  if (options.Off) {
    keyboard.SetOutput(&output);
    return;
  }
  FBar = NewControl<TTastoraSuggestions>(form, alTop);
  FBar->SetKeyboard(&keyboard);
  FBar->SetLearning(!options.NoLearning);
  FBar->SetTarget(&FHistory);
  // The keyboard shows at once; its words come a moment later.
  FBar->SetLoadInBackground(true);
  // The bar is part of the keyboard: its ground and its words in the keys'.
  FBar->SetColor(keyboard.KeyTheme().Background);
  for (int i = 0; i < FBar->CellCount(); ++i) {
    FBar->Cell(i).SetColor(keyboard.KeyTheme().Background);
    FBar->Cell(i).Font().SetColor(keyboard.KeyTheme().KeyCaption);
  }
  // The built-in sample layout is an English one.
  if (!options.Language.empty()) FBar->SetLanguage(options.Language);
  else if (layoutName.empty()) FBar->SetLanguage("en");
  else FBar->SetLayoutName(layoutName);
  // A language without words shows no bar (and says why in the log).
  keyboard.SetOutput(FBar->Predictor() != nullptr || FBar->WordsLoading() ? &FHistory.Output() : &output);
}

TKeyboardSuggestions::~TKeyboardSuggestions() {
  if (FBar) FBar->SetTarget(nullptr);
}

void TKeyboardSuggestions::FocusMoved(bool password) {
  // The history forgets what it kept whenever it is told.
  FHistory.SetSecret(password);
}

void TKeyboardSuggestions::ListWords() {
  if (!FBar) return;
  FBar->OnChange = TNotifyEvent::Function([this](TObject*) { PrintWords(); });
}

void TKeyboardSuggestions::PrintWords() const {
  TPoint origin = FForm.ClientOrigin();
  std::printf("words\n");
  for (int i = 0; i < FBar->CellCount(); ++i) {
    const TSuggestionCell& cell = FBar->Cell(i);
    if (cell.Word().empty()) continue;
    TPoint at = cell.ClientToScreen({0, 0});
    std::printf("word %d %d %d %d %d %s\n", i, at.x - origin.x, at.y - origin.y, cell.Width(), cell.Height(),
                cell.Word().c_str());
  }
  std::fflush(stdout);
}

}  // namespace tastora::tool
