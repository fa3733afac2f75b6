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
  TKeyCollection() = default;
  // Frees every key.
  ~TKeyCollection() override;

  // Appends key; the collection owns it from now on.
  void AddKey(TKey* key) { FList.Add(key); }
  TKey* GetItem(int index) const { return FList.Get(index); }
  int GetCount() const { return FList.Count(); }
  int Count() const { return FList.Count(); }

  // Removes an entry without freeing the key, which goes to the caller.
  void DeleteKey(int index) { FList.Delete(index); }
  void DeleteKey(TKey* key);
  /// Frees the key and removes its entry.
  void DeleteAndFreeKey(int index);
  // Removes key if it is held, and frees it in any case.
  void DeleteAndFreeKey(TKey* key);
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

  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

 private:
  TList<TKey> FList;
};

}  // namespace tastora

TASTORA_API_END
