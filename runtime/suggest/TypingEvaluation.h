#pragma once
// How many keystrokes the suggestions save on a text: it is typed word by
// word as a user would, taking a suggestion as soon as it is offered.

#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TWordPredictor;

/// The counts and times of one typed text.
struct TTypingEvaluation {
  uint64_t Characters = 0;  ///< of the text, each run of white space counted as one space
  uint64_t Keystrokes = 0;  ///< letters, spaces, punctuation and taps on the bar
  uint64_t Words = 0;       ///< words typed
  uint64_t Requests = 0;        ///< suggestion lists asked for: one before each keystroke in a word
  uint64_t FirstHits = 0;       ///< lists whose first suggestion was the word being typed
  double SuggestMilliseconds = 0;  ///< time spent making the lists
  double WorstMilliseconds = 0;    ///< the slowest list
  double P99Milliseconds = 0;      ///< the 99th percentile of a list's time

  /// The share of characters not typed: 1 - Keystrokes / Characters (0 for
  /// an empty text).
  double SavingRate() const { return Characters == 0 ? 0 : 1.0 - static_cast<double>(Keystrokes) / Characters; }
  /// FirstHits / Requests (0 without requests).
  double FirstHitRate() const { return Requests == 0 ? 0 : static_cast<double>(FirstHits) / Requests; }
  /// The mean time of a list (0 without requests).
  double MillisecondsPerRequest() const { return Requests == 0 ? 0 : SuggestMilliseconds / Requests; }
};

/// Types the UTF-8 text with top suggestions offered. The user taps a
/// suggestion when it is the word, taps the word as typed to end a word the
/// suggestions missed (which adds the space and, with learning, teaches
/// it), and types punctuation after the space a tap added (the bar puts it
/// right after the word). With learn the predictor learns every word ended.
TTypingEvaluation EvaluateTyping(TWordPredictor& predictor, const std::string& text, int top, bool learn);

}  // namespace tastora

TASTORA_API_END
