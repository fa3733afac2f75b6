/*
 * Keeps what each class declares about its properties and methods, and works out from it the full
 * property list of a class. AddDecl and AddMethod fill one table keyed by class; Resolve merges
 * the parent's list with the class's own published declarations on first request and caches the
 * result. Changing a default or a storing rule through TPropRef clears the whole cache, as does
 * adding a declaration, because derived lists build on those of their bases. A list obtained from
 * GetPropList is therefore valid only until the next such change.
 */
#include "tastora/platform/streaming/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>

#include <array>
#include <map>
#include <utility>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/graphics/Color.h"

namespace tastora {

namespace {

struct TClassDecls {
  std::vector<detail::TPropDecl> Props;
  std::vector<TMethodInfo> Methods;
};

// Registrations run while the libraries load; every table is reached
// through a function so that its construction comes first.
std::map<const TClassInfo*, TClassDecls>& Decls() {
  static std::map<const TClassInfo*, TClassDecls> decls;
  return decls;
}

// List points into Owned as well as into the declarations. The copies sit behind shared pointers,
// so moving a TResolved into the cache leaves those pointers valid.
struct TResolved {
  std::vector<std::shared_ptr<TPropInfo>> Owned;  // copies made for publish requests
  TPropList List;
};

std::map<const TClassInfo*, TResolved>& Cache() {
  static std::map<const TClassInfo*, TResolved> cache;
  return cache;
}

bool SameName(const std::string& a, const std::string& b) { return SameText(a, b); }

// The declaration (published or not) of name in cls or its nearest base.
const TPropInfo* FindDeclared(const TClassInfo* cls, const std::string& name) {
  for (; cls != nullptr; cls = cls->Parent()) {
    auto it = Decls().find(cls);
    if (it == Decls().end()) continue;
    const auto& props = it->second.Props;
    // Searched from the end, so the latest declaration of a name in a class wins. Publish requests
    // carry no Info and are passed over, which means a copy starts from a full declaration and not
    // from a request in between.
    for (auto p = props.rbegin(); p != props.rend(); ++p)
      if (p->Info && SameName(p->Info->Name, name)) return p->Info.get();
  }
  return nullptr;
}

// An entry of the same name is replaced where it stands: redeclaring the second property of a base
// keeps it second. New names go to the end, so base properties come first.
void Place(TPropList& list, const TPropInfo* info) {
  for (auto& entry : list)
    if (SameName(entry->Name, info->Name)) {
      entry = info;
      return;
    }
  list.push_back(info);
}

const TPropInfo* ResolveRequest(const TClassInfo& cls, const detail::TPublishRequest& request, TResolved& out) {
  // The search begins at the parent because a request refers to something inherited. With no
  // parent it finds nothing and the request is refused.
  const TPropInfo* base = FindDeclared(cls.Parent(), request.Name);
  if (base == nullptr)
    throw EPropertyError(Format("%s publishes %s, which no base class declares", cls.Name(), request.Name));
  // Changing a copy keeps the base class's own default and storing rules as they were.
  auto copy = std::make_shared<TPropInfo>(*base);
  if (request.ClearDefault) copy->HasDefault = false;
  if (request.Default) {
    copy->HasDefault = true;
    copy->Default = *request.Default;
  }
  if (request.StoredRule) copy->StoredRule = request.StoredRule;
  if (request.NeverStored) copy->NeverStored = true;
  out.Owned.push_back(copy);
  return copy.get();
}

const TResolved& Resolve(const TClassInfo& cls) {
  auto cached = Cache().find(&cls);
  if (cached != Cache().end()) return cached->second;
  TResolved resolved;
  // Copies pointers only. Those that lead to the parent's Owned copies stay good because the
  // parent's entry is in the same cache and goes away only together with this one.
  if (cls.Parent() != nullptr) resolved.List = Resolve(*cls.Parent()).List;
  auto it = Decls().find(&cls);
  if (it != Decls().end())
    for (const auto& decl : it->second.Props) {
      if (!decl.Published) continue;
      Place(resolved.List, decl.Info ? decl.Info.get() : ResolveRequest(cls, *decl.Request, resolved));
    }
  // A std::map does not move its entries, so the returned reference survives the resolving of
  // further classes.
  return Cache().emplace(&cls, std::move(resolved)).first->second;
}

}  // namespace

namespace detail {

void AddDecl(const TClassInfo& cls, TPropDecl decl) {
  Decls()[&cls].Props.push_back(std::move(decl));
  Cache().clear();
}

// The cache holds no methods, so it need not be cleared here.
void AddMethod(const TClassInfo& cls, TMethodInfo method) { Decls()[&cls].Methods.push_back(std::move(method)); }

}  // namespace detail

const char* PropKindName(TPropKind kind) {
  static constexpr std::array<const char*, 9> kNames = {"integer",   "boolean", "enumeration", "set",  "colour",
                                                         "string",    "class",   "component",   "event"};
  // The kind's numeric value picks the name, so the table must keep the order of TPropKind; a
  // value past the end gives "?".
  return kind < kNames.size() ? kNames[kind] : "?";
}

const TIntIdents& ColorIdents() {
  static const TIntIdents idents{
      [](int64_t v) { return ColorToIdent(static_cast<TColor>(v)); },
      [](const std::string& s) -> std::optional<int64_t> {
        auto color = IdentToColor(s);
        if (color) return *color;
        return std::nullopt;
      }};
  return idents;
}

// Translates in both directions by searching the table: 204 gives RUSSIAN_CHARSET and that name
// gives 204. A value or name not listed yields no result.
const TIntIdents& CharsetIdents() {
  static const std::array<std::pair<int, const char*>, 19> kCharsets = {{
      {0, "ANSI_CHARSET"},         {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},
      {77, "MAC_CHARSET"},         {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"},
      {130, "JOHAB_CHARSET"},      {134, "GB2312_CHARSET"},    {136, "CHINESEBIG5_CHARSET"},
      {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"},   {163, "VIETNAMESE_CHARSET"},
      {177, "HEBREW_CHARSET"},     {178, "ARABIC_CHARSET"},    {186, "BALTIC_CHARSET"},
      {204, "RUSSIAN_CHARSET"},    {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"},
      {255, "OEM_CHARSET"},
  }};
  static const TIntIdents idents{
      [](int64_t v) -> std::optional<std::string> {
        for (const auto& [value, name] : kCharsets)
          if (value == v) return std::string(name);
        return std::nullopt;
      },
      [](const std::string& s) -> std::optional<int64_t> {
        for (const auto& [value, name] : kCharsets)
          if (SameName(s, name)) return value;
        return std::nullopt;
      }};
  return idents;
}

// These kinds carry their value as a 64-bit integer through GetOrd and SetOrd, the default
// branches below.
bool TPropInfo::IsOrdinal() const {
  return Kind == pkInteger || Kind == pkBoolean || Kind == pkEnumeration || Kind == pkSet || Kind == pkColor;
}

bool TPropInfo::Writable() const {
  switch (Kind) {
    case pkString:
      return static_cast<bool>(SetStr);
    case pkClass:
      // A property that holds an object needs only its getter to count as writable.
      return static_cast<bool>(GetObject);
    case pkComponent:
      return static_cast<bool>(SetComponent);
    case pkEvent:
      return static_cast<bool>(SetEvent);
    default:
      return static_cast<bool>(SetOrd);
  }
}

// All conditions must agree: a property marked NeverStored is refused before its rule is asked,
// and the value is compared with the default last.
bool TPropInfo::IsStored(const TPersistent& instance) const {
  if (NeverStored || !Writable()) return false;
  if (StoredRule && !StoredRule(instance)) return false;
  return !IsDefaultValue(instance);
}

bool TPropInfo::IsDefaultValue(const TPersistent& instance) const {
  switch (Kind) {
    case pkString:
      return GetStr(instance).empty();
    case pkClass:
      return false;
    case pkComponent:
      return GetComponent(instance) == nullptr;
    case pkEvent:
      return !GetEvent(instance).Assigned;
    default:
      // Without a declared default no value counts as default, not even 0, so the property is
      // stored whatever it holds.
      return HasDefault && GetOrd(instance) == Default;
  }
}

// A TPropRef stands either for a declaration, changed directly, or for a publish request, where
// the change is noted and applied by ResolveRequest. SetDefault and AlwaysStored each undo the
// other, so the later call decides.
void TPropRef::SetDefault(int64_t value) {
  if (FInfo) {
    FInfo->HasDefault = true;
    FInfo->Default = value;
  } else {
    FRequest->Default = value;
    FRequest->ClearDefault = false;
  }
  Cache().clear();
}

TPropRef& TPropRef::AlwaysStored() {
  if (FInfo) FInfo->HasDefault = false;
  else {
    FRequest->Default.reset();
    FRequest->ClearDefault = true;
  }
  Cache().clear();
  return *this;
}

TPropRef& TPropRef::Signature(const std::string& typeName, const std::vector<std::string>& argumentNames) {
  // A publish request has no FInfo, so it is refused here just like a property that is no event.
  if (!FInfo || FInfo->Kind != pkEvent) throw EPropertyError("Only an event has a signature");
  if (argumentNames.size() != FInfo->EventParams.size())
    throw EPropertyError(Format("Event %s takes %d arguments, not %d", FInfo->Name,
                                static_cast<int>(FInfo->EventParams.size()), static_cast<int>(argumentNames.size())));
  FInfo->EventTypeName = typeName;
  for (size_t i = 0; i < argumentNames.size(); ++i) FInfo->EventParams[i].Name = argumentNames[i];
  return *this;
}

TPropRef& TPropRef::NotStored() {
  if (FInfo) FInfo->NeverStored = true;
  else FRequest->NeverStored = true;
  Cache().clear();
  return *this;
}

void TPropRef::SetStored(std::function<bool(const TPersistent&)> rule) {
  if (FInfo) FInfo->StoredRule = std::move(rule);
  else FRequest->StoredRule = std::move(rule);
  Cache().clear();
}

const TPropList& GetPropList(const TClassInfo& cls) { return Resolve(cls).List; }

// Covers the resolved list, so an inherited property is found, but one that was declared without
// being published gives nullptr.
const TPropInfo* GetPropInfo(const TClassInfo& cls, const std::string& name) {
  for (const TPropInfo* info : GetPropList(cls))
    if (SameName(info->Name, name)) return info;
  return nullptr;
}

const TMethodInfo* FindMethodInfo(const TClassInfo& cls, const std::string& name) {
  // Goes from the class up to its bases, so a method of a derived class hides one of the same name
  // further up.
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent()) {
    auto it = Decls().find(c);
    if (it == Decls().end()) continue;
    for (const auto& m : it->second.Methods)
      if (SameName(m.Name, name)) return &m;
  }
  return nullptr;
}

// Lists the class's own methods before those of its bases and keeps methods of equal name. The
// pointers lead into the tables, so a later AddMethod for one of these classes can invalidate
// them.
std::vector<const TMethodInfo*> GetMethodList(const TClassInfo& cls) {
  std::vector<const TMethodInfo*> list;
  for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent()) {
    auto it = Decls().find(c);
    if (it == Decls().end()) continue;
    for (const auto& m : it->second.Methods) list.push_back(&m);
  }
  return list;
}

// Two parameters of type int named X and Y give "void Moved(int X, int Y)" for the method name
// Moved; no parameters leave the parentheses empty.
std::string HandlerDeclaration(const TPropInfo& event, const std::string& methodName) {
  std::string text = "void " + methodName + "(";
  for (size_t i = 0; i < event.EventParams.size(); ++i) {
    if (i > 0) text += ", ";
    text += event.EventParams[i].Type + " " + event.EventParams[i].Name;
  }
  return text + ")";
}

namespace detail {

// typeid drops const and references, so both come in as flags and are added last, after the
// comparisons with plain type names.
std::string ArgumentTypeName(const std::type_info& type, bool isConst, bool isReference) {
  std::string name;
  if (type == typeid(std::string)) {
    name = "std::string";
  } else {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    // The system's own names read without their namespace.
    for (size_t at; (at = name.find("tastora::")) != std::string::npos;) name.erase(at, 9);
    if (name == "unsigned short") name = "uint16_t";
    // Matches only after the namespace has been removed, inside the angle brackets too.
    if (name == "TSet<TShiftStateItem>") name = "TShiftState";
  }
  if (isConst) name = "const " + name;
  if (isReference) name += "&";
  return name;
}

}  // namespace detail

}  // namespace tastora
