/*
 * Turns theme texts in JSON into TKeyTheme values. FindKeyTheme takes a shipped name first and
 * otherwise reads a file; both ways end in ParseKeyTheme, where a TThemeReader checks every field
 * and stops at the first wrong one with an EParserError naming the file. Shipped themes are parsed
 * once and then shared from a cache, while a theme file is read again at each call.
 */
#include "tastora/runtime/look/KeyTheme.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/runtime/resources/RunResources.h"

namespace tastora {

namespace {

using nlohmann::json;

// The reader of one theme text: each field names the member it fills and
// how its value is checked, so that an error can say which field is wrong.
class TThemeReader {
 public:
  // The text is held by reference and must outlive the reader; ParseKeyTheme uses the reader up
  // within one expression.
  TThemeReader(const std::string& text, std::string fileName) : FText(text), FFileName(std::move(fileName)) {}

  // Fields that the text leaves out keep the defaults of TKeyTheme, so a theme need only name what
  // it changes.
  TKeyTheme Read() {
    json root;
    try {
      // An empty text fails here as well, since JSON needs at least one value.
      root = json::parse(FText);
    } catch (const json::parse_error& e) {
      throw EParserError(FFileName + ": byte " + std::to_string(e.byte) + ": the text is no JSON");
    }
    if (!root.is_object()) throw EParserError(FFileName + ": line 1: a theme is a JSON object");
    TKeyTheme theme;
    // The setters capture the local theme by reference, so the table is built anew for each read
    // and must not outlive it. A new theme field needs an entry here, or texts that use it are
    // refused.
    const std::map<std::string, std::function<void(const json&, const std::string&)>> fields = {
        {"name", [&](const json& v, const std::string& f) { theme.Name = String(v, f); }},
        {"classic", [&](const json& v, const std::string& f) { theme.Classic = Boolean(v, f); }},
        {"background", [&](const json& v, const std::string& f) { theme.Background = Colour(v, f); }},
        {"keyFace", [&](const json& v, const std::string& f) { theme.KeyFace = Colour(v, f); }},
        {"keyCaption", [&](const json& v, const std::string& f) { theme.KeyCaption = Colour(v, f); }},
        {"actionFace", [&](const json& v, const std::string& f) { theme.ActionFace = Colour(v, f); }},
        {"actionCaption", [&](const json& v, const std::string& f) { theme.ActionCaption = Colour(v, f); }},
        {"pressedFace", [&](const json& v, const std::string& f) { theme.PressedFace = Colour(v, f); }},
        {"pressedCaption", [&](const json& v, const std::string& f) { theme.PressedCaption = Colour(v, f); }},
        {"litFace", [&](const json& v, const std::string& f) { theme.LitFace = Colour(v, f); }},
        {"litCaption", [&](const json& v, const std::string& f) { theme.LitCaption = Colour(v, f); }},
        {"litMark", [&](const json& v, const std::string& f) { theme.LitMark = Colour(v, f); }},
        {"scan", [&](const json& v, const std::string& f) { theme.Scan = Colour(v, f); }},
        {"outline", [&](const json& v, const std::string& f) { theme.Outline = Colour(v, f); }},
        {"outlineWidth", [&](const json& v, const std::string& f) { theme.OutlineWidth = Whole(v, f, 0, 20); }},
        {"shadow", [&](const json& v, const std::string& f) { theme.Shadow = Colour(v, f); }},
        {"shadowHeight", [&](const json& v, const std::string& f) { theme.ShadowHeight = Whole(v, f, 0, 20); }},
        {"radius", [&](const json& v, const std::string& f) { theme.Radius = Whole(v, f, 0, 100); }},
        {"gap", [&](const json& v, const std::string& f) { theme.Gap = Whole(v, f, 0, 40); }},
        {"bubble", [&](const json& v, const std::string& f) { theme.Bubble = Boolean(v, f); }},
        {"bubbleFace", [&](const json& v, const std::string& f) { theme.BubbleFace = Colour(v, f); }},
        {"bubbleCaption", [&](const json& v, const std::string& f) { theme.BubbleCaption = Colour(v, f); }},
        {"bubbleOutline", [&](const json& v, const std::string& f) { theme.BubbleOutline = Colour(v, f); }},
        {"flashMs", [&](const json& v, const std::string& f) { theme.FlashMs = Whole(v, f, 0, 1000); }},
        {"captionShare", [&](const json& v, const std::string& f) { theme.CaptionShare = Share(v, f); }},
        {"wordShare", [&](const json& v, const std::string& f) { theme.WordShare = Share(v, f); }},
    };
    // The JSON object hands out its fields sorted by name, so of several wrong fields the one
    // reported is the first by name, not the first in the file.
    for (const auto& [name, value] : root.items()) {
      auto field = fields.find(name);
      // An unknown name is an error, so a misspelt field does not silently leave its default in
      // place. Fail does not return, which keeps the end iterator from being used below.
      if (field == fields.end()) Fail(name, "is no field of a theme");
      field->second(value, name);
    }
    return theme;
  }

 private:
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
    throw EParserError(FFileName + ": line " + std::to_string(LineOf(field)) + ": field \"" + field + "\" " + reason);
  }

  // The line of the field's first mention: good enough for a file that
  // names each field once.
  int LineOf(const std::string& field) const {
    size_t at = FText.find('"' + field + '"');
    if (at == std::string::npos) return 1;
    return 1 + static_cast<int>(std::count(FText.begin(), FText.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }

  std::string String(const json& v, const std::string& field) const {
    if (!v.is_string()) Fail(field, "is a text");
    return v.get<std::string>();
  }
  bool Boolean(const json& v, const std::string& field) const {
    if (!v.is_boolean()) Fail(field, "is true or false");
    return v.get<bool>();
  }
  int Whole(const json& v, const std::string& field, int low, int high) const {
    // Both bounds are allowed. The range is checked on 64 bits before narrowing to int, and a
    // number written with a fraction, even 5.0, is refused.
    if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high)
      Fail(field, "is a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(v.get<int64_t>());
  }
  double Share(const json& v, const std::string& field) const {
    // Whole numbers pass the type check too, so a plain 1 is a valid share; 0 is not.
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 1) Fail(field, "is a share above 0 and up to 1");
    return v.get<double>();
  }
  // "#RRGGBB", as web pages write colours; stored as the platform's
  // 0x00BBGGRR.
  TColor Colour(const json& v, const std::string& field) const {
    // Ends in Fail, which throws, so the lines after each check can rely on it having passed.
    auto bad = [&] { Fail(field, "is a colour written #RRGGBB"); };
    if (!v.is_string()) bad();
    const std::string s = v.get<std::string>();
    // The length is tested first, so that s[0] exists and exactly six digits are left for stoul.
    if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), ::isxdigit)) bad();
    unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
    // Red and blue change places and green stays: "#FF8000" is read as 0xFF8000 and stored as
    // 0x0080FF.
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  }

  const std::string& FText;
  std::string FFileName;
};

std::string ReadWholeFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead);
  std::string text(static_cast<size_t>(stream.Size()), '\0');
  // An empty file skips the read and gives an empty text.
  if (!text.empty()) stream.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
  return text;
}

}  // namespace

// Each name needs a resource called name plus ".theme", which ShippedKeyTheme loads.
const std::vector<std::string>& ShippedKeyThemeNames() {
  static const std::vector<std::string> names{"classic", "light", "dark", "high-contrast"};
  return names;
}

// Returns null for a name that is not shipped, which FindKeyTheme takes as the sign to try a file.
// Later calls for the same name get the same object; it is const because all its holders share it.
std::shared_ptr<const TKeyTheme> ShippedKeyTheme(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const TKeyTheme>> themes;
  auto known = themes.find(name);
  if (known != themes.end()) return known->second;
  const auto& names = ShippedKeyThemeNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
  std::string file = name + ".theme";
  auto theme = std::make_shared<const TKeyTheme>(ParseKeyTheme(std::string(RunResource(file)), file));
  // Reached only after a successful parse, so a theme that throws is not cached.
  themes.emplace(name, theme);
  return theme;
}

// The file name serves only the error messages; nothing is opened here.
TKeyTheme ParseKeyTheme(const std::string& text, const std::string& fileName) {
  return TThemeReader(text, fileName).Read();
}

TKeyTheme LoadKeyThemeFile(const std::string& fileName) { return ParseKeyTheme(ReadWholeFile(fileName), fileName); }

// A shipped name wins over a file of the same name: "dark" gives the shipped theme, while
// "dark.theme" is opened as a file.
std::shared_ptr<const TKeyTheme> FindKeyTheme(const std::string& nameOrFile) {
  if (auto shipped = ShippedKeyTheme(nameOrFile)) return shipped;
  return std::make_shared<const TKeyTheme>(LoadKeyThemeFile(nameOrFile));
}

}  // namespace tastora
