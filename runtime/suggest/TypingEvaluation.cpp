#include "tastora/runtime/suggest/TypingEvaluation.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/suggest/WordPredictor.h"

namespace tastora {

namespace {

bool IsSpace(uint32_t ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; }

// The punctuation that the bar puts right after a word, before the space
// that the tap added.
bool IsClosingPunctuation(uint32_t ch) {
  return ch == '.' || ch == ',' || ch == ';' || ch == ':' || ch == '!' || ch == '?';
}

// White space runs as one space, without leading or trailing ones.
std::vector<uint32_t> Normalised(const std::string& text) {
  std::vector<uint32_t> out;
  bool space = false;
  for (uint32_t ch : Utf8Chars(text)) {
    if (IsSpace(ch)) {
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(ch);
  }
  return out;
}

// The context of the end of the text typed, from as much of it as the bar
// reads.
TTypingContext ContextAtEnd(const std::string& typed) {
  constexpr size_t kBytes = TTypingContext::kTextBytes;
  size_t start = typed.size() > kBytes ? typed.size() - kBytes : 0;
  while (start > 0 && (static_cast<unsigned char>(typed[start]) & 0xC0) == 0x80) --start;
  return TTypingContext::Of(typed.substr(start));
}

}  // namespace

TTypingEvaluation EvaluateTyping(TWordPredictor& predictor, const std::string& text, int top, bool learn) {
  TTypingEvaluation result;
  std::vector<uint32_t> chars = Normalised(text);
  result.Characters = chars.size();
  std::string typed;
  std::vector<double> times;
  // Whether typed ends in a space that a tap on the bar added.
  bool tappedSpace = false;
  size_t pos = 0;
  while (pos < chars.size()) {
    uint32_t ch = chars[pos];
    if (!IsWordLetter(ch)) {
      if (ch == ' ' && tappedSpace) {
        tappedSpace = false;  // the tap typed it
      } else if (tappedSpace && IsClosingPunctuation(ch)) {
        typed.back() = static_cast<char>(ch);
        typed += ' ';
        ++result.Keystrokes;
        // The space after it is there already; where the text has none,
        // the user takes it back.
        if (pos + 1 >= chars.size() || chars[pos + 1] != ' ') {
          typed.pop_back();
          ++result.Keystrokes;
          tappedSpace = false;
        }
      } else {
        if (tappedSpace) {
          typed.pop_back();
          ++result.Keystrokes;
          tappedSpace = false;
        }
        AppendUtf8(typed, ch);
        ++result.Keystrokes;
      }
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < chars.size() && (IsWordLetter(chars[end]) || (IsApostrophe(chars[end]) && end + 1 < chars.size() &&
                                                               IsWordLetter(chars[end + 1]))))
      ++end;
    std::string word = CharsToUtf8({chars.begin() + static_cast<long>(pos), chars.begin() + static_cast<long>(end)});
    ++result.Words;
    std::string previous = ContextAtEnd(typed).Previous;
    bool taken = false;
    for (size_t k = pos; k <= end && !taken; ++k) {
      if (k == end) break;  // the word is typed whole
      TTypingContext context = ContextAtEnd(typed);
      auto start = std::chrono::steady_clock::now();
      std::vector<TSuggestion> list = predictor.Suggest(context, top);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      result.SuggestMilliseconds += ms;
      times.push_back(ms);
      ++result.Requests;
      if (!list.empty() && list.front().Word == word) ++result.FirstHits;
      for (const TSuggestion& suggestion : list)
        if (suggestion.Word == word) taken = true;
      ++result.Keystrokes;  // the tap, or the letter
      if (taken) {
        typed += word + ' ';
        tappedSpace = true;
      } else {
        AppendUtf8(typed, chars[k]);
      }
    }
    if (!taken && end < chars.size() && chars[end] == ' ') {
      // The word as typed, tapped instead of the space: it is learned.
      typed += ' ';
      ++result.Keystrokes;
      tappedSpace = true;
    }
    if (learn) predictor.LearnWord(previous, word);
    pos = end;
  }
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    result.WorstMilliseconds = times.back();
    result.P99Milliseconds = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  }
  return result;
}

}  // namespace tastora
