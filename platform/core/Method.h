#pragma once
// Method references: an object and one of its methods, or empty. Events of
// every kind are TMethod instances; a bound method can carry its name, so
// that form files can store it.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TObject;

/// Method names live as long as the program: one copy of each name, so that
/// copying a method reference copies a pointer.
const char* InternMethodName(const std::string& name);

/// A reference to a method of an object, called with Args; the type of every
/// event. Empty until bound; a bound method may carry its name.
template <class... Args>
class TMethod {
 public:
  /// An empty reference: calling it does nothing, Assigned() is false.
  TMethod() = default;

  /// Binds method of object, with a name that outlives the program, such
  /// as a literal (form files store it); "" for none:
  ///   button->OnClick = {this, &TMyForm::OKBtnClick};
  /// The object must outlive the binding; the reference does not own it.
  template <class C, class M>
  TMethod(C* object, void (M::*method)(Args...), const char* staticName = "") : FName(staticName) {
    using TPmf = void (M::*)(Args...);
    static_assert(sizeof(TPmf) <= sizeof(FCode), "method pointer too large");
    M* target = object;
    FObject = target;
    std::memcpy(FCode.data(), &method, sizeof(TPmf));
    FThunk = [](void* self, const unsigned char* code, Args... args) {
      TPmf pmf;
      std::memcpy(&pmf, code, sizeof(TPmf));
      (static_cast<M*>(self)->*pmf)(std::forward<Args>(args)...);
    };
  }

  /// The same with a name of any lifetime, which is copied once for the
  /// program's life (InternMethodName).
  template <class C, class M>
  TMethod(C* object, void (M::*method)(Args...), const std::string& name) : TMethod(object, method) {
    FName = InternMethodName(name);
  }

  /// A handler that is not a method of an object, for code that builds
  /// forms by hand and for tests.
  static TMethod Function(std::function<void(Args...)> fn, const std::string& name = {}) {
    TMethod m;
    m.FName = InternMethodName(name);
    m.FHolder = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    m.FObject = m.FHolder.get();
    m.FThunk = [](void* self, const unsigned char*, Args... args) {
      (*static_cast<std::function<void(Args...)>*>(self))(std::forward<Args>(args)...);
    };
    return m;
  }

  /// A lambda or plain function binds directly, as Function does:
  ///   keyboard->OnKey = [](TObject*, TKey*, TKeyLevel, std::string value) { ... };
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TMethod> &&
                                              std::is_invocable_v<std::decay_t<F>&, Args...>>>
  TMethod(F&& fn) : TMethod(Function(std::function<void(Args...)>(std::forward<F>(fn)))) {}

  /// Whether something is bound.
  explicit operator bool() const { return FThunk != nullptr; }
  /// Whether something is bound.
  bool Assigned() const { return FThunk != nullptr; }

  /// Calls the method if one is bound; nothing otherwise. A handler that
  /// clears or reassigns this very event must be called through Raise.
  void operator()(Args... args) const {
    if (FThunk != nullptr) FThunk(FObject, FCode.data(), std::forward<Args>(args)...);
  }

  /// Calls a copy, so that a handler may reassign or clear the event it was
  /// called through. Copies only when something is bound.
  void Raise(Args... args) const {
    if (FThunk == nullptr) return;
    if (FHolder == nullptr) {
      // A bound method needs no copy: the object goes by value and the
      // thunk takes the method out of the code before it calls.
      FThunk(FObject, FCode.data(), std::forward<Args>(args)...);
      return;
    }
    TMethod copy = *this;
    copy(std::forward<Args>(args)...);
  }

  /// The object whose method is bound (the method's "Data").
  const void* Object() const { return FObject; }
  ///@{
  /// The method's name, as form files store it; "" when it was bound
  /// without one.
  const char* Name() const { return FName; }
  void SetName(const std::string& name) { FName = InternMethodName(name); }
  ///@}

  /// Equal when both bind the same method of the same object, or the same
  /// function object, or both are empty; names do not count.
  friend bool operator==(const TMethod& a, const TMethod& b) {
    return a.FObject == b.FObject && a.FCode == b.FCode && a.FThunk == b.FThunk;
  }

 private:
  using TThunk = void (*)(void*, const unsigned char*, Args...);
  void* FObject = nullptr;
  TThunk FThunk = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> FCode{};
  const char* FName = "";
  std::shared_ptr<std::function<void(Args...)>> FHolder;
};

/// Binds a method with its own name, as form files name handlers:
/// TASTORA_METHOD(this, TMyForm, OKBtnClick).
#define TASTORA_METHOD(object, Class, Method) ::tastora::MakeMethod(object, &Class::Method, #Method)

/// A reference to method of object named staticName, its argument types
/// taken from the method (what TASTORA_METHOD expands to).
template <class C, class M, class... Args>
TMethod<Args...> MakeMethod(C* object, void (M::*method)(Args...), const char* staticName) {
  return TMethod<Args...>(object, method, staticName);
}

}  // namespace tastora

TASTORA_API_END
