// Fuzz target: the JSON layout reader and the web keyboard importer on any
// text. Each may fail only with its own errors; a layout that the JSON
// reader accepts goes to JSON and back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/layouts/LayoutJson.h"
#include "tastora/runtime/layouts/SimpleKeyboardImport.h"

using namespace tastora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  try {
    const std::string bytes = KeyLayoutFromJson(input);
    if (KeyLayoutFromJson(KeyLayoutToJson(bytes)) != bytes) std::abort();
  } catch (const EParserError&) {
  } catch (const EConvertError&) {
  }
  TKeyCollection keys;
  try {
    ImportSimpleKeyboardLayout(input, keys);
  } catch (const EParserError&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
