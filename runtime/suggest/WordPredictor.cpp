#include "tastora/runtime/suggest/WordPredictor.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "tastora/platform/core/CodePage.h"

namespace tastora {

namespace {

// A learned word or pair weighs as much as this many counted ones: the
// user's own words come first. (The user's words once learned are those
// most often typed again; from 5 to 50 the keystrokes saved on the GPL-3
// text rise from 43% to 45%, and on the manual of man from 37% to 39%.)
constexpr double kUserWeight = 50.0;
// Shares of the triple, pair and single-word estimates in a word's score.
constexpr double kTripleShare = 0.5, kPairShare = 0.35, kWordShare = 0.15;
// A word the dictionary has but the counts never saw.
constexpr double kUnseenCount = 0.05;
// How many candidates each source gives at most.
constexpr size_t kFromRange = 24, kFromFollowers = 40, kFromCommon = 24;
// Costs of the typos that a correction undoes.
constexpr double kSwapCost = 0.5, kExtraCost = 0.8, kDoubledCost = 0.5, kMissingCost = 0.9;
// The dictionary is asked about the likelier typos only (a near key, two
// swapped, one too many), and about this many letters of them at most for
// one request: 60 words of 8 letters take hunspell about 0.3 ms (1.5 ms in
// the slowest language, Swedish, on a busy machine).
constexpr double kAskDictionaryBelow = 1.0;
constexpr size_t kDictionaryLetters = 480;
// A correction's weight falls with its cost; a word that is spelled right
// or that still has completions is corrected only when nothing fits better.
constexpr double kCostFalloff = 3.0, kCorrectWordWeight = 0.02, kHasCompletionsWeight = 0.3;
// Letters beyond any word's: a longer run is no word mistyped, and its
// edits (some thousands, each looked up) would hold up the keyboard's
// thread for a tenth of a second.
constexpr size_t kLongestCorrected = 48;

bool StartsWith(std::string_view text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TTypingContext TTypingContext::Of(const std::string& utf8Before) {
  TTypingContext context;
  std::vector<uint32_t> chars = Utf8Chars(utf8Before);
  auto isWordChar = [](uint32_t ch) { return IsWordLetter(ch) || IsApostrophe(ch); };
  size_t end = chars.size();
  size_t start = end;
  while (start > 0 && isWordChar(chars[start - 1])) --start;
  while (start < end && IsApostrophe(chars[start])) ++start;
  context.Partial = CharsToUtf8({chars.begin() + static_cast<long>(start), chars.begin() + static_cast<long>(end)});

  // The words before it, as far back as its sentence goes.
  std::string* previous[] = {&context.Previous, &context.BeforePrevious};
  size_t at = start;
  for (std::string* word : previous) {
    bool sentenceEnds = false;
    while (at > 0 && !IsWordLetter(chars[at - 1])) {
      uint32_t ch = chars[at - 1];
      if (ch == '.' || ch == '!' || ch == '?' || ch == '\n' || ch == '\r') sentenceEnds = true;
      --at;
    }
    if (sentenceEnds || at == 0) break;
    size_t wordEnd = at;
    while (at > 0 && isWordChar(chars[at - 1])) --at;
    *word = CharsToUtf8({chars.begin() + static_cast<long>(at), chars.begin() + static_cast<long>(wordEnd)});
  }
  context.SentenceStart = context.Previous.empty();
  if (!context.Partial.empty()) context.Case = CaseOfTyped(context.Partial);
  else if (context.SentenceStart) context.Case = tcCapitalised;
  return context;
}

// One edit of the typed word that undoes a typo.
struct TWordPredictor::TEdit {
  enum TKind : uint8_t { Swap, Remove, Replace, Insert };
  TKind Kind;
  size_t At;        // the letter it changes, or before which it inserts
  uint32_t Letter;  // what Replace and Insert put there
  double Cost;

  std::vector<uint32_t> Apply(std::vector<uint32_t> chars) const {
    auto at = chars.begin() + static_cast<long>(At);
    switch (Kind) {
      case Swap: std::iter_swap(at, at + 1); break;
      case Remove: chars.erase(at); break;
      case Replace: *at = Letter; break;
      case Insert: chars.insert(at, Letter); break;
    }
    return chars;
  }
};

struct TWordPredictor::TCandidate {
  std::string Form;
  TSuggestionKind Kind;
  double Weight;
  TWordModel::TWordId Word;
  uint32_t Pair = 0;
  uint32_t Triple = 0;
};

// The candidates of one request and how each is scored in its context.
class TWordPredictor::TRanking {
 public:
  TRanking(const TWordPredictor& predictor, const TTypingContext& context)
      : FModel(predictor.FData->Model()), FLearned(predictor.FLearned) {
    FPreviousKey = LowerWord(context.Previous);
    FPrevious = FPreviousKey.empty() ? TWordModel::kNoWord : FModel.Find(FPreviousKey);
    std::string beforeKey = LowerWord(context.BeforePrevious);
    FBefore = beforeKey.empty() ? TWordModel::kNoWord : FModel.Find(beforeKey);
    FWordTotal = static_cast<double>(FModel.TotalCount()) + kUserWeight * static_cast<double>(FLearned.Total()) + 1.0;
    FPairTotal = FModel.FollowerTotal(FPrevious) + kUserWeight * FLearned.FollowerTotal(FPreviousKey);
    FTripleTotal = FModel.FollowerTotal(FBefore, FPrevious);
  }

  TWordModel::TWordId Previous() const { return FPrevious; }
  TWordModel::TWordId Before() const { return FBefore; }
  const std::string& PreviousKey() const { return FPreviousKey; }
  bool Has(const std::string& key) const { return FCandidates.count(key) != 0; }
  // How many candidates may be shown: all but the word as typed and those
  // the user asked to forget.
  int Offered(const std::string& typedKey) const {
    int offered = 0;
    for (const auto& [key, candidate] : FCandidates)
      if (key != typedKey && !FLearned.Forgotten(key)) ++offered;
    return offered;
  }

  TCandidate& Add(std::string_view key, std::string_view form, TSuggestionKind kind, double weight,
                  TWordModel::TWordId word) {
    auto [at, added] = FCandidates.try_emplace(std::string(key), TCandidate{std::string(form), kind, weight, word});
    TCandidate& candidate = at->second;
    if (!added && weight > candidate.Weight) {
      candidate.Weight = weight;
      candidate.Kind = kind;
    }
    return candidate;
  }
  void AddModelWord(TWordModel::TWordId word, TSuggestionKind kind) {
    Add(FModel.Key(word), FModel.Form(word), kind, 1.0, word);
  }

  std::vector<TSuggestion> Best(int count, const TTypingContext& context, const std::string& typedKey) const {
    std::vector<TSuggestion> all;
    all.reserve(FCandidates.size());
    for (const auto& [key, candidate] : FCandidates) {
      if (key == typedKey || FLearned.Forgotten(key)) continue;
      all.push_back({candidate.Form, candidate.Kind, Score(key, candidate)});
    }
    std::sort(all.begin(), all.end(), [](const TSuggestion& a, const TSuggestion& b) {
      if (a.Score != b.Score) return a.Score > b.Score;
      if (a.Word.size() != b.Word.size()) return a.Word.size() < b.Word.size();
      return a.Word < b.Word;
    });
    std::vector<TSuggestion> best;
    std::unordered_set<std::string> shown;
    for (TSuggestion& suggestion : all) {
      if (static_cast<int>(best.size()) >= count) break;
      suggestion.Word = ApplyCase(suggestion.Word, context.Case);
      if (shown.insert(suggestion.Word).second) best.push_back(std::move(suggestion));
    }
    return best;
  }

 private:
  double Score(const std::string& key, const TCandidate& candidate) const {
    double counted = candidate.Word != TWordModel::kNoWord ? FModel.Count(candidate.Word) : 0;
    double word = (counted + kUserWeight * FLearned.Count(key) + kUnseenCount) / FWordTotal;
    double pair = 0;
    if (FPairTotal > 0)
      pair = (candidate.Pair + kUserWeight * FLearned.PairCount(FPreviousKey, key)) / static_cast<double>(FPairTotal);
    double triple = FTripleTotal > 0 ? candidate.Triple / static_cast<double>(FTripleTotal) : 0;
    return candidate.Weight * (kTripleShare * triple + kPairShare * pair + kWordShare * word);
  }

  const TWordModel& FModel;
  const TLearnedWords& FLearned;
  std::string FPreviousKey;
  TWordModel::TWordId FPrevious, FBefore;
  double FWordTotal;
  double FPairTotal;
  uint32_t FTripleTotal;
  std::unordered_map<std::string, TCandidate> FCandidates;
};

TWordPredictor::TWordPredictor(std::shared_ptr<const TLanguageData> data) : FData(std::move(data)) {}

bool TWordPredictor::IsWord(const std::string& word) const {
  std::string key = LowerWord(word);
  if (FLearned.Count(key) > 0) return true;
  if (FData->Model().Find(key) != TWordModel::kNoWord) return true;
  return FData->Spell(word) || FData->Spell(key);
}

void TWordPredictor::LearnWord(const std::string& previous, const std::string& word) {
  if (word.empty()) return;
  FLearned.Learn(word);
  if (!previous.empty()) FLearned.LearnPair(previous, word);
}

std::vector<TSuggestion> TWordPredictor::Suggest(const TTypingContext& context, int count) const {
  if (count <= 0) return {};
  TRanking ranking(*this, context);
  std::string typedKey = LowerWord(context.Partial);
  if (typedKey.empty()) {
    AddPredictions(ranking);
  } else {
    AddCompletions(ranking, typedKey);
    size_t letters = Utf8Chars(typedKey).size();
    if (letters >= 2 && letters <= kLongestCorrected) AddCorrections(ranking, typedKey, context.Case, count);
  }
  return ranking.Best(count, context, typedKey);
}

void TWordPredictor::AddCompletions(TRanking& ranking, const std::string& prefix) const {
  const TWordModel& model = FData->Model();
  // The most frequent words of the prefix's range, shorter ones first among
  // words never counted.
  auto [first, last] = model.PrefixRange(prefix);
  std::vector<TWordModel::TWordId> best;
  auto better = [&model](TWordModel::TWordId a, TWordModel::TWordId b) {
    if (model.Count(a) != model.Count(b)) return model.Count(a) > model.Count(b);
    return model.Key(a).size() < model.Key(b).size();
  };
  for (TWordModel::TWordId word = first; word < last; ++word) {
    if (best.size() == kFromRange && !better(word, best.back())) continue;
    auto at = std::upper_bound(best.begin(), best.end(), word, better);
    best.insert(at, word);
    if (best.size() > kFromRange) best.pop_back();
  }
  for (TWordModel::TWordId word : best) ranking.AddModelWord(word, skCompletion);

  size_t taken = 0;
  for (const auto& follower : model.Followers(ranking.Previous())) {
    if (!StartsWith(model.Key(follower.Word), prefix)) continue;
    ranking.Add(model.Key(follower.Word), model.Form(follower.Word), skCompletion, 1.0, follower.Word).Pair =
        follower.Count;
    if (++taken == kFromFollowers) break;
  }
  taken = 0;
  for (const auto& follower : model.Followers(ranking.Before(), ranking.Previous())) {
    if (!StartsWith(model.Key(follower.Word), prefix)) continue;
    ranking.Add(model.Key(follower.Word), model.Form(follower.Word), skCompletion, 1.0, follower.Word).Triple =
        follower.Count;
    if (++taken == kFromFollowers) break;
  }
  const auto& learned = FLearned.Words();
  taken = 0;
  for (auto at = learned.lower_bound(prefix); at != learned.end() && StartsWith(at->first, prefix); ++at) {
    ranking.Add(at->first, at->second.Form, skCompletion, 1.0, model.Find(at->first));
    if (++taken == kFromFollowers) break;
  }
  if (const auto* pairs = FLearned.Followers(ranking.PreviousKey()))
    for (auto at = pairs->lower_bound(prefix); at != pairs->end() && StartsWith(at->first, prefix); ++at) {
      auto word = learned.find(at->first);
      if (word != learned.end()) ranking.Add(at->first, word->second.Form, skCompletion, 1.0, model.Find(at->first));
    }
}

void TWordPredictor::AddPredictions(TRanking& ranking) const {
  const TWordModel& model = FData->Model();
  size_t taken = 0;
  for (const auto& follower : model.Followers(ranking.Before(), ranking.Previous())) {
    ranking.Add(model.Key(follower.Word), model.Form(follower.Word), skPrediction, 1.0, follower.Word).Triple =
        follower.Count;
    if (++taken == kFromFollowers) break;
  }
  taken = 0;
  for (const auto& follower : model.Followers(ranking.Previous())) {
    ranking.Add(model.Key(follower.Word), model.Form(follower.Word), skPrediction, 1.0, follower.Word).Pair =
        follower.Count;
    if (++taken == kFromFollowers) break;
  }
  const auto& learned = FLearned.Words();
  if (const auto* pairs = FLearned.Followers(ranking.PreviousKey()))
    for (const auto& [key, count] : *pairs) {
      auto word = learned.find(key);
      if (word != learned.end()) ranking.Add(key, word->second.Form, skPrediction, 1.0, model.Find(key));
    }
  taken = 0;
  for (TWordModel::TWordId word : model.CommonWords()) {
    ranking.AddModelWord(word, skPrediction);
    if (++taken == kFromCommon) break;
  }
}

size_t TWordPredictor::KnownPrefix(const std::vector<uint32_t>& typed) const {
  const TWordModel& model = FData->Model();
  const auto& learned = FLearned.Words();
  std::string prefix;
  size_t known = 0;
  for (uint32_t ch : typed) {
    AppendUtf8(prefix, ch);
    auto [first, last] = model.PrefixRange(prefix);
    auto at = learned.lower_bound(prefix);
    if (first == last && (at == learned.end() || !StartsWith(at->first, prefix))) break;
    ++known;
  }
  return known;
}

void TWordPredictor::AddCorrections(TRanking& ranking, const std::string& typedKey, TTypedCase typedCase,
                                    int count) const {
  const TWordModel& model = FData->Model();
  std::vector<uint32_t> typed = Utf8Chars(typedKey);
  std::vector<uint32_t> letters = Utf8Chars(FData->Letters());
  double base = IsWord(typedKey) ? kCorrectWordWeight : 1.0;
  const int completions = ranking.Offered(typedKey);
  if (completions > 0) base *= kHasCompletionsWeight;
  // Every word of the model or the user's that an edit gives begins with
  // what the typed word has before the edit: edits past the longest prefix
  // that begins such a word give none, and are only asked of the
  // dictionary.
  const size_t known = KnownPrefix(typed);
  // A word only the dictionary knows has no counts: it ranks below every
  // completion, so the dictionary is asked only when too few are offered.
  const bool askDictionary = completions < count;

  std::vector<TEdit> toAsk;
  auto offer = [&](TEdit edit) {
    if (edit.At <= known) {
      std::string key = CharsToUtf8(edit.Apply(typed));
      if (key == typedKey || ranking.Has(key)) return;
      TWordModel::TWordId word = model.Find(key);
      auto learned = FLearned.Words().find(key);
      if (word != TWordModel::kNoWord || learned != FLearned.Words().end()) {
        std::string form(word != TWordModel::kNoWord ? model.Form(word) : std::string_view(learned->second.Form));
        ranking.Add(key, form, skCorrection, base * std::exp(-kCostFalloff * edit.Cost), word);
        return;
      }
    }
    if (askDictionary && edit.Cost < kAskDictionaryBelow) toAsk.push_back(edit);
  };
  for (size_t i = 0; i + 1 < typed.size(); ++i) offer({TEdit::Swap, i, 0, kSwapCost});
  for (size_t i = 0; i < typed.size(); ++i) {
    bool doubled = (i > 0 && typed[i - 1] == typed[i]) || (i + 1 < typed.size() && typed[i + 1] == typed[i]);
    offer({TEdit::Remove, i, 0, doubled ? kDoubledCost : kExtraCost});
  }
  for (size_t i = 0; i < typed.size(); ++i)
    for (uint32_t letter : letters)
      if (letter != typed[i]) offer({TEdit::Replace, i, letter, FCloseness.SubstitutionCost(typed[i], letter)});
  for (size_t i = 0; i <= std::min(known, typed.size()); ++i)
    for (uint32_t letter : letters) offer({TEdit::Insert, i, letter, kMissingCost});

  // The likeliest typos first, and only so far: hunspell is slow, and
  // slower the longer the word. A typo most likely lies where the word
  // stopped being one's beginning, or in the letter just typed.
  auto distance = [known, last = typed.size() - 1](size_t at) {
    return std::min(at > known ? at - known : known - at, last - at);
  };
  std::stable_sort(toAsk.begin(), toAsk.end(), [&distance](const TEdit& a, const TEdit& b) {
    if (distance(a.At) != distance(b.At)) return distance(a.At) < distance(b.At);
    return a.Cost < b.Cost;
  });
  size_t lettersLeft = kDictionaryLetters;
  int found = 0;
  std::unordered_set<std::string> asked;
  for (const TEdit& edit : toAsk) {
    if (found >= count) break;
    std::vector<uint32_t> chars = edit.Apply(typed);
    if (chars.size() > lettersLeft) break;
    std::string key = CharsToUtf8(chars);
    if (key == typedKey || ranking.Has(key) || !asked.insert(key).second) continue;
    lettersLeft -= chars.size();
    // In the case typed: "Hause" is a word where "hause" is none.
    if (!FData->Spell(ApplyCase(key, typedCase))) continue;
    ranking.Add(key, key, skCorrection, base * std::exp(-kCostFalloff * edit.Cost), TWordModel::kNoWord);
    ++found;
  }
}

}  // namespace tastora
