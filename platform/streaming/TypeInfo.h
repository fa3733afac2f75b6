#pragma once
// Published-property type information: for each class, the ordered list of
// the properties that form files store (inherited ones first), with their
// kind, accessors, default and stored rule; and the published methods of a
// class, to which a form reader binds events by name.
//
// A class defines what it publishes in its own source file, and a
// registration function there publishes it, called by its layer's
// registration (RegisterPlatformClasses, RegisterRunClasses):
//
//   TASTORA_PUBLISHED(TMyPanel) {
//     b.Publish("Align");                        // declared by a base class
//     b.Publish("BevelOuter").Default(bvNone);   // ... with a new default
//     b.Integer("Rows", &TMyPanel::Rows, &TMyPanel::SetRows).Default(4);
//     b.Color("GridColor", &TMyPanel::GridColor, &TMyPanel::SetGridColor);   // no default: always stored
//     b.Enum("Mode", &TMyPanel::Mode, &TMyPanel::SetMode, {"mdOne", "mdTwo"}).Default(mdOne);
//     b.Object("Font", [](TMyPanel& p) -> TPersistent* { return &p.Font(); }).Stored(&TMyPanel::IsFontStored);
//     b.Component<TWinControl>("Target", &TMyPanel::Target, &TMyPanel::SetTarget);
//     b.Event("OnChange", &TMyPanel::OnChange);
//     b.Method("OKBtnClick", &TMyPanel::OKBtnClick);   // a published method
//   }
//   void RegisterMyPanelClasses() { TASTORA_PUBLISH(TMyPanel); TASTORA_REGISTER_CLASS(TMyPanel); }
//
// Getters and setters are member function pointers, member data pointers or
// callables taking the object (T& or const T&). A property without a setter
// is read-only: it is neither written nor read. Properties registered after
// b.Protected() are declared but not published; a descendant publishes them
// with b.Publish(name), as the platform's "custom" base classes do. Names
// compare without regard to case.
//
// Defaults: an ordinal property (integer, boolean, enumeration, set,
// colour) with a Default is written only when it differs from it; one
// without a Default is always written. A string is written when it is not
// empty, a component reference when it is set, an event when it names a
// published method of the root; a class property is always visited and its
// own properties decide. Stored(rule) adds a rule that must hold too;
// NotStored() keeps the property out of form files (it can still be read).

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Method.h"

TASTORA_API_BEGIN

namespace tastora {

enum TPropKind : uint8_t {
  pkInteger,      ///< 32-bit integer; written as an identifier when Idents names it
  pkBoolean,      ///< False / True
  pkEnumeration,  ///< identifier of Names
  pkSet,          ///< [member, ...] of Names, as bits
  pkColor,        ///< integer written as its colour identifier when it has one
  pkString,       ///< 8-bit string
  pkClass,        ///< a persistent object held by the owner; its properties are written with "Name." before them
  pkComponent,    ///< reference to a component, written by name, resolved after the whole form is read
  pkEvent         ///< method reference, written as the name of a published method of the root
};

const char* PropKindName(TPropKind kind);

/// Identifier names of integer values (colours, character sets).
struct TIntIdents {
  std::function<std::optional<std::string>(int64_t)> ToIdent;
  std::function<std::optional<int64_t>(const std::string&)> FromIdent;
};
const TIntIdents& ColorIdents();
const TIntIdents& CharsetIdents();

/// One argument of an event's handler, as a designer declares it.
struct TEventParam {
  std::string Name;
  std::string Type;
  friend bool operator==(const TEventParam&, const TEventParam&) = default;
};

/// What an event property holds, as far as a form writer cares.
struct TEventValue {
  bool Assigned = false;
  std::string Name;
  const void* Object = nullptr;
};

/// One published property of a class: its name, its kind, how to get and
/// set it, and when a form file stores it.
class TPropInfo {
 public:
  std::string Name;
  TPropKind Kind = pkInteger;
  std::vector<std::string> Names;      ///< enumeration and set members, by ordinal
  const TIntIdents* Idents = nullptr;  ///< integer and colour kinds
  const TClassInfo* PropClass = nullptr;  ///< class and component kinds
  std::type_index EventType = typeid(void);  ///< the TMethod<...> type of an event
  /// The event's type name and its handler's arguments, so that a designer
  /// can declare a handler: TNotifyEvent (Sender: TObject*) unless the
  /// class names them (see TPropRef::Signature).
  std::string EventTypeName;
  std::vector<TEventParam> EventParams;
  bool HasDefault = false;
  int64_t Default = 0;
  bool NeverStored = false;
  std::function<bool(const TPersistent&)> StoredRule;

  std::function<int64_t(const TPersistent&)> GetOrd;
  std::function<void(TPersistent&, int64_t)> SetOrd;
  std::function<std::string(const TPersistent&)> GetStr;
  std::function<void(TPersistent&, const std::string&)> SetStr;
  std::function<TPersistent*(TPersistent&)> GetObject;
  /// A class property with a setter: takes an object of PropClass. Form
  /// files never use it (they fill the object in place); designers do.
  std::function<void(TPersistent&, TPersistent*)> SetObject;
  std::function<TComponent*(const TPersistent&)> GetComponent;
  std::function<void(TPersistent&, TComponent*)> SetComponent;
  std::function<TEventValue(const TPersistent&)> GetEvent;
  /// Takes a std::any holding a method reference of EventType, or an empty
  /// std::any to clear the event.
  std::function<void(TPersistent&, const std::any&)> SetEvent;
  /// A handler of the event's type that does nothing and carries a name: what
  /// a designer binds to an event whose method is still to be written.
  std::function<std::any(const std::string& name)> DesignHandler;

  bool IsOrdinal() const;
  /// Readable and writable through a form file (class properties need only
  /// their object).
  bool Writable() const;
  /// Whether a form writer stores the property of instance: the stored rule,
  /// then the default.
  bool IsStored(const TPersistent& instance) const;
  bool IsDefaultValue(const TPersistent& instance) const;
};

using TPropList = std::vector<const TPropInfo*>;

/// The declaration of a handler named methodName for event:
///   void Tastora1Key(TObject* Sender, TKey* Key, TKeyLevel KeyLevel, std::string KeyValue)
std::string HandlerDeclaration(const TPropInfo& event, const std::string& methodName);

namespace detail {
// The name of an argument type as a declaration spells it.
std::string ArgumentTypeName(const std::type_info& type, bool isConst, bool isReference);
template <class A>
std::string ArgumentTypeName() {
  using Bare = std::remove_cvref_t<A>;
  return ArgumentTypeName(typeid(Bare), std::is_const_v<std::remove_reference_t<A>>, std::is_reference_v<A>);
}
}  // namespace detail

/// The published properties of a class, inherited first. The list stays
/// valid until the next registration.
const TPropList& GetPropList(const TClassInfo& cls);
/// Case-insensitive; nil when the class publishes no such property.
const TPropInfo* GetPropInfo(const TClassInfo& cls, const std::string& name);

/// A published method: binding it to an object gives a method reference
/// (inside a std::any) of type Type.
struct TMethodInfo {
  std::string Name;
  std::type_index Type = typeid(void);
  std::function<std::any(TComponent&)> Bind;
  /// The object that a method reference bound to root names (its "Data").
  std::function<const void*(TComponent&)> Target;
};
/// The published method of cls or one of its bases, or nil.
const TMethodInfo* FindMethodInfo(const TClassInfo& cls, const std::string& name);
/// The published methods of cls and its bases, the class's own first.
std::vector<const TMethodInfo*> GetMethodList(const TClassInfo& cls);

namespace detail {

struct TPublishRequest {
  std::string Name;
  std::optional<int64_t> Default;
  bool ClearDefault = false;
  std::function<bool(const TPersistent&)> StoredRule;
  bool NeverStored = false;
};

struct TPropDecl {
  bool Published = true;
  std::shared_ptr<TPropInfo> Info;                 ///< declared here
  std::shared_ptr<TPublishRequest> Request;        ///< or published from a base
};

void AddDecl(const TClassInfo& cls, TPropDecl decl);
void AddMethod(const TClassInfo& cls, TMethodInfo method);

template <class V>
int64_t ToOrd(V v) {
  if constexpr (std::is_enum_v<V>) return static_cast<int64_t>(v);
  else if constexpr (requires { v.Bits(); }) return static_cast<int64_t>(v.Bits());
  else return static_cast<int64_t>(v);
}

template <class V>
V FromOrd(int64_t v) {
  if constexpr (std::is_enum_v<V>) return static_cast<V>(v);
  else if constexpr (requires { V::FromBits(0u); }) return V::FromBits(static_cast<uint32_t>(v));
  else return static_cast<V>(v);
}

template <class T, class Get>
auto Call(const Get& get, const T& obj) {
  if constexpr (std::is_invocable_v<const Get&, const T&>) return std::invoke(get, obj);
  else return std::invoke(get, const_cast<T&>(obj));
}

// The value type of a setter: the parameter of a member function pointer.
template <class S>
struct TSetterArg;
template <class C, class A>
struct TSetterArg<void (C::*)(A)> {
  using Type = std::remove_cvref_t<A>;
};

}  // namespace detail

/// Chained settings of the property just registered.
class TPropRef {
 public:
  explicit TPropRef(std::shared_ptr<TPropInfo> info) : FInfo(std::move(info)) {}
  explicit TPropRef(std::shared_ptr<detail::TPublishRequest> request) : FRequest(std::move(request)) {}

  template <class V>
  TPropRef& Default(V value) {
    SetDefault(detail::ToOrd(value));
    return *this;
  }
  // No default: the property is written in every case.
  TPropRef& AlwaysStored();
  TPropRef& NotStored();
  /// An event's type name and the names of its handler's arguments, one for
  /// each argument in order (their types come from the event).
  TPropRef& Signature(const std::string& typeName, const std::vector<std::string>& argumentNames);
  /// The stored rule: a predicate on the object, or a const member function
  /// returning bool.
  template <class F>
  TPropRef& Stored(F rule) {
    SetStored([rule](const TPersistent& p) { return StoredCall(rule, p); });
    return *this;
  }
  // A rule that is a function of the object's own class.
  template <class C>
  TPropRef& Stored(bool (*rule)(const C&)) {
    SetStored([rule](const TPersistent& p) { return rule(static_cast<const C&>(p)); });
    return *this;
  }

 private:
  template <class F>
  static bool StoredCall(const F& rule, const TPersistent& p) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      using C = typename TMemberClass<F>::Type;
      return (static_cast<const C&>(p).*rule)();
    } else {
      return rule(p);
    }
  }
  template <class F>
  struct TMemberClass;
  template <class C>
  struct TMemberClass<bool (C::*)() const> {
    using Type = C;
  };

  void SetDefault(int64_t value);
  void SetStored(std::function<bool(const TPersistent&)> rule);

  std::shared_ptr<TPropInfo> FInfo;
  std::shared_ptr<detail::TPublishRequest> FRequest;
};

/// What a class's TASTORA_PUBLISHED block fills in: the properties and
/// methods that T publishes, in order. The head of TypeInfo.h shows a whole
/// block and says when each property is stored.
template <class T>
class TTypeInfoBuilder {
 public:
  // Properties that follow are declared, not published (see the header).
  void Protected() { FPublished = false; }
  void Published() { FPublished = true; }

  /// Publishes a property that a base class declared (or re-publishes one
  /// that a base published, keeping its place).
  TPropRef Publish(const std::string& name) {
    auto request = std::make_shared<detail::TPublishRequest>();
    request->Name = name;
    detail::AddDecl(T::StaticClass(), {true, nullptr, request});
    return TPropRef(request);
  }

  template <class Get, class Set = std::nullptr_t>
  TPropRef Integer(const std::string& name, Get get, Set set = nullptr) {
    return Ordinal(name, pkInteger, get, set, {});
  }
  // An integer whose values may have identifier names (character sets).
  template <class Get, class Set = std::nullptr_t>
  TPropRef Integer(const std::string& name, Get get, Set set, const TIntIdents& idents) {
    auto ref = Ordinal(name, pkInteger, get, set, {});
    FLast->Idents = &idents;
    return ref;
  }
  template <class Get, class Set = std::nullptr_t>
  TPropRef Boolean(const std::string& name, Get get, Set set = nullptr) {
    return Ordinal(name, pkBoolean, get, set, {"False", "True"});
  }
  template <class Get, class Set = std::nullptr_t>
  TPropRef Color(const std::string& name, Get get, Set set = nullptr) {
    auto ref = Ordinal(name, pkColor, get, set, {});
    FLast->Idents = &ColorIdents();
    return ref;
  }
  // names: the identifiers of the enumerators, by ordinal.
  template <class Get, class Set = std::nullptr_t>
  TPropRef Enum(const std::string& name, Get get, Set set, std::vector<std::string> names) {
    return Ordinal(name, pkEnumeration, get, set, std::move(names));
  }
  // A TSet of an enumeration; names: the identifiers of its members.
  template <class Get, class Set = std::nullptr_t>
  TPropRef SetOf(const std::string& name, Get get, Set set, std::vector<std::string> names) {
    return Ordinal(name, pkSet, get, set, std::move(names));
  }

  template <class Get, class Set = std::nullptr_t>
  TPropRef String(const std::string& name, Get get, Set set = nullptr) {
    auto info = NewInfo(name, pkString);
    info->GetStr = [get](const TPersistent& p) { return std::string(detail::Call(get, static_cast<const T&>(p))); };
    if constexpr (!std::is_null_pointer_v<Set>)
      info->SetStr = [set](TPersistent& p, const std::string& v) { std::invoke(set, static_cast<T&>(p), v); };
    return Add(info);
  }

  // A persistent object that the owner holds; get returns it (never nil).
  template <class Get>
  TPropRef Object(const std::string& name, Get get, const TClassInfo& cls = TPersistent::StaticClass()) {
    auto info = NewInfo(name, pkClass);
    info->PropClass = &cls;
    info->GetObject = [get](TPersistent& p) -> TPersistent* { return std::invoke(get, static_cast<T&>(p)); };
    return Add(info);
  }
  // The same with a setter taking the object (SetKeys(TKeyCollection*)).
  template <class Get, class Set>
  TPropRef Object(const std::string& name, Get get, Set set, const TClassInfo& cls) {
    TPropRef ref = Object(name, get, cls);
    using V = std::remove_pointer_t<typename detail::TSetterArg<Set>::Type>;
    FLast->SetObject = [set](TPersistent& p, TPersistent* value) {
      (static_cast<T&>(p).*set)(static_cast<V*>(As<V>(value)));
    };
    return ref;
  }

  // A reference to a component of class C (or a descendant).
  template <class C, class Get, class Set = std::nullptr_t>
  TPropRef Component(const std::string& name, Get get, Set set = nullptr) {
    auto info = NewInfo(name, pkComponent);
    info->PropClass = &C::StaticClass();
    info->GetComponent = [get](const TPersistent& p) -> TComponent* {
      return detail::Call(get, static_cast<const T&>(p));
    };
    if constexpr (!std::is_null_pointer_v<Set>)
      info->SetComponent = [set](TPersistent& p, TComponent* c) {
        std::invoke(set, static_cast<T&>(p), static_cast<C*>(c));
      };
    return Add(info);
  }

  // An event: a TMethod field of the class (or of a base).
  template <class C, class... Args>
  TPropRef Event(const std::string& name, TMethod<Args...> C::*field) {
    using M = TMethod<Args...>;
    auto info = NewInfo(name, pkEvent);
    info->EventType = typeid(M);
    info->EventTypeName = std::is_same_v<M, TMethod<TObject*>> ? "TNotifyEvent" : "";
    int index = 0;
    ((info->EventParams.push_back({index == 0 && std::is_same_v<Args, TObject*> ? std::string("Sender")
                                                                               : "Arg" + std::to_string(index + 1),
                                   detail::ArgumentTypeName<Args>()}),
      ++index),
     ...);
    info->GetEvent = [field](const TPersistent& p) {
      const M& m = static_cast<const T&>(p).*field;
      return TEventValue{m.Assigned(), m.Name(), m.Object()};
    };
    info->SetEvent = [field](TPersistent& p, const std::any& value) {
      static_cast<T&>(p).*field = value.has_value() ? std::any_cast<const M&>(value) : M();
    };
    info->DesignHandler = [](const std::string& handler) -> std::any { return M::Function([](Args...) {}, handler); };
    return Add(info);
  }

  // A published method, to which events read from a form file bind.
  template <class C, class... Args>
  void Method(const std::string& name, void (C::*method)(Args...)) {
    detail::AddMethod(T::StaticClass(),
                      {name, typeid(TMethod<Args...>),
                       [method, name](TComponent& root) -> std::any {
                         return TMethod<Args...>(static_cast<C*>(&static_cast<T&>(root)), method, name);
                       },
                       [](TComponent& root) -> const void* { return static_cast<C*>(&static_cast<T&>(root)); }});
  }

 private:
  template <class Get, class Set>
  TPropRef Ordinal(const std::string& name, TPropKind kind, Get get, Set set, std::vector<std::string> names) {
    auto info = NewInfo(name, kind);
    info->Names = std::move(names);
    info->GetOrd = [get](const TPersistent& p) { return detail::ToOrd(detail::Call(get, static_cast<const T&>(p))); };
    if constexpr (std::is_member_function_pointer_v<Set>) {
      using V = typename detail::TSetterArg<Set>::Type;
      info->SetOrd = [set](TPersistent& p, int64_t v) { (static_cast<T&>(p).*set)(detail::FromOrd<V>(v)); };
    } else if constexpr (std::is_member_object_pointer_v<Set>) {
      using V = std::remove_cvref_t<decltype(std::declval<T&>().*set)>;
      info->SetOrd = [set](TPersistent& p, int64_t v) { static_cast<T&>(p).*set = detail::FromOrd<V>(v); };
    } else if constexpr (!std::is_null_pointer_v<Set>) {
      info->SetOrd = [set](TPersistent& p, int64_t v) { set(static_cast<T&>(p), v); };
    }
    return Add(info);
  }

  std::shared_ptr<TPropInfo> NewInfo(const std::string& name, TPropKind kind) {
    auto info = std::make_shared<TPropInfo>();
    info->Name = name;
    info->Kind = kind;
    return info;
  }
  TPropRef Add(std::shared_ptr<TPropInfo> info) {
    FLast = info;
    detail::AddDecl(T::StaticClass(), {FPublished, info, nullptr});
    return TPropRef(info);
  }

  bool FPublished = true;
  std::shared_ptr<TPropInfo> FLast;
};

/// Publishes the properties and methods that publish adds; a layer's
/// registration calls it once per class, bases first.
template <class T>
void RegisterTypeInfo(void (*publish)(TTypeInfoBuilder<T>&)) {
  TTypeInfoBuilder<T> builder;
  publish(builder);
}

#define TASTORA_PUBLISHED_CONCAT2(a, b) a##b
#define TASTORA_PUBLISHED_CONCAT(a, b) TASTORA_PUBLISHED_CONCAT2(a, b)
// Defines what Class publishes: the body that follows fills the builder b.
// Use it once per class, at namespace scope; TASTORA_PUBLISH(Class), in a
// registration function of the same file, publishes it.
#define TASTORA_PUBLISHED(Class) \
  static void TASTORA_PUBLISHED_CONCAT(TastoraPublish_, Class)(::tastora::TTypeInfoBuilder<Class> & b)
#define TASTORA_PUBLISH(Class) \
  ::tastora::RegisterTypeInfo<Class>(&TASTORA_PUBLISHED_CONCAT(TastoraPublish_, Class))

}  // namespace tastora

TASTORA_API_END
