#pragma once

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/List.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/runtime/keys/Key.h"

TASTORA_API_BEGIN

namespace tastora {

/// The ordered list of the keys of one layout, and their owner. It knows
/// nothing of key controls, so that a layout is read, checked and written
/// without a keyboard.
class TKeyCollection : public TPersistent {
  TASTORA_CLASS(TKeyCollection, TPersistent)
 public:
  /// An empty collection.
  TKeyCollection() = default;
  /// Frees every key.
  ~TKeyCollection() override;

  /// Appends key (one made with new); the collection owns and frees it from
  /// now on. A keyboard shows it once its controls are rebuilt
  /// (TTastora::ReCreateControls).
  void AddKey(TKey* key) { FList.Add(key); }
  /// The key at index, 0 to Count() - 1; another index raises EListError
  /// "List index out of bounds (N)".
  TKey* GetItem(int index) const { return FList.Get(index); }
  /// The number of keys; the same as Count().
  int GetCount() const { return FList.Count(); }
  /// The number of keys.
  int Count() const { return FList.Count(); }

  ///@{
  /// Removes the entry at index (EListError for a bad index), or the entry
  /// of key (nothing when the collection does not hold it), without freeing
  /// the key, which goes to the caller.
  void DeleteKey(int index) { FList.Delete(index); }
  void DeleteKey(TKey* key);
  ///@}
  /// Frees the key at index and removes its entry (EListError for a bad
  /// index).
  void DeleteAndFreeKey(int index);
  /// Removes key if it is held, and frees it in any case.
  void DeleteAndFreeKey(TKey* key);
  /// Frees every key, first to last, and leaves the collection empty.
  void DeleteAllKeys();

  /// The key layout stream: the keys as the defined property "Items" of
  /// form data, and as the whole content of a layout file.
  void DefineProperties(TFiler& filer) override;
  /// The whole stream, list tags included.
  void WriteKeys(TWriter& writer) const;
  /// Reads one whole stream and appends its keys; a key joins only once
  /// all its values are read, the keys before an error stay.
  void LoadKeys(TReader& reader);
  /// Replaces the keys with those of the file, or, when the file cannot be
  /// opened or read, raises and keeps the keys as they were.
  void LoadFromFile(const std::string& fileName);
  /// Replaces the file only once the whole stream is written; a failed save
  /// leaves the file as it was.
  void SaveToFile(const std::string& fileName) const;

  ///@{
  /// The keys in order, for a range-based for: `for (TKey* key : keys)`.
  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }
  ///@}

 private:
  TList<TKey> FList;
};

}  // namespace tastora

TASTORA_API_END
