// Fuzz target: the key layout stream reader on any bytes. Reading may fail
// only with the reader's error; whatever was read writes a stream that
// reads back to the same bytes, also through the text form.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyLayoutText.h"

using namespace tastora;

namespace {

std::string Written(const TKeyCollection& keys) {
  TMemoryStream out;
  {
    TWriter writer(out, TFiler::kDefaultBufferSize);
    keys.WriteKeys(writer);
  }
  return out.Bytes();
}

void Read(TKeyCollection& keys, const std::string& bytes) {
  TMemoryStream in(bytes);
  TReader reader(in, TFiler::kDefaultBufferSize);
  keys.LoadKeys(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  TKeyCollection keys;
  try {
    Read(keys, input);
  } catch (const EReadError&) {
    // The keys read before the error stay; they are checked below.
  }
  const std::string bytes = Written(keys);
  TKeyCollection again;
  Read(again, bytes);
  if (Written(again) != bytes) std::abort();
  if (KeyLayoutFromText(KeyLayoutToText(bytes)) != bytes) std::abort();
  return 0;
}
