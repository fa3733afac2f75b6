#include "tastora/runtime/keys/ShortText.h"

#include <cstring>
#include <stdexcept>

namespace tastora {

// Heap text is one block, its 32-bit size and then its bytes; the text
// keeps the block's address in bytes 0-7, and byte 11 says which form the
// text has.

char* TShortText::HeapBlock() const {
  char* block;
  std::memcpy(&block, FBytes, sizeof block);
  return block;
}

std::string_view TShortText::HeapView() const {
  const char* block = HeapBlock();
  uint32_t size;
  std::memcpy(&size, block, sizeof size);
  return {block + sizeof size, size};
}

TShortText::TShortText(TShortText&& other) noexcept {
  std::memcpy(FBytes, other.FBytes, sizeof FBytes);
  std::memset(other.FBytes, 0, sizeof other.FBytes);
}

TShortText& TShortText::operator=(TShortText&& other) noexcept {
  if (this != &other) {
    Release();
    std::memcpy(FBytes, other.FBytes, sizeof FBytes);
    std::memset(other.FBytes, 0, sizeof other.FBytes);
  }
  return *this;
}

void TShortText::Assign(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("a key text of more than 4 GiB");
  // The new text is copied before the old is freed: it may be a part of it.
  char bytes[sizeof FBytes] = {};
  if (text.size() <= kInlineBytes) {
    if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
    bytes[kTag] = static_cast<char>(text.size());
  } else {
    const auto size = static_cast<uint32_t>(text.size());
    char* block = new char[sizeof size + text.size()];
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), text.size());
    std::memcpy(bytes, &block, sizeof block);
    bytes[kTag] = kHeapTag;
  }
  Release();
  std::memcpy(FBytes, bytes, sizeof FBytes);
}

void TShortText::Release() {
  if (IsInline()) return;
  delete[] HeapBlock();
  std::memset(FBytes, 0, sizeof FBytes);
}

}  // namespace tastora
