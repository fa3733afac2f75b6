#pragma once

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"

TASTORA_API_BEGIN

namespace tastora {

/// The untyped part: one entry in the target's list of references to it.
class TTrackedLink {
 public:
  TTrackedLink() = default;
  TTrackedLink(const TTrackedLink&) = delete;
  TTrackedLink& operator=(const TTrackedLink&) = delete;
  ~TTrackedLink() { Detach(); }

 protected:
  TObject* Target() const { return FTarget; }
  /// The target as the typed pointer that it was given as, so that reading
  /// it needs no complete type.
  void* Object() const { return FObject; }
  /// Refers to target from now on (nil for none); object is the same
  /// object as the caller's type sees it.
  void Attach(TObject* target, void* object);
  void Detach();

 private:
  friend class TObject;
  TObject* FTarget = nullptr;
  void* FObject = nullptr;
  TTrackedLink* FPrev = nullptr;
  TTrackedLink* FNext = nullptr;
};

/// A reference to an object that turns nil by itself when the object is
/// freed. Code that calls a handler and then goes on (a click that raises an
/// event, a dispatch that delivers to a control, a link to another component)
/// keeps what it goes on with in a TTracked and tests it after the handler:
/// whatever the handler freed reads as nil.
///
/// A component clears its references at the start of its destructor, in the
/// same step in which it sends its free notifications, so a reference never
/// shows a component that is being taken apart; any other object clears them
/// when its destruction ends.
template <class T>
class TTracked : private TTrackedLink {
 public:
  TTracked() = default;
  // Implicit, so that a TTracked takes a pointer wherever one stood.
  TTracked(T* object) { Set(object); }  // NOLINT(google-explicit-constructor)
  TTracked(const TTracked& other) : TTrackedLink() { Set(other.Get()); }
  TTracked& operator=(const TTracked& other) {
    Set(other.Get());
    return *this;
  }
  TTracked& operator=(T* object) {
    Set(object);
    return *this;
  }

  T* Get() const { return static_cast<T*>(Object()); }
  void Set(T* object) {
    Attach(const_cast<TObject*>(static_cast<const TObject*>(object)),
           const_cast<void*>(static_cast<const void*>(object)));
  }
  operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Target() != nullptr; }
};

}  // namespace tastora

TASTORA_API_END
