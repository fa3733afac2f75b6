/*
 * Keeps strings and their objects in two parallel vectors, so whatever changes the length changes
 * both, and an index means the same entry in either. Reads and changes of an existing entry pass
 * one range check that raises EStringListError. Parsing text replaces the whole list, objects
 * included, and adds it back line by line.
 */
#include "tastora/platform/core/StringList.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora {

TStringList::TStringList(std::initializer_list<std::string> items) {
  for (const auto& s : items) Add(s);
}

void TStringList::Check(int index) const {
  if (index < 0 || index >= Count()) throw EStringListError(Format("List index out of bounds (%d)", index));
}

const std::string& TStringList::Strings(int index) const {
  Check(index);
  return FItems[static_cast<size_t>(index)];
}

void TStringList::SetStrings(int index, const std::string& value) {
  Check(index);
  FItems[static_cast<size_t>(index)] = value;
}

TObject* TStringList::Objects(int index) const {
  Check(index);
  return FObjects[static_cast<size_t>(index)];
}

int TStringList::Add(const std::string& s, TObject* object) {
  FItems.push_back(s);
  FObjects.push_back(object);
  return Count() - 1;
}

void TStringList::Insert(int index, const std::string& s) {
  // An index equal to Count() is allowed here and appends; Check would refuse it.
  if (index < 0 || index > Count()) throw EStringListError(Format("List index out of bounds (%d)", index));
  FItems.insert(FItems.begin() + index, s);
  FObjects.insert(FObjects.begin() + index, nullptr);
}

void TStringList::Delete(int index) {
  Check(index);
  FItems.erase(FItems.begin() + index);
  FObjects.erase(FObjects.begin() + index);
}

void TStringList::Clear() {
  FItems.clear();
  FObjects.clear();
}

int TStringList::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)] == s) return i;
  return -1;
}

void TStringList::Assign(const TStringList& source) {
  FItems = source.FItems;
  FObjects = source.FObjects;
}

std::string TStringList::Text() const {
  std::string out;
  for (const auto& s : FItems) out += s + "\r\n";
  return out;
}

void TStringList::SetText(const std::string& text) {
  Clear();
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      Add(line);
      line.clear();
      // CR followed by LF is one break; without this skip "a\r\nb" would gain an empty line
      // between a and b.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Text after the last break is a line too, while a final break adds no empty one: "a\r\n" gives
  // one line.
  if (!line.empty()) Add(line);
}

std::string TStringList::CommaText() const {
  std::string out;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i) out += ',';
    const std::string& s = FItems[i];
    // An empty item is quoted as well, so the items x, a b and an empty one give x,"a b","".
    if (s.find_first_of(" ,\"") != std::string::npos || s.empty()) {
      out += '"';
      for (char c : s) out += (c == '"') ? std::string("\"\"") : std::string(1, c);
      out += '"';
    } else {
      out += s;
    }
  }
  return out;
}

}  // namespace tastora
