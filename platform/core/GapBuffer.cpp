/*
 * Edits and searches text kept in one array as a head, a hole from FGapStart to FGapEnd, and a
 * tail that reaches the array's end. A text position below FGapStart is its own array index; a
 * later one lies GapSize() further on. Insert and Erase bring the hole to the place of editing,
 * then fill or widen it. The searches and copies leave the hole alone and take head and tail as
 * two runs.
 */
#include "tastora/platform/core/GapBuffer.h"

#include <algorithm>
#include <cstring>

namespace tastora {

// Keeps the hole's size; pos must not exceed Length(). With "abcdef" and the hole at 4 to 8,
// MoveGap(1) copies "bcd" to index 5 and leaves the hole at 1 to 5.
void TGapBuffer::MoveGap(size_t pos) {
  if (pos < FGapStart) {
    size_t n = FGapStart - pos;
    std::memmove(FData.data() + FGapEnd - n, FData.data() + pos, n);
    FGapStart -= n;
    FGapEnd -= n;
  } else if (pos > FGapStart) {
    size_t n = pos - FGapStart;
    std::memmove(FData.data() + FGapStart, FData.data() + FGapEnd, n);
    FGapStart += n;
    FGapEnd += n;
  }
}

void TGapBuffer::Reserve(size_t count) {
  if (GapSize() >= count) return;
  // Doubling keeps a run of insertions linear in total.
  size_t length = Length();
  // Length 100 and count 10 give 200, length 10 and count 5 give 64. At least length + count, so
  // the new hole always holds count bytes.
  size_t capacity = std::max({length * 2, length + count, size_t{64}});
  std::vector<char> data(capacity);
  size_t tail = FData.size() - FGapEnd;
  if (FGapStart > 0) std::memcpy(data.data(), FData.data(), FGapStart);
  // The tail goes to the far end of the new array, so FGapStart stays as it is and only FGapEnd
  // changes.
  if (tail > 0) std::memcpy(data.data() + capacity - tail, FData.data() + FGapEnd, tail);
  FGapEnd = capacity - tail;
  FData.swap(data);
}

// The bytes must not lie in this buffer, as Reserve may replace the array and MoveGap shifts its
// contents.
void TGapBuffer::Insert(size_t pos, const char* bytes, size_t count) {
  if (count == 0) return;
  pos = std::min(pos, Length());
  Reserve(count);
  MoveGap(pos);
  std::memcpy(FData.data() + FGapStart, bytes, count);
  FGapStart += count;
}

void TGapBuffer::Erase(size_t pos, size_t count) {
  size_t length = Length();
  if (pos >= length) return;
  // Compared with the remainder, since pos + count could overflow for a huge count.
  count = std::min(count, length - pos);
  if (count == 0) return;
  MoveGap(pos);
  FGapEnd += count;
}

namespace {
bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF in [from, to), or to: two quick scans of each block,
// so that text whose lines end in CR alone is not read to its end.
const char* FirstBreak(const char* from, const char* to) {
  constexpr size_t kBlock = 256;
  while (from < to) {
    size_t count = std::min(kBlock, static_cast<size_t>(to - from));
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', count));
    // A CR matters only if it comes before the LF: in "ab\r\ncd" the LF is at 3, and the search of
    // the three bytes before it returns the CR at 2.
    size_t before = lf != nullptr ? static_cast<size_t>(lf - from) : count;
    if (const auto* cr = static_cast<const char*>(std::memchr(from, '\r', before))) return cr;
    if (lf != nullptr) return lf;
    from += count;
  }
  return to;
}

}  // namespace

size_t TGapBuffer::FindBreak(size_t pos) const {
  size_t length = Length();
  if (pos < FGapStart) {
    const char* head = FData.data();
    const char* found = FirstBreak(head + pos, head + FGapStart);
    if (found != head + FGapStart) return static_cast<size_t>(found - head);
    pos = FGapStart;
  }
  if (pos >= length) return length;
  // Shifted by the hole, so that tail + pos addresses text position pos and differences from tail
  // are text positions again.
  const char* tail = FData.data() + GapSize();
  return static_cast<size_t>(FirstBreak(tail + pos, tail + length) - tail);
}

size_t TGapBuffer::FindLineStart(size_t pos) const {
  pos = std::min(pos, Length());
  // Backwards through the part after the hole, then the part before it.
  if (pos > FGapStart) {
    const char* tail = FData.data() + GapSize();
    // Looks at the byte before p, so a break at pos itself still belongs to the line it ends.
    for (const char* p = tail + pos; p > tail + FGapStart; --p)
      if (IsBreak(p[-1])) return static_cast<size_t>(p - tail);
    pos = FGapStart;
  }
  for (const char* p = FData.data() + pos; p > FData.data(); --p)
    if (IsBreak(p[-1])) return static_cast<size_t>(p - FData.data());
  return 0;
}

std::string TGapBuffer::Substr(size_t pos, size_t count) const {
  size_t length = Length();
  if (pos >= length) return {};
  count = std::min(count, length - pos);
  std::string out;
  out.reserve(count);
  size_t end = pos + count;
  if (pos < FGapStart) out.append(FData.data() + pos, std::min(end, FGapStart) - pos);
  if (end > FGapStart) {
    size_t from = std::max(pos, FGapStart);
    out.append(FData.data() + from + GapSize(), end - from);
  }
  return out;
}

void TGapBuffer::Assign(const std::string& text) {
  FData.assign(text.begin(), text.end());
  FGapStart = FGapEnd = FData.size();
}

bool TGapBuffer::operator==(const std::string& text) const {
  if (text.size() != Length()) return false;
  if (text.empty()) return true;
  size_t tail = text.size() - FGapStart;
  return (FGapStart == 0 || std::memcmp(FData.data(), text.data(), FGapStart) == 0) &&
         (tail == 0 || std::memcmp(FData.data() + FGapEnd, text.data() + FGapStart, tail) == 0);
}

}  // namespace tastora
