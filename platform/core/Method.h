#pragma once
// Method references: an object and one of its methods, or empty. Events of
// every kind are TMethod instances; a bound method can carry its name, so
// that form files can store it.

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace tastora {

class TObject;

template <class... Args>
class TMethod {
 public:
  TMethod() = default;

  template <class C, class M>
  TMethod(C* object, void (M::*method)(Args...), std::string name = {})
      : FObject(object), FName(std::move(name)) {
    static_assert(sizeof(method) <= sizeof(FCode), "method pointer too large");
    std::memcpy(FCode.data(), &method, sizeof(method));
    FCall = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
  }

  explicit operator bool() const { return static_cast<bool>(FCall); }
  bool Assigned() const { return static_cast<bool>(FCall); }

  // Calls the method if one is bound.
  void operator()(Args... args) const {
    if (FCall) FCall(std::forward<Args>(args)...);
  }

  // The object whose method is bound (the method's "Data").
  const void* Object() const { return FObject; }
  const std::string& Name() const { return FName; }

  friend bool operator==(const TMethod& a, const TMethod& b) {
    return a.FObject == b.FObject && a.FCode == b.FCode && a.Assigned() == b.Assigned();
  }

 private:
  const void* FObject = nullptr;
  std::string FName;
  std::array<unsigned char, 2 * sizeof(void*)> FCode{};
  std::function<void(Args...)> FCall;
};

// Binds a named method: TASTORA_METHOD(this, TMyForm::OKBtnClick).
#define TASTORA_METHOD(object, Class, Method) ::tastora::MakeMethod(object, &Class::Method, #Method)

template <class C, class M, class... Args>
TMethod<Args...> MakeMethod(C* object, void (M::*method)(Args...), std::string name) {
  return TMethod<Args...>(object, method, std::move(name));
}

}  // namespace tastora
