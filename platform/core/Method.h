#pragma once
// Method references: an object and one of its methods, or empty. Events of
// every kind are TMethod instances; a bound method can carry its name, so
// that form files can store it.

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TObject;

/// Method names live as long as the program: one copy of each name, so that
/// copying a method reference copies a pointer.
const char* InternMethodName(const std::string& name);

/// A reference to a method of an object, called with Args; the type of every
/// event. Empty until bound; a bound method may carry its name.
///
/// A reference is one pointer: what is bound lives in a block that the
/// copies share and count, so that the many events of a control that binds
/// none cost a pointer each, and a handler given to thousands of controls is
/// kept once.
template <class... Args>
class TMethod {
 public:
  /// An empty reference: calling it does nothing, Assigned() is false.
  TMethod() = default;
  ///@{
  /// Copies share what is bound; a copy that is renamed gets its own.
  TMethod(const TMethod& other) noexcept : FBinding(other.FBinding) {
    if (FBinding != nullptr) FBinding->Refs.fetch_add(1, std::memory_order_relaxed);
  }
  TMethod(TMethod&& other) noexcept : FBinding(other.FBinding) { other.FBinding = nullptr; }
  TMethod& operator=(const TMethod& other) noexcept {
    TMethod copy(other);
    std::swap(FBinding, copy.FBinding);
    return *this;
  }
  TMethod& operator=(TMethod&& other) noexcept {
    if (&other != this) {
      // Let go of the old binding only once the new one is in place: its
      // release may free a handler that holds the one assigned.
      TBinding* old = std::exchange(FBinding, std::exchange(other.FBinding, nullptr));
      Release(old);
    }
    return *this;
  }
  ///@}
  ~TMethod() { Release(FBinding); }

  /// Binds method of object, with a name that outlives the program, such
  /// as a literal (form files store it); "" for none:
  ///   button->OnClick = {this, &TMyForm::OKBtnClick};
  /// The object must outlive the binding; the reference does not own it.
  template <class C, class M>
  TMethod(C* object, void (M::*method)(Args...), const char* staticName = "") : FBinding(new TBinding) {
    using TPmf = void (M::*)(Args...);
    static_assert(sizeof(TPmf) <= sizeof(TCode), "method pointer too large");
    M* target = object;
    FBinding->Object = target;
    FBinding->Name = staticName;
    std::memcpy(FBinding->Code.data(), &method, sizeof(TPmf));
    FBinding->Thunk = [](void* self, const unsigned char* code, Args... args) {
      TPmf pmf;
      std::memcpy(&pmf, code, sizeof(TPmf));
      (static_cast<M*>(self)->*pmf)(std::forward<Args>(args)...);
    };
  }

  /// The same with a name of any lifetime, which is copied once for the
  /// program's life (InternMethodName).
  template <class C, class M>
  TMethod(C* object, void (M::*method)(Args...), const std::string& name)
      : TMethod(object, method, InternMethodName(name)) {}

  /// A handler that is not a method of an object, for code that builds
  /// forms by hand and for tests.
  static TMethod Function(std::function<void(Args...)> fn, const std::string& name = {}) {
    TMethod m;
    m.FBinding = new TBinding;
    m.FBinding->Name = InternMethodName(name);
    m.FBinding->Holder = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    m.FBinding->Object = m.FBinding->Holder.get();
    m.FBinding->Thunk = [](void* self, const unsigned char*, Args... args) {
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
  explicit operator bool() const { return Assigned(); }
  /// Whether something is bound.
  bool Assigned() const { return FBinding != nullptr && FBinding->Thunk != nullptr; }

  /// Calls the method if one is bound; nothing otherwise. A handler that
  /// clears or reassigns this very event must be called through Raise.
  void operator()(Args... args) const {
    if (Assigned()) FBinding->Thunk(FBinding->Object, FBinding->Code.data(), std::forward<Args>(args)...);
  }

  /// Calls the handler so that it may reassign or clear the event it was
  /// called through.
  void Raise(Args... args) const {
    if (!Assigned()) return;
    if (FBinding->Holder == nullptr) {
      // A bound method needs nothing of the block once called: the object
      // goes by value and the thunk takes the method out of the code before
      // it calls.
      FBinding->Thunk(FBinding->Object, FBinding->Code.data(), std::forward<Args>(args)...);
      return;
    }
    TMethod copy = *this;
    copy(std::forward<Args>(args)...);
  }

  /// The object whose method is bound (the method's "Data").
  const void* Object() const { return FBinding != nullptr ? FBinding->Object : nullptr; }
  ///@{
  /// The method's name, as form files store it; "" when it was bound
  /// without one.
  const char* Name() const { return FBinding != nullptr ? FBinding->Name : ""; }
  void SetName(const std::string& name) {
    const char* interned = InternMethodName(name);
    if (interned == Name()) return;
    if (FBinding == nullptr) FBinding = new TBinding;
    else if (FBinding->Refs.load(std::memory_order_acquire) > 1) {
      // The other references keep their name.
      auto* own = new TBinding;
      own->Object = FBinding->Object;
      own->Thunk = FBinding->Thunk;
      own->Code = FBinding->Code;
      own->Holder = FBinding->Holder;
      Release(FBinding);
      FBinding = own;
    }
    FBinding->Name = interned;
  }
  ///@}

  /// Equal when both bind the same method of the same object, or the same
  /// function object, or both are empty; names do not count.
  friend bool operator==(const TMethod& a, const TMethod& b) {
    if (a.FBinding == b.FBinding) return true;
    static const TBinding empty;
    const TBinding& x = a.FBinding != nullptr ? *a.FBinding : empty;
    const TBinding& y = b.FBinding != nullptr ? *b.FBinding : empty;
    return x.Object == y.Object && x.Code == y.Code && x.Thunk == y.Thunk;
  }

 private:
  using TThunk = void (*)(void*, const unsigned char*, Args...);
  using TCode = std::array<unsigned char, 2 * sizeof(void*)>;
  struct TBinding {
    // Atomic, so that references to one handler may be copied on more than
    // one thread.
    std::atomic<int> Refs{1};
    void* Object = nullptr;
    TThunk Thunk = nullptr;
    TCode Code{};
    const char* Name = "";
    std::shared_ptr<std::function<void(Args...)>> Holder;
  };
  static void Release(TBinding* binding) {
    if (binding != nullptr && binding->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete binding;
  }

  TBinding* FBinding = nullptr;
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
