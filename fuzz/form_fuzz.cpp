// Fuzz target: the form reader and the conversions between the binary and
// the text form, on any bytes. Bad input may fail only with a clear error
// of the library; whatever reads writes a form that reads again to the
// same bytes, and converting text that parsed is lossless both ways.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/runtime/RunClasses.h"

using namespace tastora;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::unique_ptr<TComponent> Read(const std::string& binary) {
  TMemoryStream stream(binary);
  return std::unique_ptr<TComponent>(ReadRootComponent(stream));
}

// A form that was read writes bytes that read again to the same bytes.
void CheckRead(const std::string& binary) {
  std::unique_ptr<TComponent> root;
  try {
    root = Read(binary);
  } catch (const Exception&) {
    return;
  }
  const std::string written = WriteRootComponentToBytes(*root);
  Check(WriteRootComponentToBytes(*Read(written)) == written);
  Check(FormTextToBinary(FormBinaryToText(written)) == written);
}

void CheckText(const std::string& text) {
  std::string binary;
  try {
    binary = FormTextToBinary(text);
  } catch (const Exception&) {
    return;
  }
  const std::string again = FormBinaryToText(binary);
  Check(FormTextToBinary(again) == binary);
  CheckRead(binary);
}

void CheckBinary(const std::string& binary) {
  try {
    const std::string text = FormBinaryToText(binary);
    CheckText(text);
  } catch (const Exception&) {
  }
  CheckRead(binary);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every class a form may name, so that the reader reaches them all; a
  // static link that lost one would fuzz less than it claims.
  RegisterRunClasses();
  for (const char* name : {"TForm", "TEdit", "TButton", "TMemo", "TPanel", "TTastora", "TTastoraLayoutEditor"})
    Check(GetClass(name) != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (IsBinaryForm(input)) CheckBinary(input);
  else CheckText(input);
  return 0;
}
