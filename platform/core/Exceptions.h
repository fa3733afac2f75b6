#pragma once
// The error classes. Every error of the system derives from Exception and
// carries its message.

#include <exception>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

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

TASTORA_EXCEPTION(EListError, Exception);
TASTORA_EXCEPTION(EStringListError, Exception);
TASTORA_EXCEPTION(EInvalidCast, Exception);
TASTORA_EXCEPTION(EConvertError, Exception);
TASTORA_EXCEPTION(EInvalidOperation, Exception);
TASTORA_EXCEPTION(EComponentError, Exception);
TASTORA_EXCEPTION(EStreamError, Exception);
TASTORA_EXCEPTION(EFilerError, EStreamError);
TASTORA_EXCEPTION(EReadError, EFilerError);
TASTORA_EXCEPTION(EWriteError, EFilerError);
TASTORA_EXCEPTION(EClassNotFound, EFilerError);
TASTORA_EXCEPTION(EPropertyError, Exception);
TASTORA_EXCEPTION(EFOpenError, EStreamError);
TASTORA_EXCEPTION(EFCreateError, EStreamError);
TASTORA_EXCEPTION(EParserError, Exception);
TASTORA_EXCEPTION(EInvalidGraphic, Exception);

}  // namespace tastora

TASTORA_API_END
