#include "apps/tastora/KeyboardSetup.h"

#include <cctype>
#include <filesystem>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutHints.h"
#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora {

namespace {

// Why and where a layout file does not read: the key and value that the
// dump names, and the byte offset at which reading stopped. Empty when the
// file reads as a layout.
std::string WhereTheLayoutBreaks(const std::string& layoutFile) {
  TMemoryStream stream(LoadBytes(layoutFile));
  TReader reader(stream, TFiler::kDefaultBufferSize);
  try {
    KeyLayoutToText(reader);
  } catch (const EReadError& e) {
    return e.Message() + ", byte offset " + std::to_string(reader.Position());
  }
  return {};
}

}  // namespace

std::string LayoutFileOrShipped(const std::string& fileOrName) {
  std::error_code error;
  if (fileOrName.empty() || fileOrName == tool::kStdStream || std::filesystem::exists(fileOrName, error))
    return fileOrName;
  try {
    return FindShippedLayout(fileOrName);
  } catch (const EFOpenError& e) {
    // "No shipped layout ... in FOLDERS" continues the sentence.
    std::string shipped = e.Message();
    shipped[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(shipped[0])));
    throw Exception("no layout file '" + fileOrName + "', and " + shipped);
  }
}

void LoadToolLayout(TTastora& keyboard, const std::string& layoutFile) {
  try {
    keyboard.LoadKeyLayout(layoutFile);
  } catch (const EReadError& e) {
    tool::RefuseLayoutText(layoutFile);
    std::string where = WhereTheLayoutBreaks(layoutFile);
    throw EReadError(layoutFile + ": " + (where.empty() ? e.Message() : where));
  } catch (const Exception&) {
    tool::RefuseLayoutText(layoutFile);
    throw;
  }
}

void FillKeyboard(TTastora& keyboard, const std::string& layoutFile) {
  if (layoutFile.empty()) {
    BuildSampleLayout(*keyboard.Keys());
    keyboard.ReCreateKeys();
  } else {
    LoadToolLayout(keyboard, layoutFile);
  }
  keyboard.ResizeKeyboard();
}

}  // namespace tastora
