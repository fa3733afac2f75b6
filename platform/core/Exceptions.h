#pragma once
// The error classes. Every error of the system derives from Exception and
// carries its message.

#include <exception>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The base of every error the system raises; the message says what went
/// wrong in words the user can act on.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

#define TASTORA_EXCEPTION(Name, Base) \
  class Name : public Base {          \
   public:                            \
    using Base::Base;                 \
  }

/// A list index out of range: "List index out of bounds (N)".
TASTORA_EXCEPTION(EListError, Exception);
/// A string list or memo line index out of range.
TASTORA_EXCEPTION(EStringListError, Exception);
/// A checked cast (As) to a class the object is not: "Invalid class typecast".
TASTORA_EXCEPTION(EInvalidCast, Exception);
/// A value that cannot be converted: a text that is no number, a character
/// that the code page has no byte for, objects that cannot be assigned.
TASTORA_EXCEPTION(EConvertError, Exception);
/// An operation that the object's state does not allow, such as showing a
/// visible form modally.
TASTORA_EXCEPTION(EInvalidOperation, Exception);
/// A component misused: a duplicate name, an invalid registration.
TASTORA_EXCEPTION(EComponentError, Exception);
/// A stream that cannot do what was asked (seek, change its size).
TASTORA_EXCEPTION(EStreamError, Exception);
/// The base of the errors of reading and writing form and layout streams.
TASTORA_EXCEPTION(EFilerError, EStreamError);
/// A stream that ends early or holds what its format does not allow.
TASTORA_EXCEPTION(EReadError, EFilerError);
/// A stream or file that cannot take what is written, or a value that
/// cannot be stored.
TASTORA_EXCEPTION(EWriteError, EFilerError);
/// A form file names a class that is not registered: "Class NAME not found".
TASTORA_EXCEPTION(EClassNotFound, EFilerError);
/// A property that does not exist, is read-only or is published wrongly.
TASTORA_EXCEPTION(EPropertyError, Exception);
/// A file that cannot be opened, with the file's name and the system's reason.
TASTORA_EXCEPTION(EFOpenError, EStreamError);
/// A file that cannot be created, with the file's name and the system's reason.
TASTORA_EXCEPTION(EFCreateError, EStreamError);
/// A text (a form's text form, a layout text) that does not parse, with the
/// line where it broke.
TASTORA_EXCEPTION(EParserError, Exception);
/// A picture that is not a valid bitmap, or an operation its format lacks.
TASTORA_EXCEPTION(EInvalidGraphic, Exception);

}  // namespace tastora

TASTORA_API_END
