#pragma once

#include <algorithm>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/SysUtils.h"

TASTORA_API_BEGIN

namespace tastora {

[[noreturn]] void RaiseListIndexError(int index);

/// An ordered list of object references that it does not own; a bad index
/// raises EListError.
template <class T>
class TList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }

  // Appends and returns the new index.
  int Add(T* item) {
    FItems.push_back(item);
    return Count() - 1;
  }
  void Insert(int index, T* item) {
    if (index < 0 || index > Count()) RaiseListIndexError(index);
    FItems.insert(FItems.begin() + index, item);
  }
  T* Get(int index) const {
    Check(index);
    return FItems[static_cast<size_t>(index)];
  }
  T* operator[](int index) const { return Get(index); }
  void Put(int index, T* item) {
    Check(index);
    FItems[static_cast<size_t>(index)] = item;
  }
  // Removes the entry and closes the gap.
  void Delete(int index) {
    Check(index);
    FItems.erase(FItems.begin() + index);
  }
  int IndexOf(const T* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
  }
  // Removes the first entry that is item; returns its former index or -1.
  int Remove(const T* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
  }
  /// The same for a list whose entries are unique and whose newest entries
  /// are the likeliest to go: searches from the end.
  int RemoveFromEnd(const T* item) {
    for (int i = Count() - 1; i >= 0; --i)
      if (FItems[static_cast<size_t>(i)] == item) {
        Delete(i);
        return i;
      }
    return -1;
  }
  /// Removes every entry for which pred holds, keeping the order of the
  /// rest, in one pass.
  template <class Pred>
  void RemoveIf(Pred pred) {
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(), pred), FItems.end());
  }
  void Move(int from, int to) {
    T* item = Get(from);
    Delete(from);
    Insert(to, item);
  }
  void Clear() { FItems.clear(); }
  T* First() const { return Get(0); }
  T* Last() const { return Get(Count() - 1); }

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
  }
  std::vector<T*> FItems;
};

}  // namespace tastora

TASTORA_API_END
