/*
 * Rejects values that a property or a drop may not take before they are applied.
 * CheckPropertyValue limits the length of Name for any component, then looks the property up in a
 * table of ranges that holds for controls only. CheckDropPoint holds both coordinates of a point
 * to the same limit as Left and Top. Neither keeps state or changes its input: a value passes by a
 * plain return and fails by an exception.
 */
#include "apps/tastora-designer/ValueRanges.h"

#include <cstdint>

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"

namespace tastora::designer {

namespace {

struct TValueRange {
  const char* Property;
  int64_t Min;
  int64_t Max;
  const char* Why;
};

// A control's geometry, in the inspector and in scripts alike.
constexpr TValueRange kControlRanges[] = {
    {"Left", -kCoordinateLimit, kCoordinateLimit, "a position within the form's coordinates"},
    {"Top", -kCoordinateLimit, kCoordinateLimit, "a position within the form's coordinates"},
    {"Width", 0, kCoordinateLimit, "a size in pixels, never negative"},
    {"Height", 0, kCoordinateLimit, "a size in pixels, never negative"},
    {"ClientWidth", 0, kCoordinateLimit, "a size in pixels, never negative"},
    {"ClientHeight", 0, kCoordinateLimit, "a size in pixels, never negative"},
};

// Strips spaces and tabs at both ends: for " 12 " first is 1 and the last kept index 2, so 2 - 1 +
// 1 = 2 characters remain. Blank text gives an empty string, since substr from npos would throw.
std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void CheckPropertyValue(const TComponent& component, const std::string& path, const std::string& value) {
  // Stands before the control test so that components that are no controls are held to it too. The
  // size counts bytes; exactly 200 pass.
  if (SameText(path, "Name") && value.size() > kNameLimit)
    throw EPropertyError("Name must be at most " + std::to_string(kNameLimit) + " characters (a form file holds " +
                         "a name and its handlers' names), not " + std::to_string(value.size()));
  if (As<TControl>(&component) == nullptr) return;
  for (const TValueRange& range : kControlRanges) {
    // The whole path is compared, ignoring case: "width" matches, a nested path such as
    // "Font.Height" does not.
    if (!SameText(path, range.Property)) continue;
    int64_t number;
    try {
      number = StrToInt(Trimmed(value));
    } catch (const EConvertError&) {
      return;  // not a number: the property editor says so
    }
    // Both ends are allowed: Width takes 0 and 32767, while -1 and 32768 raise.
    if (number < range.Min || number > range.Max)
      throw EPropertyError(std::string(range.Property) + " must be from " + std::to_string(range.Min) + " to " +
                           std::to_string(range.Max) + " (" + range.Why + "), not " + Trimmed(value));
  }
}

void CheckDropPoint(TPoint at) {
  for (int v : {at.x, at.y})
    if (v < -kCoordinateLimit || v > kCoordinateLimit)
      throw EComponentError("A component is dropped from " + std::to_string(-kCoordinateLimit) + " to " +
                            std::to_string(kCoordinateLimit) + " on each axis (the form's coordinates), not at " +
                            std::to_string(at.x) + " " + std::to_string(at.y));
}

}  // namespace tastora::designer
