#pragma once
// Root of the class tree: class names, class tests and checked casts.

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Run-time description of one class: its name and its base. One static
/// instance per class, created by TASTORA_CLASS.
class TClassInfo {
 public:
  TClassInfo(const char* name, const TClassInfo* parent) : FName(name), FParent(parent) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const char* Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool InheritsFrom(const TClassInfo& other) const;

 private:
  const char* FName;
  const TClassInfo* FParent;
};

// Declares the class information of Self, derived from Base. Put it first in
// the class body of every class of the tree.
#define TASTORA_CLASS(Self, Base)                                   \
 public:                                                            \
  static const ::tastora::TClassInfo& StaticClass() {               \
    static const ::tastora::TClassInfo info(#Self, &Base::StaticClass()); \
    return info;                                                    \
  }                                                                 \
  const ::tastora::TClassInfo& ClassType() const override { return StaticClass(); } \
                                                                    \
 private:

class TTrackedLink;

/// The root of the class tree: every object knows its class (ClassType,
/// ClassName, InheritsFrom), and references to it (TTracked) turn nil when
/// it is freed.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() {
    if (FTrackers != nullptr) ClearTrackers();
  }

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  std::string ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(const TClassInfo& cls) const { return ClassType().InheritsFrom(cls); }

 protected:
  /// Turns every TTracked reference to this object nil (Tracked.h).
  void ClearTrackers();

 private:
  friend class TTrackedLink;
  /// The newest TTracked reference to this object; each links to the next.
  TTrackedLink* FTrackers = nullptr;
};

[[noreturn]] void RaiseInvalidCast();

/// "obj is T". The class tree has single inheritance only, so the class
/// information decides and a static cast is exact.
template <class T>
bool Is(const TObject* obj) {
  return obj != nullptr && obj->InheritsFrom(T::StaticClass());
}

// "obj as T": nil stays nil, an object of another class raises EInvalidCast.
template <class T>
T* As(TObject* obj) {
  if (obj == nullptr) return nullptr;
  if (!obj->InheritsFrom(T::StaticClass())) RaiseInvalidCast();
  return static_cast<T*>(obj);
}
template <class T>
const T* As(const TObject* obj) {
  return As<T>(const_cast<TObject*>(obj));
}

/// Frees an object that may be nil.
inline void Free(TObject* obj) { delete obj; }

}  // namespace tastora

TASTORA_API_END
