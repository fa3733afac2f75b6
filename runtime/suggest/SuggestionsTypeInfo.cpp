// The published properties of the suggestion bar.

#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

namespace tastora {

TASTORA_PUBLISHED(TTastoraSuggestions) {
  b.Publish("Align");
  // The same value the constructor sets; the two must change together.
  b.Publish("BevelOuter").Default(bvNone);
  b.Publish("BevelInner");
  b.Publish("BorderWidth");
  b.Publish("Color").Default(clBtnFace);
  b.Publish("Enabled");
  b.Component<TTastora>("Keyboard", &TTastoraSuggestions::Keyboard, &TTastoraSuggestions::SetKeyboard);
  // While a form loads, SetLanguage only keeps the value, and Loaded() fetches the words
  // afterwards. An empty language is not stored.
  b.String("Language", [](const TTastoraSuggestions& s) { return s.Language(); },
           [](TTastoraSuggestions& s, const std::string& v) { s.SetLanguage(v); })
      .Stored(+[](const TTastoraSuggestions& s) { return !s.Language().empty(); });
  // Switching this off first saves what was learned so far.
  b.Boolean("Learning", &TTastoraSuggestions::Learning, &TTastoraSuggestions::SetLearning).Default(true);
  b.Boolean("AutoShift", &TTastoraSuggestions::AutoShift, &TTastoraSuggestions::SetAutoShift).Default(false);
  b.Publish("OnResize");
  // Raised by ShowCells only when the word of some cell differs from before, not at each look at
  // the text.
  b.Event("OnChange", &TTastoraSuggestions::OnChange);
}

void RegisterSuggestionClasses() {
  TASTORA_PUBLISH(TTastoraSuggestions);
  TASTORA_REGISTER_CLASS(TTastoraSuggestions);
}

}  // namespace tastora
