#pragma once
// Root of the class tree: class names, class tests and checked casts.

#include <string>

namespace tastora {

// Run-time description of one class: its name and its base. One static
// instance per class, created by TASTORA_CLASS.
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

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  std::string ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(const TClassInfo& cls) const { return ClassType().InheritsFrom(cls); }
};

[[noreturn]] void RaiseInvalidCast();

// "obj is T".
template <class T>
bool Is(const TObject* obj) {
  return obj != nullptr && dynamic_cast<const T*>(obj) != nullptr;
}

// "obj as T": nil stays nil, an object of another class raises EInvalidCast.
template <class T>
T* As(TObject* obj) {
  if (obj == nullptr) return nullptr;
  if (auto* typed = dynamic_cast<T*>(obj)) return typed;
  RaiseInvalidCast();
}

// Frees an object that may be nil, as the platform's Free does.
inline void Free(TObject* obj) { delete obj; }

}  // namespace tastora
