#pragma once

#include <any>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TComponent;
class TPropInfo;

/// The designer of one form, as property editors see it. A designer host
/// implements it for the form it edits: editors tell it of every change they
/// make, so that the host counts the form as changed and stores it.
class IDesigner {
 public:
  virtual ~IDesigner() = default;

  /// A property of a component on the form was changed.
  virtual void Modified() = 0;
  /// The form being designed: components named by reference properties
  /// and handlers named by events are looked up in it. Nil when none.
  virtual TComponent* Root() const = 0;

  /// The handler for an event property that a user names: a method
  /// reference of the event's type inside a std::any. The default binds a
  /// published method of the root of that name and raises EPropertyError
  /// when there is none; a host that writes handlers creates one.
  virtual std::any CreateMethod(const std::string& name, const TPropInfo& event);
  /// The names of the root's handlers that fit an event, for a value list.
  virtual std::vector<std::string> GetMethods(const TPropInfo& event) const;
};

}  // namespace tastora

TASTORA_API_END
