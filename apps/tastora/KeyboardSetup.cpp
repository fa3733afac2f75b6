/*
 * Turns command-line options for a keyboard's layout, look and access into settings on a keyboard
 * or layout editor. The Add functions bind options to the fields of a caller's struct, which must
 * outlive the parsing; the Apply functions later carry those fields over. A layout name is first
 * resolved by LayoutFileOrShipped and then loaded by LoadToolLayout or FillKeyboard. Errors are
 * reworded on the way to name the file, the place or the known choices. Scanning goes through
 * settings shared by the windows, which ApplyAccess reads back for the keyboard.
 */
#include "apps/tastora/KeyboardSetup.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "apps/tastora/Command.h"
#include "apps/tastora/LayoutHints.h"
#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/layouts/LayoutNames.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "tastora/runtime/look/KeyTheme.h"

namespace tastora {

namespace {

// Why and where a layout file does not read: the key and value that the
// dump names, and the byte offset at which reading stopped. Empty when the
// file reads as a layout.
std::string WhereTheLayoutBreaks(const std::string& layoutFile) {
  // The file is read a second time, through the text dump, whose result is thrown away: only the
  // dump's error and the reader's position at that moment are wanted. Errors of other types pass
  // through.
  TMemoryStream stream(LoadBytes(layoutFile));
  TReader reader(stream, TFiler::kDefaultBufferSize);
  try {
    KeyLayoutToText(reader);
  } catch (const EReadError& e) {
    return e.Message() + ", byte offset " + std::to_string(reader.Position());
  }
  return {};
}

// The number of single-character edits (insert, delete, replace) from a to b.
size_t EditDistance(const std::string& a, const std::string& b) {
  // One row of the distance table is kept and overwritten for each character of a. It starts as
  // the cost of building b's first j characters from nothing, which is j inserts.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous row's value at j - 1, which the write to row[j - 1] has already replaced.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      // The cheapest of a delete, an insert, and a replace that is free when the characters match.
      // For "ab" to "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A name as it is compared: small letters, '_' and ' ' as '-', no .kly.
std::string Folded(std::string name) {
  if (name.ends_with(".kly")) name.resize(name.size() - 4);
  for (char& c : name) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // characters above 127 can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '_' || c == ' ') c = '-';
  }
  return name;
}

// Up to three shipped names close to name: the nearest of those a few
// edits away, or else those that hold it ("qwertz" -> "de-qwertz").
std::vector<std::string> ClosestShippedNames(const std::string& name) {
  const std::string wanted = Folded(name);
  // Short names allow two edits, longer ones a third of their length: 6 characters allow 2, 12
  // allow 4.
  const size_t limit = std::max<size_t>(2, wanted.size() / 3);
  std::vector<std::pair<size_t, std::string>> near;
  std::vector<std::string> holding;
  for (const std::string& shipped : ShippedLayoutNames()) {
    // "qwertz" is 3 edits from "de-qwertz", over its limit of 2, but is contained in it, so that
    // name goes to holding.
    size_t distance = EditDistance(wanted, Folded(shipped));
    if (distance <= limit) near.emplace_back(distance, shipped);
    else if (Folded(shipped).find(wanted) != std::string::npos) holding.push_back(shipped);
  }
  // No distance in near exceeds limit, so starting from it finds the true minimum.
  size_t nearest = limit;
  for (const auto& [distance, shipped] : near) nearest = std::min(nearest, distance);
  std::vector<std::string> closest;
  for (const auto& [distance, shipped] : near)
    if (distance == nearest) closest.push_back(shipped);
  // Names that merely contain the wanted one count only when none was within the limit.
  if (closest.empty()) closest = holding;
  if (closest.size() > 3) closest.resize(3);
  return closest;
}

// A layout shipped only in a form the active code page cannot hold ("ru"
// under Windows-1252) is there, and needs another code page, not another
// name.
std::string OtherCodePageHint(const std::string& name) {
  // The name must match the layout's Id exactly here, without the folding that the search for
  // close names does.
  for (const TShippedLayout& layout : ListShippedLayouts())
    if (layout.Description.Id == name && !layout.Fits)
      return name + " is shipped only for a code page that holds its characters, and " + AnsiCodePage() +
             " does not: run with TASTORA_CODEPAGE=UTF-8";
  return "";
}

// Always gives at least the pointer to the list of layouts, with the question before it only when
// there are close names.
std::string DidYouMean(const std::string& name) {
  std::vector<std::string> closest = ClosestShippedNames(name);
  std::string hint;
  // Three names read "did you mean a, b or c". The first position is tested before the last, so a
  // single name gets no "or".
  for (size_t i = 0; i < closest.size(); ++i)
    hint += (i == 0 ? "did you mean " : i + 1 == closest.size() ? " or " : ", ") + closest[i];
  return (hint.empty() ? "" : hint + "? ") + "'tastora layouts' lists the shipped layouts";
}

// The keys that go to a window as keys going down, by the names a user
// gives them as switches.
struct TSwitchKeyName {
  const char* Name;
  uint16_t Key;
};
// Return and Enter are two names for one key, so the pair "Return,Enter" counts as the same key
// twice and is refused by ReadSwitchKeys.
constexpr TSwitchKeyName kSwitchKeyNames[] = {
    {"Space", VK_SPACE},     {"Return", VK_RETURN}, {"Enter", VK_RETURN},   {"Tab", VK_TAB},
    {"Backspace", VK_BACK},  {"Escape", VK_ESCAPE}, {"Insert", VK_INSERT},  {"Delete", VK_DELETE},
    {"Home", VK_HOME},       {"End", VK_END},       {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT},
    {"Left", VK_LEFT},       {"Right", VK_RIGHT},   {"Up", VK_UP},          {"Down", VK_DOWN},
};

// Serves both the help text and the error for an unknown key. The function keys are added by hand
// because SwitchKeyOf computes them instead of finding them in the table.
std::string SwitchKeyNames() {
  std::string names;
  for (const TSwitchKeyName& k : kSwitchKeyNames) names += std::string(k.Name) + ", ";
  return names + "F1 to F12";
}

// The virtual key of a switch key's name, in any case; 0 for none.
uint16_t SwitchKeyOf(const std::string& name) {
  // With both ends given for each range, names of different length are unequal, and neither is
  // read past its end.
  auto same = [](const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::strlen(b),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
  };
  for (const TSwitchKeyName& k : kSwitchKeyNames)
    if (same(name, k.Name)) return k.Key;
  // At most two digits get through, so stoi can neither fail nor overflow.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f') &&
      std::all_of(name.begin() + 1, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
    int n = std::stoi(name.substr(1));
    // The function keys' codes follow one another, so F5 is VK_F1 + 4. F0 and F13 fall through to
    // 0.
    if (n >= 1 && n <= 12) return static_cast<uint16_t>(VK_F1 + n - 1);
  }
  return 0;
}

// The switch keys of --switch-keys "PICK[,MOVE]" into scan; one key is
// both switches, which only row-column scanning can do with.
void ReadSwitchKeys(const TKeyboardAccess& access, TScanSettings& scan) {
  const std::string& given = access.SwitchKeys;
  // Nothing given leaves the switches in scan at the defaults they came with.
  if (given.empty()) return;
  std::vector<std::string> names;
  // Splits at each comma and keeps empty parts and spaces: "F1," yields "F1" and an empty name,
  // which is then refused as an unknown key.
  for (size_t from = 0;;) {
    size_t comma = given.find(',', from);
    names.push_back(given.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (names.size() > 2)
    throw tool::EUsageError("--switch-keys takes one key or two (the one that picks, then the one that moves), not '" +
                            given + "'");
  std::vector<uint16_t> keys;
  for (const std::string& name : names) {
    uint16_t key = SwitchKeyOf(name);
    if (key == 0)
      throw tool::EUsageError("unknown switch key '" + name + "' in --switch-keys (known: " + SwitchKeyNames() + ")");
    keys.push_back(key);
  }
  // Compares the keys and not the names, so two spellings of one key are caught as well.
  if (keys.size() == 2 && keys[0] == keys[1])
    throw tool::EUsageError("--switch-keys names " + names[0] + " twice: the key that picks and the one that moves differ");
  if (keys.size() == 1 && access.Scan == "step")
    throw tool::EUsageError("--scan step takes two switch keys, the one that picks and the one that moves, not only '" +
                            given + "'");
  // Set only after all checks have passed. With one key, back() is that same key, so "F1" makes F1
  // both switches.
  scan.SelectKey = keys[0];
  scan.MoveKey = keys.back();
}

}  // namespace

std::string LayoutFileOrShipped(const std::string& fileOrName) {
  // With the error code, a path that cannot be examined does not throw here and is tried as a
  // shipped name instead. An existing file wins over a shipped layout of the same name.
  std::error_code error;
  if (fileOrName.empty() || fileOrName == tool::kStdStream || std::filesystem::exists(fileOrName, error))
    return fileOrName;
  try {
    return FindShippedLayout(fileOrName);
  } catch (const EFOpenError& e) {
    // "No shipped layout ... in FOLDERS" continues the sentence.
    std::string shipped = e.Message();
    shipped[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(shipped[0])));
    // Asked first, because a name that is right but needs another code page should not be answered
    // with other names.
    std::string hint = OtherCodePageHint(fileOrName);
    if (hint.empty()) hint = DidYouMean(fileOrName);
    throw Exception("no layout file '" + fileOrName + "', and " + shipped + "\n" + hint);
  }
}

// Loads a layout file and makes a failure name the file and, where it can be found, the place of
// the damage.
void LoadToolLayout(TTastora& keyboard, const std::string& layoutFile) {
  try {
    keyboard.LoadKeyLayout(layoutFile);
  } catch (const EReadError& e) {
    // Comes before the search for the break; what follows runs only if this call returns.
    tool::RefuseLayoutText(layoutFile);
    std::string where = WhereTheLayoutBreaks(layoutFile);
    // The dump may read a file that the keyboard did not, and then the keyboard's own message is
    // kept.
    throw EReadError(layoutFile + ": " + (where.empty() ? e.Message() : where));
  } catch (const Exception&) {
    // This handler must stay after the one for EReadError, which it would otherwise swallow. The
    // plain throw keeps the error's own type.
    tool::RefuseLayoutText(layoutFile);
    throw;
  }
}

void FillKeyboard(TTastora& keyboard, const std::string& layoutFile) {
  if (layoutFile.empty()) {
    // The sample goes straight into the key collection, past LoadKeyLayout, so the keys have to be
    // created again explicitly.
    BuildSampleLayout(*keyboard.Keys());
    keyboard.ReCreateKeys();
  } else {
    LoadToolLayout(keyboard, layoutFile);
  }
  keyboard.ResizeKeyboard();
}

void AddLookOptions(CLI::App& command, TKeyboardLook& look, const std::string& defaultTheme) {
  // Set before the option is bound, so the default stays in place when --theme is not given.
  look.Theme = defaultTheme;
  std::string names;
  for (const std::string& name : ShippedKeyThemeNames()) names += (names.empty() ? "" : ", ") + name;
  command.add_option("--theme", look.Theme,
                     "The keyboard's theme: " + names + ", or a theme file (default " +
                         (defaultTheme.empty() ? std::string("the platform's buttons") : defaultTheme) + ")");
  command.add_flag("--fixed-captions", look.FixedCaptions,
                   "Draw the captions at their keys' stored font sizes instead of fitting them to the keys");
}

// Apart from AddLookOptions, because the layout editor's command takes the look options without a
// sound.
void AddKeySoundOption(CLI::App& command, TKeyboardLook& look) {
  command.add_flag("--key-sound", look.KeySound, "A short tone with every key typed");
}

std::shared_ptr<const TKeyTheme> ToolKeyTheme(const std::string& name) {
  try {
    // Only a theme that is not found becomes a usage error with the known names; other errors,
    // such as those a theme file may cause, pass through.
    return FindKeyTheme(name);
  } catch (const EFOpenError&) {
    std::string names;
    for (const std::string& shipped : ShippedKeyThemeNames()) names += (names.empty() ? "" : ", ") + shipped;
    throw tool::EUsageError("unknown --theme '" + name + "' (known: " + names + ", or a theme file)");
  }
}

void ApplyEditorLook(TTastoraLayoutEditor& editor, const TKeyboardLook& look) {
  // With no theme named, the editor uses "classic". Caption fitting is the opposite of the
  // fixed-captions flag, hence the negation, here and in ApplyLook.
  editor.SetKeyLook(ToolKeyTheme(look.Theme.empty() ? "classic" : look.Theme), !look.FixedCaptions);
}

void ApplyLook(TTastora& keyboard, const TKeyboardLook& look) {
  ToolKeyTheme(look.Theme);  // a usage error before the keyboard changes
  keyboard.SetTheme(look.Theme);
  keyboard.SetCaptionScaling(!look.FixedCaptions);
  // Only ever switches the sound on; without the flag the keyboard's own setting stays.
  if (look.KeySound) keyboard.SetBeepOnKeyPressed(true);
}

// Prints a block from a "keys" line to an "end" line, with places relative to the form's client
// area: a key at screen 110,250 with the client origin at 100,200 prints as 10 50. The caption
// comes last on its line, since it may be empty or hold spaces.
void PrintKeyPlaces(const TCustomForm& form, const TTastora& keyboard) {
  TPoint origin = form.ClientOrigin();
  std::printf("keys %d %d\n", form.ClientWidth(), form.ClientHeight());
  int index = 0;
  for (TKey* key : *keyboard.Keys()) {
    if (key->Control != nullptr) {
      TPoint at = key->Control->ClientToScreen({0, 0});
      std::printf("key %d %d %d %d %d %s\n", index, at.x - origin.x, at.y - origin.y, key->Control->Width(),
                  key->Control->Height(), AnsiToUtf8(key->GetKeyCaption(klNormal)).c_str());
    }
    // Counted for keys without a control too, so the printed index is the key's position in the
    // collection.
    ++index;
  }
  std::printf("end\n");
  // Output to a pipe is held in a buffer, so without this a program waiting for the places might
  // not see them.
  std::fflush(stdout);
}

void AddScanOptions(CLI::App& command, TKeyboardAccess& access) {
  command.add_option("--scan", access.Scan,
                     "Switch scanning: row-column (one switch: Space, Enter or a press on the keyboard picks the lit "
                     "row, then the lit key) or step (Space moves the highlight, Enter picks); the window's other "
                     "controls and its dialogs are scanned too")
      ->check(CLI::IsMember({"row-column", "step"}));
  command.add_option("--scan-interval", access.ScanInterval, "Milliseconds between two steps of row-column scanning")
      ->check(CLI::Range(1, 60000));
  command.add_option("--switch-keys", access.SwitchKeys,
                     "The keys that are the switches of scanning: PICK[,MOVE], such as F1 or Return,Space (the "
                     "default): the first picks the lit row, key or control, the second moves the highlight in step "
                     "scanning; both pick in row-column scanning, and one key alone is the only switch. Keys: " +
                         SwitchKeyNames());
  // Checked once the command line is read, before a window opens: the
  // number of keys goes by the mode.
  command.parse_complete_callback([&access] {
    // Thrown away: the switch keys are read here only for the usage errors, and read again by
    // ApplyWindowScanning. By now all options are in, so --scan and --switch-keys may come in
    // either order.
    TScanSettings scan;
    ReadSwitchKeys(access, scan);
  });
}

void AddAccessOptions(CLI::App& command, TKeyboardAccess& access) {
  AddScanOptions(command, access);
  // The range starts at 1, so the user cannot give 0, which ApplyAccess takes to mean no dwell
  // clicking.
  command.add_option("--dwell", access.Dwell, "Dwell clicking: a pointer resting on a key this many milliseconds types it")
      ->check(CLI::Range(1, 60000));
  command.add_option("--slow-keys", access.SlowKeys, "A key types only when held this many milliseconds")
      ->check(CLI::Range(1, 60000));
  command.add_option("--bounce-keys", access.BounceKeys,
                     "A key struck again within this many milliseconds of its release is ignored")
      ->check(CLI::Range(1, 60000));
  command.add_flag("--speak", access.Speak,
                   "Say each typed key and each modifier switched, through the speech server (speech-dispatcher)");
}

// Gives null when speech was not asked for or the server cannot be reached; the keyboard then
// works on without it, after a message in the second case.
std::unique_ptr<TSpeechDispatcher> StartSpeech(TTastora& keyboard, const TKeyboardAccess& access) {
  if (!access.Speak) return nullptr;
  auto speech = std::make_unique<TSpeechDispatcher>();
  if (!speech->Connected()) {
    std::fprintf(stderr, "tastora: no spoken feedback: %s\n", speech->Failure().c_str());
    return nullptr;
  }
  // The keyboard gets a plain pointer while the caller gets the ownership, so the caller must keep
  // the result for as long as the keyboard may speak.
  keyboard.SetSpeaker(speech.get());
  return speech;
}

void ApplyWindowScanning(const TKeyboardAccess& access) {
  TScanSettings scan;
  // Any other text, the empty one included, means no scanning.
  scan.Mode = access.Scan == "row-column" ? smRowColumn : access.Scan == "step" ? smStep : smNone;
  scan.Interval = access.ScanInterval;
  ReadSwitchKeys(access, scan);
  SetScanSettings(scan);
}

void ApplyAccess(TTastora& keyboard, const TKeyboardAccess& access) {
  // Must come first: the lines below read the mode and the switches back from the settings made
  // here.
  ApplyWindowScanning(access);
  keyboard.SetScanInterval(access.ScanInterval);
  keyboard.SetScanMode(ScanSettings().Mode);
  // The window's scanning and the keyboard's go by the same switches.
  keyboard.SetScanSelectKey(ScanSettings().SelectKey);
  keyboard.SetScanMoveKey(ScanSettings().MoveKey);
  // The time is set before dwell clicking is switched on, so that it starts with the delay the
  // user asked for.
  if (access.Dwell > 0) {
    keyboard.SetDwellTime(access.Dwell);
    keyboard.SetDwellClicking(true);
  }
  keyboard.SetSlowKeysDelay(access.SlowKeys);
  keyboard.SetBounceKeysDelay(access.BounceKeys);
}

}  // namespace tastora
