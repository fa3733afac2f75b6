#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A byte string with a movable hole at the place of editing, so that typing
/// at one place costs the same however long the text is.
class TGapBuffer {
 public:
  size_t Length() const { return FData.size() - GapSize(); }
  char At(size_t index) const { return index < FGapStart ? FData[index] : FData[index + GapSize()]; }

  /// The first line break (CR or LF) at or after pos, or Length().
  size_t FindBreak(size_t pos) const;
  /// Where the line holding pos starts: just after the last CR or LF
  /// before pos, or 0.
  size_t FindLineStart(size_t pos) const;
  /// Hands the bytes from pos on, count of them at most, to visit as one
  /// or two contiguous runs (visit(const char*, size_t)), so that a reader
  /// of many bytes need not ask for each.
  template <class Visit>
  void VisitRuns(size_t pos, size_t count, Visit&& visit) const {
    size_t length = Length();
    if (pos >= length) return;
    size_t end = pos + std::min(count, length - pos);
    if (pos < FGapStart) visit(FData.data() + pos, std::min(end, FGapStart) - pos);
    if (end > FGapStart) {
      size_t from = std::max(pos, FGapStart);
      visit(FData.data() + from + GapSize(), end - from);
    }
  }

  // Moves the hole to pos (only the bytes between move) and fills it.
  void Insert(size_t pos, const char* bytes, size_t count);
  void Insert(size_t pos, const std::string& bytes) { Insert(pos, bytes.data(), bytes.size()); }
  /// Widens the hole over the count bytes from pos.
  void Erase(size_t pos, size_t count);

  std::string Substr(size_t pos, size_t count) const;
  std::string Str() const { return Substr(0, Length()); }
  void Assign(const std::string& text);
  bool operator==(const std::string& text) const;

 private:
  size_t GapSize() const { return FGapEnd - FGapStart; }
  void MoveGap(size_t pos);
  void Reserve(size_t count);

  std::vector<char> FData;
  size_t FGapStart = 0;
  size_t FGapEnd = 0;
};

}  // namespace tastora

TASTORA_API_END
