#pragma once
// Suggests words for the text before the caret: completions of the word
// begun, the next word after a space, and corrections of a mistyped word,
// ranked by the words before and what the user taught.

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/suggest/KeyCloseness.h"
#include "tastora/runtime/suggest/LanguageData.h"
#include "tastora/runtime/suggest/LearnedWords.h"
#include "tastora/runtime/suggest/WordText.h"

TASTORA_API_BEGIN

namespace tastora {

/// What the text before the caret tells (UTF-8).
struct TTypingContext {
  std::string Partial;         ///< the word being typed, as typed; empty after a space
  std::string Previous;        ///< the word before it in its sentence, as typed
  std::string BeforePrevious;  ///< and the one before that
  bool SentenceStart = true;   ///< no word before it in its sentence
  /// The case the suggestions take: that of the word begun, capitalised at
  /// a sentence start, else as the dictionary writes the word.
  TTypedCase Case = tcAsStored;

  /// How much of the text before the caret tells its context: enough for
  /// the word begun and the two before it, in bytes.
  static constexpr int kTextBytes = 256;
  /// The context of the text before the caret.
  static TTypingContext Of(const std::string& utf8Before);
};

/// Whether a word completes the one begun, follows the last, or corrects it.
enum TSuggestionKind : uint8_t {
  skCompletion,  ///< completes the word begun
  skPrediction,  ///< follows the last word (after a space)
  skCorrection   ///< corrects a typo in the word begun
};

/// One word offered, how it was found, and its score.
struct TSuggestion {
  std::string Word;  ///< UTF-8, in the case the context asks for
  TSuggestionKind Kind = skCompletion;  ///< how it was found
  double Score = 0;  ///< higher is better; only the order of the scores means anything
};

/// The suggestions of one language for a typing context, with what the user
/// taught.
class TWordPredictor {
 public:
  /// The suggestions of data's language (TLanguageData::Of), with nothing
  /// learned yet and typos weighed without a layout.
  explicit TWordPredictor(std::shared_ptr<const TLanguageData> data);

  /// The language's dictionary and counts.
  const TLanguageData& Data() const { return *FData; }
  ///@{
  /// What the user taught; load and save it with TLearnedWords::Load and
  /// Save.
  TLearnedWords& Learned() { return FLearned; }
  const TLearnedWords& Learned() const { return FLearned; }
  ///@}
  /// The layout that typos are weighed on.
  void SetKeyCloseness(TKeyCloseness closeness) { FCloseness = std::move(closeness); }

  /// At most count suggestions, best first, none of them the word as typed.
  std::vector<TSuggestion> Suggest(const TTypingContext& context, int count) const;
  /// Whether the word is one of the language's or a learned one.
  bool IsWord(const std::string& word) const;
  /// The user ended a word after previous (empty at a sentence start).
  void LearnWord(const std::string& previous, const std::string& word);

 private:
  struct TCandidate;
  struct TEdit;
  class TRanking;
  void AddCompletions(TRanking& ranking, const std::string& prefix) const;
  void AddPredictions(TRanking& ranking) const;
  void AddCorrections(TRanking& ranking, const std::string& typedKey, TTypedCase typedCase, int count) const;
  // How many letters of typed begin a word of the model or the user's.
  size_t KnownPrefix(const std::vector<uint32_t>& typed) const;

  std::shared_ptr<const TLanguageData> FData;
  TLearnedWords FLearned;
  TKeyCloseness FCloseness;
};

}  // namespace tastora

TASTORA_API_END
