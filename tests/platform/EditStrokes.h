#pragma once
// Keystrokes for the edit and memo tests: a typed character or a key going
// down, with the modifiers held, and a table row of text, selection,
// strokes and what the control reads after them.

#include <string>
#include <vector>

#include "tastora/platform/controls/CustomEdit.h"

namespace tastora::test {

struct TStroke {
  uint32_t Msg;
  int Code;
  TShiftState Shift;
};
inline const TShiftState kCtrl{ssCtrl};
inline TStroke Ch(int c, TShiftState shift = {}) { return {WM_CHAR, c, shift}; }
inline TStroke Key(int vk, TShiftState shift = {}) { return {WM_KEYDOWN, vk, shift}; }
inline TStroke CtrlCh(char c) { return Ch(c, kCtrl); }
inline TStroke CtrlKey(int vk) { return Key(vk, kCtrl); }

inline void Send(TCustomEdit& edit, const std::vector<TStroke>& strokes) {
  for (const TStroke& s : strokes) edit.Perform(s.Msg, s.Code, 0, s.Shift);
}

struct TEditCase {
  const char* Name;
  bool Memo;
  std::string Text;
  int SelStart;
  int SelLength;
  std::vector<TStroke> Strokes;
  std::string Expected;
  int Caret;
};

}  // namespace tastora::test
