#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A key's caption or value: text of up to 11 bytes lies inside the object
/// itself, longer text on the heap. Nearly every caption of a layout is one
/// character or a short word ("Backspace" is 9), so a key keeps its six
/// texts in 72 bytes without an allocation for any of them.
class TShortText {
 public:
  /// Empty text.
  TShortText() = default;
  /// A copy of text.
  TShortText(std::string_view text) { Assign(text); }  // NOLINT(google-explicit-constructor)
  ///@{
  /// Other's text: copied, or taken over by a move.
  TShortText(const TShortText& other) { Assign(other.View()); }
  TShortText(TShortText&& other) noexcept;
  TShortText& operator=(const TShortText& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }
  TShortText& operator=(TShortText&& other) noexcept;
  ///@}
  /// Replaces the text by a copy of text.
  TShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ~TShortText() { Release(); }

  /// The text, valid while it is unchanged.
  std::string_view View() const {
    return IsInline() ? std::string_view(FBytes, static_cast<size_t>(FBytes[kTag])) : HeapView();
  }
  /// A copy of the text.
  std::string Str() const { return std::string(View()); }
  /// The text's length in bytes.
  size_t Size() const { return IsInline() ? static_cast<size_t>(FBytes[kTag]) : HeapView().size(); }
  /// Whether the text is empty.
  bool Empty() const { return Size() == 0; }
  /// Empties the text.
  void Clear() { Assign({}); }

  /// The most bytes held without an allocation. The View of a text that
  /// short starts kInlineBytes + 1 readable bytes, so that a writer may
  /// move them all at once.
  static constexpr size_t kInlineBytes = 11;

 private:
  static constexpr size_t kTag = 11;      // the inline length, or kHeapTag
  static constexpr char kHeapTag = -128;  // heap text: its block's address at 0

  void Assign(std::string_view text);
  void Release();
  bool IsInline() const { return FBytes[kTag] != kHeapTag; }
  char* HeapBlock() const;
  std::string_view HeapView() const;

  // Unaligned, so that six of them pack without a gap.
  char FBytes[12] = {};
};

static_assert(sizeof(TShortText) == 12);

}  // namespace tastora

TASTORA_API_END
