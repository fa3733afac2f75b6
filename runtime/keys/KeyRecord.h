#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/Filer.h"

TASTORA_API_BEGIN

namespace tastora {

/// One key of a key layout stream as its 17 values, exactly as they stand in
/// the stream (a kind or a size outside its range included), so that the
/// other forms of a layout (text, JSON) convert without going through TKey.
struct TKeyRecord {
  int32_t Kind = 0;
  std::array<std::string, 3> Captions;
  std::array<std::string, 3> Values;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 8;
  int32_t Height = 8;
  bool Visible = true;
  bool Enabled = true;
  std::string FontName;
  int32_t FontSize = 0;
  int32_t FontColor = 0;
  int32_t StyleBits = 0;
};

/// Reads one whole key layout stream; errors are the reader's, with the key
/// and the value where the stream broke.
std::vector<TKeyRecord> ReadKeyRecords(const std::string& bytes);
/// The key layout stream of the records.
std::string WriteKeyRecords(const std::vector<TKeyRecord>& records);

}  // namespace tastora

TASTORA_API_END
