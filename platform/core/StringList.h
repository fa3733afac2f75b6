#pragma once

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"

TASTORA_API_BEGIN

namespace tastora {

/// An ordered list of strings, each with an optional object (not owned).
class TStringList : public TObject {
  TASTORA_CLASS(TStringList, TObject)
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> items);

  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, const std::string& value);
  TObject* Objects(int index) const;

  int Add(const std::string& s, TObject* object = nullptr);
  void Insert(int index, const std::string& s);
  void Delete(int index);
  void Clear();
  int IndexOf(const std::string& s) const;
  void Assign(const TStringList& source);

  // The lines joined with line breaks, and the reverse.
  std::string Text() const;
  void SetText(const std::string& text);
  /// Comma-separated, quoting items with spaces or commas.
  std::string CommaText() const;

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  friend bool operator==(const TStringList& a, const TStringList& b) { return a.FItems == b.FItems; }

 private:
  void Check(int index) const;
  std::vector<std::string> FItems;
  std::vector<TObject*> FObjects;
};

}  // namespace tastora

TASTORA_API_END
