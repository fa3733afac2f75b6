/*
 * Reads a designer script and plays it against a TDesignerHost, printing the results. The
 * constructor splits the text into lines and words and checks them against the tables of commands
 * and answers, so an unknown command or a wrong number of words is reported before anything runs.
 * Run then takes the accepted lines in order and looks each up in the same table. An answer line
 * only queues something: the queue is used up while a later edit has its dialogs open, so answers
 * must stand before their edit. A std::exception from a command leaves Run as an EScriptError with
 * a line number.
 */
#include "apps/tastora-designer/Script.h"

#include <cctype>
#include <functional>
#include <map>
#include <optional>

#include "apps/tastora-designer/ScriptError.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora::designer {

// The help text is one raw string literal, so its line breaks and quotes stand as they will be
// printed. It is not built from the tables below: a command or answer added to CommandSpecs or
// AnswerSpecs has to be described here by hand.
const char* ScriptUsage() {
  return R"(Script commands, one a line; '#' starts a comment line. Words are separated by
spaces; a word in single quotes may hold spaces ('' is a quote inside it).
Points X Y are pixels in the client area of the form or control named.

  new                      a new, empty host form Form1 (640 x 320), selected
  open FILE                read a binary or text form file (its root must be a form)
  drop CLASS [X Y]         drop a component of a palette class onto the form at X Y
                           (8 8 unless given), named Tastora1, Tastora2, ...; selected
  select NAME              select a component of the form (or the form) by name
  select at X Y            click the form at X Y in design mode: selects what is there
  delete                   delete the selected component (not the form), as the
                           Delete key does; the form is selected then
  drag X1 Y1 X2 Y2         press the form at X1 Y1, move to X2 Y2 and release: moves
                           the control pressed, or sizes the selection by the grab
                           handle pressed (a handle stands at each corner and in the
                           middle of each side, 2 pixels out)
  key [Shift+][Ctrl+]KEY   press a key in the designer's window: Left, Right, Up and
                           Down move the selection to the next grid point (Shift: its
                           right or bottom edge; Ctrl: by one pixel), Delete deletes
                           it, Ctrl+Z undoes
  undo                     undo the last change of the form, as Ctrl+Z does
  set PROP VALUE           set a property of the selection through its editor, as the
                           object inspector does: PROP is Caption, Font.Size, OnKey...;
                           VALUE is the rest of the line ('' for an empty string)
  edit PROP                open the dialog of a property (the ... button): Keys, Font
  answer ...               queue an answer for the dialogs that the next edit opens,
                           in the order they ask; an act goes to the modal form in front
    answer click CTRL [X Y]       left click on a control (its centre unless X Y)
    answer rightclick CTRL [X Y]  right click: opens the control's popup menu
    answer menu ITEM              choose an item (name or caption) of the popup menu
    answer drag CTRL X1 Y1 X2 Y2  press at X1 Y1, move to X2 Y2, release
    answer type TEXT              type characters into the focused control
    answer press KEY              Enter, Escape, Tab, Backspace, Delete, Home, End,
                                  Left, Right, Up, Down or Space
    answer retype CTRL TEXT       replace the text of an edit box
    answer choose CTRL INDEX      pick an item of a radio group or combo box
    answer close                  the close box of the form in front
    answer yes|no|ok|cancel       the next message box
    answer file NAME|cancel       the next open or save dialog
    answer font NAME SIZE [bold] [italic] [underline] [strikeout] | answer font cancel
  save FILE [--text|--binary]  write the form: FILE.txt as text, FILE.dfm binary
  render FILE.png          draw the designer: palette, object inspector, form
  inspect                  print the object inspector's rows)";
}

namespace {

// ---- the words of a line

struct TWord {
  // The word as the commands see it: the outer quotes are gone and a doubled quote is folded into
  // one.
  std::string Text;
  // Offset of the word's first character in the line, the opening quote included; RestFrom cuts
  // the line here.
  size_t Start = 0;
  // Kept because Text alone no longer tells 'new' from new: the constructor refuses a quoted
  // command, and RestFrom treats a single quoted word differently.
  bool Quoted = false;
};

// Skips blanks, then takes one word per round. A quote has a meaning only as the first character
// of a word: it's is one word with the quote in it, while 'a'b gives the two words a and b. The
// line number serves the error message alone.
std::vector<TWord> SplitWords(const std::string& text, int line) {
  std::vector<TWord> words;
  size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    TWord word;
    word.Start = i;
    if (text[i] == '\'') {
      word.Quoted = true;
      ++i;
      while (true) {
        // Start counts from 0 and the column in the message from 1, so a quote at offset 4 is
        // reported as column 5.
        if (i >= text.size()) throw EScriptError(line, "the quote that starts at column " +
                                                           IntToStr(static_cast<int>(word.Start) + 1) + " is not closed");
        if (text[i] == '\'') {
          // Two quotes in a row are one literal quote, and a single one ends the word: 'it''s'
          // becomes it's. The pair has to be tested first, or the word would end at its first
          // half.
          if (i + 1 < text.size() && text[i + 1] == '\'') {
            word.Text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word.Text += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word.Text += text[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The text from word `from` to the end of the line: one quoted word gives
// its content, anything else stands as written.
std::string RestFrom(const std::string& text, const std::vector<TWord>& words, size_t from) {
  // A line such as "answer type" with nothing after it gets here before CheckAnswer has counted
  // its words, so a missing word must give an empty text and not an index past the end.
  if (from >= words.size()) return "";
  if (from + 1 == words.size() && words[from].Quoted) return words[from].Text;
  // Cut from the line and not joined from the words, so runs of spaces inside the text survive.
  // Quotes survive too when there is more than one word: 'a' 'b' comes back with all four of them.
  std::string rest = text.substr(words[from].Start);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

// Index 0 is the command word itself. The checks call this for its exception alone, which reports
// a bad number while the script is read; the commands call it again for the value. The word must
// exist, so the number of words is checked first.
int ToInt(const TScript::TLine& line, size_t index) {
  const std::string& word = line.Words.at(index);
  try {
    return static_cast<int>(StrToInt(word));
  } catch (const EConvertError&) {
    throw EScriptError(line.Number, "'" + word + "' is not a whole number");
  }
}

// ---- what the commands share while they run

struct TContext {
  // All three are borrowed: the queue is a local variable of TScript::Run, declared before the
  // context, and the host and the output come from Run's caller.
  TDesignerHost& Host;
  FILE* Out;
  TAnswerQueue& Answers;
};

// One entry of the command table. The constructor of TScript uses the counts, Usage and Check
// while it reads the text; Run is called later, when the script plays. The counts leave out the
// command word: "drop TButton 8 8" has 4 words but 3 arguments.
struct TCommandSpec {
  int MinArgs;
  int MaxArgs;  // -1: any number (the rest of the line)
  const char* Usage;
  std::function<void(const TScript::TLine&)> Check;  // more than the count; may be empty
  std::function<void(TContext&, const TScript::TLine&)> Run;
};

// ---- answers

TControl& FindControl(TCustomForm& form, const std::string& name) {
  // Looks among the components that owner owns, then goes down into each of them in turn, so parts
  // owned by a component on the form are found too. The first match wins: a name owned directly by
  // the form comes before the same name deeper down.
  std::function<TComponent*(TComponent&)> find = [&](TComponent& owner) -> TComponent* {
    if (TComponent* c = owner.FindComponent(name)) return c;
    for (int i = 0; i < owner.ComponentCount(); ++i)
      if (TComponent* c = find(*owner.Components(i))) return c;
    return nullptr;
  };
  TComponent* found = SameText(form.Name(), name) ? &form : find(form);
  auto* control = As<TControl>(found);
  // The acts need something to click, drag or type into, so a component that is not a control is
  // refused.
  if (control == nullptr) throw EComponentError("the form has no control " + name);
  return *control;
}

// Gives a client point of the control: X and Y from xIndex and the word after it, or the centre
// when the line ends before xIndex. A line with X but no Y must have been refused already, as
// CheckPointArgs does.
TPoint PointOn(TControl& control, const TScript::TLine& line, size_t xIndex) {
  if (line.Words.size() <= xIndex) return control.ScreenToClient(CentreOnScreen(control));
  return {ToInt(line, xIndex), ToInt(line, xIndex + 1)};
}

// The names are lower case, so a word has to go through LowerCase before the lookup. Both "answer
// press" and the key command use this table.
const std::map<std::string, uint16_t>& KeyNames() {
  static const std::map<std::string, uint16_t> keys{
      {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},     {"backspace", VK_BACK},
      {"delete", VK_DELETE}, {"home", VK_HOME},    {"end", VK_END},     {"left", VK_LEFT},
      {"right", VK_RIGHT},   {"up", VK_UP},        {"down", VK_DOWN},   {"space", VK_SPACE}};
  return keys;
}

// CheckAnswer and QueueAnswer look here before they turn to AnswerSpecs. The kind is matched as
// written, so Yes is not found.
const std::map<std::string, int>& MessageAnswers() {
  static const std::map<std::string, int> answers{{"yes", mrYes}, {"no", mrNo}, {"ok", mrOk}, {"cancel", mrCancel}};
  return answers;
}

// Words of `answer` (after the kind) and how each becomes an answer.
struct TAnswerSpec {
  // The counts leave out the word answer and the kind: "answer click OK 5 6" has 5 words and 3
  // arguments.
  int MinArgs;
  int MaxArgs;
  // Called while the script is read; may be empty.
  std::function<void(const TScript::TLine&)> Check;
  // Called when the script reaches the line. It only puts something into the queue; work on a form
  // is left to the stored function, which gets the form when it is called.
  std::function<void(TAnswerQueue&, const TScript::TLine&, TAnswerQueue::TWhere)> Queue;
};

void CheckPointArgs(const TScript::TLine& line) {
  // Three words mean the centre and five give a point; four would be an X without its Y.
  if (line.Words.size() != 3 && line.Words.size() != 5)
    throw EScriptError(line.Number, "'" + line.Words[1] + "' takes a control and, if any, both X and Y");
  for (size_t i = 3; i < line.Words.size(); ++i) ToInt(line, i);
}

const std::map<std::string, TAnswerSpec>& AnswerSpecs() {
  using L = const TScript::TLine&;
  using W = TAnswerQueue::TWhere;
  // Words[2] is the first word after the kind. The stored functions capture the line, or what they
  // need of it, by copy, because they are called after Queue has returned. A control name is
  // looked up only then, so a wrong one is not noticed while the script is read.
  static const std::map<std::string, TAnswerSpec> specs{
      {"click",
       {1, 3, CheckPointArgs,
        [](TAnswerQueue& q, L line, W where) {
          q.Act(where, [line](TCustomForm& form) {
            TControl& c = FindControl(form, line.Words[2]);
            person::ClickAt(c, PointOn(c, line, 3));
          });
        }}},
      {"rightclick",
       {1, 3, CheckPointArgs,
        [](TAnswerQueue& q, L line, W where) {
          q.Act(where, [line](TCustomForm& form) {
            TControl& c = FindControl(form, line.Words[2]);
            // PointOn gives a client point, while Press and Release are given screen points here.
            // Using one point for both keeps the mouse in place between them.
            TPoint screen = c.ClientToScreen(PointOn(c, line, 3));
            Press(screen, mbRight);
            Release(screen, mbRight);
          });
        }}},
      {"menu", {1, -1, {}, [](TAnswerQueue& q, L line, W where) { q.MenuItem(where, line.Rest); }}},
      {"drag",
       {5, 5,
        [](L line) {
          for (size_t i = 3; i < 7; ++i) ToInt(line, i);
        },
        [](TAnswerQueue& q, L line, W where) {
          q.Act(where, [line](TCustomForm& form) {
            TControl& c = FindControl(form, line.Words[2]);
            Drag(c.ClientToScreen({ToInt(line, 3), ToInt(line, 4)}), c.ClientToScreen({ToInt(line, 5), ToInt(line, 6)}));
          });
        }}},
      {"type",
       {1, -1, {},
        [](TAnswerQueue& q, L line, W where) {
          // Rest is used and not Words, which has lost the spaces between the words.
          q.Act(where, [text = line.Rest](TCustomForm& form) { person::Type(form, text); });
        }}},
      {"press",
       {1, 1,
        [](L line) {
          if (KeyNames().count(LowerCase(line.Words[2])) == 0)
            throw EScriptError(line.Number, "'" + line.Words[2] + "' is not a key this script knows");
        },
        [](TAnswerQueue& q, L line, W where) {
          uint16_t key = KeyNames().at(LowerCase(line.Words[2]));
          q.Act(where, [key](TCustomForm& form) {
            // Where PressKey returns false for Space, the blank is sent to the form as a typed
            // character instead.
            if (!person::PressKey(form, key) && key == VK_SPACE) form.KeyPress(' ');
          });
        }}},
      {"retype",
       {2, -1, {},
        [](TAnswerQueue& q, L line, W where) {
          q.Act(where, [line](TCustomForm& form) {
            auto* edit = As<TCustomEdit>(&FindControl(form, line.Words[2]));
            if (edit == nullptr) throw EComponentError(line.Words[2] + " is not an edit box");
            person::Retype(*edit, line.Rest);
          });
        }}},
      {"choose",
       {2, 2, [](L line) { ToInt(line, 3); },
        [](TAnswerQueue& q, L line, W where) {
          q.Act(where, [line](TCustomForm& form) {
            TControl& c = FindControl(form, line.Words[2]);
            // A radio group or a combo box ends the act with its return, so the error below is
            // reached only when neither cast fits.
            if (auto* group = As<TRadioGroup>(&c)) return person::Choose(*group, ToInt(line, 3));
            if (auto* combo = As<TComboBox>(&c)) return person::Choose(*combo, ToInt(line, 3));
            throw EComponentError(line.Words[2] + " is neither a radio group nor a combo box");
          });
        }}},
      {"close", {0, 0, {}, [](TAnswerQueue& q, L, W where) { q.Act(where, [](TCustomForm& form) { person::ClickCloseBox(form); }); }}},
      {"file",
       {1, -1, {},
        [](TAnswerQueue& q, L line, W where) { q.File(where, line.Rest == "cancel" ? std::string() : line.Rest); }}},
      {"font",
       {1, 6,
        [](L line) {
          // Either cancel stands alone, or a name and a size are needed. In "answer font Arial 10
          // bold" the size is word 3 and the styles start at word 4; the limit of 6 arguments
          // leaves room for four styles.
          if (line.Words.size() == 3 && line.Words[2] == "cancel") return;
          if (line.Words.size() < 4) throw EScriptError(line.Number, "'answer font' takes a name and a size, or cancel");
          if (ToInt(line, 3) <= 0) throw EScriptError(line.Number, "a font size must be above 0");
          for (size_t i = 4; i < line.Words.size(); ++i)
            if (line.Words[i] != "bold" && line.Words[i] != "italic" && line.Words[i] != "underline" &&
                line.Words[i] != "strikeout")
              throw EScriptError(line.Number, "'" + line.Words[i] + "' is not a font style (bold, italic, underline, strikeout)");
        },
        [](TAnswerQueue& q, L line, W where) {
          if (line.Words[2] == "cancel") return q.Font(where, {});
          std::string name = line.Words[2];
          int size = ToInt(line, 3);
          TFontStyles style;
          // Strikeout is simply what is left after the other three. That is right because the
          // check above has refused any word outside the four.
          for (size_t i = 4; i < line.Words.size(); ++i)
            style.Include(line.Words[i] == "bold"     ? fsBold
                          : line.Words[i] == "italic" ? fsItalic
                          : line.Words[i] == "underline" ? fsUnderline
                                                         : fsStrikeOut);
          // The font gets the complete set of styles, empty when the line names none, and not
          // additions to the styles it had.
          q.Font(where, [name, size, style](TFont& font) {
            font.SetName(name);
            font.SetSize(size);
            font.SetStyle(style);
          });
        }}},
  };
  return specs;
}

// The check of the answer command. The number of words is settled before the kind's own Check is
// called, because that reads words by index: press reads word 2 and choose reads word 3.
void CheckAnswer(const TScript::TLine& line) {
  const std::string& kind = line.Words[1];
  if (MessageAnswers().count(kind) != 0) {
    if (line.Words.size() != 2) throw EScriptError(line.Number, "'answer " + kind + "' takes nothing more");
    return;
  }
  auto entry = AnswerSpecs().find(kind);
  if (entry == AnswerSpecs().end()) throw EScriptError(line.Number, "'" + kind + "' is not a kind of answer");
  // The word answer and the kind are not counted: "answer drag Box 1 1 9 9" has 7 words and 5
  // arguments.
  int args = static_cast<int>(line.Words.size()) - 2;
  if (args < entry->second.MinArgs || (entry->second.MaxArgs >= 0 && args > entry->second.MaxArgs))
    throw EScriptError(line.Number, "wrong number of words for 'answer " + kind + "'");
  if (entry->second.Check) entry->second.Check(line);
}

void QueueAnswer(TContext& context, const TScript::TLine& line) {
  // The number and text of this line go into the queue with the answer, so that a later error can
  // name the answer and not just the edit that was running.
  TAnswerQueue::TWhere where{line.Number, line.Text};
  const std::string& kind = line.Words[1];
  auto message = MessageAnswers().find(kind);
  if (message != MessageAnswers().end()) return context.Answers.Message(where, message->second);
  // The lookup cannot miss: CheckAnswer turned down unknown kinds when the script was read.
  AnswerSpecs().at(kind).Queue(context.Answers, line, where);
}

// ---- the other commands

bool WantsText(const TScript::TLine& line) {
  // Any third word other than --text counts as binary here; the check of save has refused
  // everything but the two flags before it calls this.
  if (line.Words.size() == 3) return line.Words[2] == "--text";
  try {
    // Without a flag the file name decides. An Exception raised over the name is turned into an
    // error that carries the line number and tells the user which flags would settle it.
    return TFormDesigner::IsTextFormName(line.Words[1]);
  } catch (const Exception& e) {
    throw EScriptError(line.Number, e.Message() + ": add --text or --binary");
  }
}

void PrintInspector(TContext& context) {
  const TPropertyGrid& inspector = context.Host.Inspector();
  std::fprintf(context.Out, "%s\n", inspector.Title().c_str());
  for (const TInspectorRow& row : inspector.Rows()) {
    if (row.Heading) {
      std::fprintf(context.Out, "[%s]\n", row.Label.c_str());
      continue;
    }
    // Prints the full name and not the indented label, so the line shows the name that set and
    // edit expect, such as Font.Size.
    std::fprintf(context.Out, "  %s = %s%s\n", row.Name.c_str(), row.Value.c_str(), row.HasDialog ? " [...]" : "");
  }
}

// A key of the key command: a name of KeyNames() or a letter, after
// Shift+ and Ctrl+ in any order.
std::pair<uint16_t, TShiftState> ParseKey(const TScript::TLine& line) {
  std::string rest = line.Words[1];
  TShiftState shift;
  // Goes round until a pass strips nothing, which allows the prefixes in either order. For
  // Ctrl+Shift+Left the first pass takes off Ctrl+, the second Shift+, and the third finds nothing
  // and leaves Left.
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, item] : {std::pair{"shift+", ssShift}, std::pair{"ctrl+", ssCtrl}}) {
      if (LowerCase(rest.substr(0, std::string(prefix).size())) == prefix) {
        shift.Include(item);
        rest.erase(0, std::string(prefix).size());
        more = true;
      }
    }
  }
  // The virtual key code of a letter is the code of its capital, so z and Z both give 'Z'. The
  // casts to unsigned char are needed because isalpha and toupper are undefined for negative
  // values.
  if (rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0])))
    return {static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(rest[0]))), shift};
  // Shift+ with no key after it leaves an empty rest, which is not in the table and ends in the
  // error too.
  auto key = KeyNames().find(LowerCase(rest));
  if (key == KeyNames().end()) throw EScriptError(line.Number, "'" + line.Words[1] + "' is not a key this script knows");
  return {key->second, shift};
}

// What a move, a new size or an undo left: the selection and its bounds.
void PrintSelectionBounds(TContext& context, const std::string& what) {
  TComponent* selected = context.Host.Designer().Selection();
  // The form itself, a component that is not a control and an empty selection have no bounds to
  // report here, so only the name, or "nothing", is printed.
  if (!Is<TControl>(selected) || selected == context.Host.Designer().Form()) {
    std::fprintf(context.Out, "%s %s selected\n", what.c_str(), selected != nullptr ? selected->Name().c_str() : "nothing");
    return;
  }
  auto* control = static_cast<TControl*>(selected);
  std::fprintf(context.Out, "%s %s at %d %d, %d x %d\n", what.c_str(), control->Name().c_str(), control->Left(),
               control->Top(), control->Width(), control->Height());
}

const std::map<std::string, TCommandSpec>& CommandSpecs() {
  using L = const TScript::TLine&;
  // Built on the first call and shared from then on. The constructor and Run use the same entries,
  // so Run finds one for each line the constructor accepted. Command names are matched as written,
  // in lower case.
  static const std::map<std::string, TCommandSpec> specs{
      {"new", {0, 0, "new", {}, [](TContext& c, L) {
                 c.Host.Designer().New();
                 std::fprintf(c.Out, "new form Form1\n");
               }}},
      {"open", {1, 1, "open FILE", {}, [](TContext& c, L line) {
                  c.Host.OpenFile(line.Words[1]);
                  // Fetched after OpenFile, so that the line describes the form the designer holds
                  // now.
                  TCustomForm& form = *c.Host.Designer().Form();
                  std::fprintf(c.Out, "opened %s: %s (%s) with %d components\n", line.Words[1].c_str(),
                               form.Name().c_str(), form.ClassName().c_str(), form.ComponentCount());
                }}},
      {"drop", {1, 3, "drop CLASS [X Y]",
                [](L line) {
                  // The limits of 1 and 3 arguments would let 2 through, which is a class with X
                  // alone.
                  if (line.Words.size() == 3) throw EScriptError(line.Number, "'drop' takes both X and Y, or neither");
                  for (size_t i = 2; i < line.Words.size(); ++i) ToInt(line, i);
                },
                [](TContext& c, L line) {
                  TPoint at = line.Words.size() == 4 ? TPoint{ToInt(line, 2), ToInt(line, 3)} : TPoint{8, 8};
                  TComponent* dropped = c.Host.Drop(line.Words[1], at);
                  std::fprintf(c.Out, "dropped %s: %s\n", dropped->Name().c_str(), dropped->ClassName().c_str());
                }}},
      {"select", {1, 3, "select NAME | select at X Y",
                  [](L line) {
                    // Two words are a name, whatever it is: "select at" looks for a component
                    // called at.
                    if (line.Words.size() == 2) return;
                    if (line.Words.size() != 4 || line.Words[1] != "at")
                      throw EScriptError(line.Number, "'select' takes a name, or 'at X Y'");
                    ToInt(line, 2);
                    ToInt(line, 3);
                  },
                  [](TContext& c, L line) {
                    TFormDesigner& designer = c.Host.Designer();
                    if (line.Words.size() == 4) {
                      if (designer.Form() == nullptr) throw EInvalidOperation("There is no form to click on");
                      // The click goes through the mouse functions and not through Select, so the
                      // designer decides what it hits. That is why the selection is read back
                      // below for the printout.
                      TPoint screen = designer.Form()->ClientToScreen({ToInt(line, 2), ToInt(line, 3)});
                      Press(screen);
                      Release(screen);
                    } else {
                      TComponent* component = designer.FindComponent(line.Words[1]);
                      if (component == nullptr) throw EComponentError("The form has no component " + line.Words[1]);
                      designer.Select(component);
                    }
                    TComponent* selected = designer.Selection();
                    std::fprintf(c.Out, "selected %s\n", selected != nullptr ? selected->Name().c_str() : "nothing");
                  }}},
      {"delete", {0, 0, "delete", {}, [](TContext& c, L) {
                    TComponent* selected = c.Host.Designer().Selection();
                    // Copied before the deletion, since the component may be gone by the time its
                    // name is printed.
                    std::string name = selected != nullptr ? selected->Name() : "";
                    if (!c.Host.DeleteSelection())
                      throw EInvalidOperation(selected == nullptr ? "Nothing is selected"
                                                                  : "The form " + name + " itself cannot be deleted");
                    std::fprintf(c.Out, "deleted %s\n", name.c_str());
                  }}},
      {"drag", {4, 4, "drag X1 Y1 X2 Y2",
                [](L line) {
                  // Word 0 is the command, so the four numbers are words 1 to 4.
                  for (size_t i = 1; i < 5; ++i) ToInt(line, i);
                },
                [](TContext& c, L line) {
                  TCustomForm* form = c.Host.Designer().Form();
                  if (form == nullptr) throw EInvalidOperation("There is no form to drag on");
                  Drag(form->ClientToScreen({ToInt(line, 1), ToInt(line, 2)}),
                       form->ClientToScreen({ToInt(line, 3), ToInt(line, 4)}));
                  PrintSelectionBounds(c, "dragged");
                }}},
      {"key", {1, 1, "key [Shift+][Ctrl+]KEY", [](L line) { ParseKey(line); },
               [](TContext& c, L line) {
                 // Parsed a second time for its result; the check called ParseKey only for the
                 // error it may throw.
                 auto [key, shift] = ParseKey(line);
                 person::PressKey(c.Host.Window(), key, shift);
                 PrintSelectionBounds(c, "key " + line.Words[1] + ":");
               }}},
      {"undo", {0, 0, "undo", {}, [](TContext& c, L) {
                  if (!c.Host.Undo()) throw EInvalidOperation("There is nothing to undo");
                  PrintSelectionBounds(c, "undone:");
                }}},
      {"set", {2, -1, "set PROP VALUE", {}, [](TContext& c, L line) {
                 c.Host.SetProperty(line.Words[1], line.Rest);
                 // The value is asked for again after the change, so the printout shows what the
                 // editor reports now and not what the script line said.
                 auto editor = c.Host.FindEditor(line.Words[1]);
                 std::string value = editor->GetValue();
                 std::fprintf(c.Out, "%s.%s = %s\n", c.Host.Designer().Selection()->Name().c_str(), line.Words[1].c_str(),
                              value.c_str());
                 // A new handler: what its declaration will be in the form's class.
                 if (editor->PropInfo().Kind == pkEvent && !value.empty())
                   std::fprintf(c.Out, "  %s\n", HandlerDeclaration(editor->PropInfo(), value).c_str());
               }}},
      {"edit", {1, 1, "edit PROP", {}, [](TContext& c, L line) {
                  // Printed before the dialog opens, so that the indented lines written through
                  // OnShown during the edit stand below it.
                  std::fprintf(c.Out, "edit %s.%s\n", c.Host.Designer().Selection() != nullptr
                                                          ? c.Host.Designer().Selection()->Name().c_str()
                                                          : "?",
                               line.Words[1].c_str());
                  try {
                    c.Host.EditProperty(line.Words[1]);
                  } catch (...) {
                    // When an answer has failed, that failure tells the script's author more than
                    // the exception that came out of the dialog, so it is thrown in its place. It
                    // is copied before the queue is cleared. Without a recorded failure the
                    // exception goes on unchanged.
                    std::optional<EScriptError> failure = c.Answers.Failure();
                    c.Answers.Clear();
                    if (failure) throw *failure;
                    throw;
                  }
                  // A failure may also be on record when EditProperty returned without an
                  // exception, so it is looked for here as well.
                  if (std::optional<EScriptError> failure = c.Answers.Failure()) {
                    c.Answers.Clear();
                    throw *failure;
                  }
                  // The edit must use up the answers queued before it, or the dialogs of a later
                  // edit would get them. The first unused one is copied before the queue is
                  // cleared, and the error carries that answer's line, with the edit's line in the
                  // text.
                  if (!c.Answers.Empty()) {
                    TAnswerQueue::TWhere unused = c.Answers.Front();
                    c.Answers.Clear();
                    throw EScriptError(unused.Line, "'" + unused.Text + "' was never asked for by the dialogs of line " +
                                                        IntToStr(line.Number));
                  }
                  std::fprintf(c.Out, "%s = %s\n", line.Words[1].c_str(), c.Host.FindEditor(line.Words[1])->GetValue().c_str());
                }}},
      {"answer", {1, -1, "answer KIND ...", CheckAnswer, QueueAnswer}},
      {"save", {1, 2, "save FILE [--text|--binary]",
                [](L line) {
                  if (line.Words.size() == 3 && line.Words[2] != "--text" && line.Words[2] != "--binary")
                    throw EScriptError(line.Number, "'" + line.Words[2] + "' is neither --text nor --binary");
                  // Called for its exception only: a file name that does not settle the format
                  // stops the script while it is read, and not after earlier commands have already
                  // run.
                  WantsText(line);
                },
                [](TContext& c, L line) {
                  bool text = WantsText(line);
                  c.Host.Designer().Save(line.Words[1], text);
                  std::fprintf(c.Out, "saved %s (%s form)\n", line.Words[1].c_str(), text ? "text" : "binary");
                }}},
      {"render", {1, 1, "render FILE.png", {}, [](TContext& c, L line) {
                    TImage image = c.Host.Render();
                    image.SaveToPng(line.Words[1]);
                    std::fprintf(c.Out, "rendered %s (%d x %d)\n", line.Words[1].c_str(), image.Width(), image.Height());
                  }}},
      {"inspect", {0, 0, "inspect", {}, [](TContext& c, L) { PrintInspector(c); }}},
  };
  return specs;
}

}  // namespace

// Splits, looks up and checks one line at a time and keeps only those that hold a command. The
// first bad line throws, so a finished TScript has passed all the checks. Blank and comment lines
// are dropped but still count in the numbering.
TScript::TScript(const std::string& text) {
  int number = 0;
  size_t start = 0;
  // The text "new\n" has 4 characters: the first pass ends at 3 and sets start to 4, and the
  // second reads an empty line and leaves the loop. An empty text takes one such pass and gives a
  // script without lines.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Files with CR LF line ends leave a CR here. SplitWords breaks only at spaces and tabs, so it
    // would stick to the last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<TWord> words = SplitWords(raw, number);
    // A first word of '' has no characters, but index 0 of an empty std::string is a null
    // character, so such a line goes on to the unknown command error.
    if (words.empty() || words[0].Text[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    TLine line;
    line.Number = number;
    line.Text = raw.substr(words[0].Start);
    for (const TWord& w : words) line.Words.push_back(w.Text);
    auto entry = CommandSpecs().find(line.Words[0]);
    if (entry == CommandSpecs().end() || words[0].Quoted)
      throw EScriptError(number, "unknown command '" + line.Words[0] + "'");
    // The check and the command index Words without looking at its size, so the count has to be
    // right before either is called.
    int args = static_cast<int>(line.Words.size()) - 1;
    if (args < entry->second.MinArgs || (entry->second.MaxArgs >= 0 && args > entry->second.MaxArgs))
      throw EScriptError(number, "wrong number of words: " + std::string(entry->second.Usage));
    // The free text: the value of set, the text of answer type, retype and
    // menu, and the names of answer file.
    size_t fixed = line.Words[0] == "set" ? 2 : 0;
    if (line.Words[0] == "answer" && line.Words.size() > 1) {
      const std::string& kind = line.Words[1];
      fixed = kind == "retype" ? 3 : (kind == "type" || kind == "menu" || kind == "file") ? 2 : 0;
    }
    if (fixed > 0) line.Rest = RestFrom(raw, words, fixed);
    if (entry->second.Check) entry->second.Check(line);
    FLines.push_back(std::move(line));
    if (end == text.size()) break;
  }
}

// Plays the lines in order and stops at the first error; what earlier commands did to the host
// stays done. Each call starts with an empty queue of its own, so a script can be run again.
void TScript::Run(TDesignerHost& host, FILE* out) const {
  TAnswerQueue answers;
  answers.OnShown = [out](const std::string& shown) { std::fprintf(out, "  %s\n", shown.c_str()); };
  // Declared after the queue and therefore destroyed before it, also when a command throws, so the
  // scope never outlives the answers it refers to.
  TUserScope user(answers);
  TContext context{host, out, answers};
  for (const TLine& line : FLines) {
    try {
      CommandSpecs().at(line.Words[0]).Run(context, line);
    } catch (const EScriptError&) {
      // Passed on as it is, because it carries its own line, which for an edit can be that of an
      // answer. The handler below would put the number of the current line in its place.
      throw;
    } catch (const std::exception& e) {
      throw EScriptError(line.Number, e.what());
    }
  }
  // An edit that succeeds leaves the queue empty, so whatever is still here was queued after the
  // last edit, or in a script that has none.
  if (!answers.Empty())
    throw EScriptError(answers.Front().Line, "'" + answers.Front().Text + "' is left over: no edit follows it");
}

}  // namespace tastora::designer
