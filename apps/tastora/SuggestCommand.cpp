// tastora suggest: the words the suggestion bar offers for each context on
// standard input, and with --evaluate how many keystrokes they save on a
// text.

#include <cstdio>
#include <iostream>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/suggest/TypingEvaluation.h"
#include "tastora/runtime/suggest/WordPredictor.h"

namespace tastora::tool {

namespace {

struct TSuggestOptions {
  std::string Language = "en";
  int Top = 3;
  std::string Layout;
  std::string Evaluate;
  bool NoLearning = false;
};

// Raises Exception with the message of an ESuggestError when the language data can't be had, so
// callers deal with one error type.
TWordPredictor MakePredictor(const TSuggestOptions& options) {
  std::shared_ptr<const TLanguageData> data;
  try {
    data = TLanguageData::Of(options.Language);
  } catch (const ESuggestError& e) {
    throw Exception(e.Message());
  }
  TWordPredictor predictor(data);
  // The file is chosen by the code in the loaded language data, not by the text given to
  // --language.
  if (!options.NoLearning) predictor.Learned().Load(TLearnedWords::FileOf(data->Language().Code));
  if (!options.Layout.empty()) {
    // The form exists just to give the keys positions that TKeyCloseness can read. It ends with
    // this block, before the predictor makes its first suggestion.
    TForm form(nullptr);
    auto* keyboard = NewControl<TTastora>(form, alClient);
    FillKeyboard(*keyboard, LayoutFileOrShipped(options.Layout));
    predictor.SetKeyCloseness(TKeyCloseness(*keyboard->Keys()));
  }
  return predictor;
}

void PrintSuggestions(const TSuggestOptions& options) {
  TWordPredictor predictor = MakePredictor(options);
  std::string line;
  while (std::getline(std::cin, line)) {
    // getline removes the newline but not the carriage return of a CRLF line, which would
    // otherwise count as text before the caret.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string out;
    // Three words come out with two tabs between them. No suggestions still print an empty line,
    // so output line n answers input line n.
    for (const TSuggestion& suggestion : predictor.Suggest(TTypingContext::Of(line), options.Top))
      out += (out.empty() ? "" : "\t") + suggestion.Word;
    std::printf("%s\n", out.c_str());
    // Stdout is block-buffered on a pipe. Without the flush, a program that sends one line and
    // waits for its answer would hang.
    std::fflush(stdout);
  }
}

void PrintEvaluation(const TSuggestOptions& options) {
  // Reading comes first, so a text that can't be read fails before any language data is loaded.
  std::string text = ReadInput(options.Evaluate);
  TWordPredictor predictor = MakePredictor(options);
  // NoLearning acts twice: MakePredictor skips the saved words, and the last argument here turns
  // off learning during the run.
  TTypingEvaluation result = EvaluateTyping(predictor, text, options.Top, !options.NoLearning);
  std::printf("text: %s, %llu characters, %llu words\n", options.Evaluate.c_str(),
              static_cast<unsigned long long>(result.Characters), static_cast<unsigned long long>(result.Words));
  std::printf("keystrokes: %llu with %d suggestions (%s)\n", static_cast<unsigned long long>(result.Keystrokes),
              options.Top, options.NoLearning ? "learning off" : "learning as it types");
  std::printf("keystroke saving rate: %.1f%%\n", 100.0 * result.SavingRate());
  std::printf("first-suggestion hit rate: %.1f%% of %llu lists\n", 100.0 * result.FirstHitRate(),
              static_cast<unsigned long long>(result.Requests));
  std::printf("time per keystroke: %.3f ms mean, %.3f ms at the 99th percentile, %.3f ms at most\n",
              result.MillisecondsPerRequest(), result.P99Milliseconds, result.WorstMilliseconds);
}

}  // namespace

void AddSuggestCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "suggest",
      "Print the suggested words for each line of standard input (the text before the caret), tab-separated; "
      "with --evaluate FILE, type FILE word by word and print the keystroke saving rate");
  // CLI11 keeps references to these fields and fills them during the parse, after this function
  // has returned. The callback's copy of the pointer keeps them alive until then.
  auto options = std::make_shared<TSuggestOptions>();
  command->add_option("--language", options->Language, "Language code (en, de, fr, es, it, pt, pl, nl, sv, ru)")
      ->capture_default_str();
  command->add_option("--top", options->Top, "Suggestions per line")->check(CLI::Range(1, 20))->capture_default_str();
  command->add_option("--layout", options->Layout, "Layout whose key positions weigh typos (file or shipped name)");
  command->add_option("--evaluate", options->Evaluate, "Text file (UTF-8) to type, - for standard input");
  command->add_flag("--no-learning", options->NoLearning,
                    "Leave the learned words out and learn nothing (they are never saved here)");
  command->callback([options] {
    // A lone - is not empty, so it selects evaluation, and ReadInput then takes the text from
    // standard input.
    if (options->Evaluate.empty()) PrintSuggestions(*options);
    else PrintEvaluation(*options);
  });
}

}  // namespace tastora::tool
