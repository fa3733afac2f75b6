// tastora form: converts form files between their binary and text forms,
// writes a host form holding a keyboard, and shows what a form file holds.

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/platform/streaming/TextValues.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora::tool {

namespace {

// Only the end of s is lowered, not suffix, so suffix must be given in small letters: "Main.DFM"
// ends with ".dfm", but nothing would end with ".DFM". The size test comes first because substr
// would otherwise start from a wrapped-around position when s is shorter than suffix.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && LowerCase(s.substr(s.size() - suffix.size())) == suffix;
}

// Text for .txt, binary for .dfm.
bool WantsText(const std::string& fileName) {
  if (EndsWith(fileName, ".txt")) return true;
  if (EndsWith(fileName, ".dfm")) return false;
  throw EUsageError("'" + fileName + "' should end in .dfm (binary form) or .txt (text form)");
}

// One set of arguments serves the three subcommands, each with its own part: convert takes In and
// Out, new takes Out and Layout, show takes In.
struct TFormArgs {
  std::string In;
  std::string Out;
  std::string Layout;
};

// The direction follows from the content of the input alone; the file names' endings play no part
// here, unlike in New.
void Convert(const TFormArgs& args) {
  std::string in = ReadInput(args.In);
  std::string out;
  try {
    out = IsBinaryForm(in) ? FormBinaryToText(in) : FormTextToBinary(in);
  } catch (const Exception& e) {
    // A form that does not parse is reported with the name of its file. ReadInput stands outside
    // the try, so its own errors pass through unchanged.
    throw Exception(args.In + ": " + e.Message());
  }
  // Written only once the whole conversion has succeeded, so input that does not parse leaves an
  // existing output file as it was.
  WriteOutput(args.Out, out);
  Note(args.Out + ": " + (IsBinaryForm(in) ? "binary" : "text") + " form -> " +
       (IsBinaryForm(in) ? "text" : "binary") + " form (" + std::to_string(out.size()) + " bytes)");
}

// Builds the host form from live components and streams it, so the file holds what the components
// themselves store. The ending of the output name is checked before anything is built.
void New(const TFormArgs& args) {
  const std::string& outName = args.Out;
  // Standard output gets the text form, which a terminal can show.
  const bool text = outName == kStdStream || WantsText(outName);

  TForm form(nullptr);
  form.SetName("Form1");
  form.SetCaption("Form1");
  form.SetBounds(0, 0, 640, 320);
  // The edit and the keyboard each get the form twice: as owner in the constructor and as parent,
  // which places them inside it. Nothing here deletes them; that is left to the owner.
  auto* edit = new TEdit(&form);
  edit->SetName("Edit1");
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 400, 21);
  auto* keyboard = new TTastora(&form);
  keyboard->SetName("Tastora1");
  keyboard->SetParent(&form);
  keyboard->SetBounds(8, 40, 600, 240);
  LoadToolLayout(*keyboard, LayoutFileOrShipped(args.Layout));
  // The link is set before the form is streamed, so that it is part of what is written.
  keyboard->SetLinkedControl(edit);

  // The form is always streamed as binary first; the text form is made from those bytes, so both
  // outputs describe the same components.
  std::string binary = WriteRootComponentToBytes(form);
  WriteOutput(outName, text ? FormBinaryToText(binary) : binary);
  Note(outName + ": host form Form1 with Edit1 and Tastora1 (" + std::to_string(keyboard->Keys()->GetCount()) +
       " keys), " + (text ? "text" : "binary") + " form");
}

// One line's worth of text for a property's value, chosen by its kind. Kinds without a case of
// their own are read as ordinals in the default branch.
std::string ValueText(TPersistent& instance, const TPropInfo& prop) {
  switch (prop.Kind) {
    case pkBoolean:
      return prop.GetOrd(instance) != 0 ? "True" : "False";
    case pkEnumeration: {
      int64_t v = prop.GetOrd(instance);
      // An ordinal outside the list of names is shown as its number instead of indexing past the
      // list.
      return v >= 0 && v < static_cast<int64_t>(prop.Names.size()) ? prop.Names[static_cast<size_t>(v)]
                                                                    : IntToStr(v);
    }
    case pkSet: {
      std::string s = "[";
      // Bit i of the ordinal stands for Names[i]: the value 5 has bits 0 and 2 set and gives
      // "[first, third]" for names first, second, third. The separator is left out while s holds
      // only the opening bracket.
      auto bits = static_cast<uint64_t>(prop.GetOrd(instance));
      for (size_t i = 0; i < prop.Names.size(); ++i)
        if (bits & (uint64_t{1} << i)) s += (s.size() > 1 ? ", " : "") + prop.Names[i];
      return s + "]";
    }
    case pkString:
      return QuoteTextString(prop.GetStr(instance));
    case pkComponent: {
      TComponent* c = prop.GetComponent(instance);
      return c == nullptr ? "nil" : c->Name();
    }
    case pkEvent: {
      TEventValue e = prop.GetEvent(instance);
      // An event can be assigned and still have no name to print, which is told apart from one
      // that is not assigned.
      return !e.Assigned ? "nil" : e.Name.empty() ? "(unnamed handler)" : e.Name;
    }
    // Objects have no text of their own; ShowProperties handles this kind before it would call
    // here.
    case pkClass:
      return "";
    default: {
      int64_t v = prop.GetOrd(instance);
      // A named constant is preferred where the property has a table of them and the table knows
      // the value; otherwise the number is shown.
      if (prop.Idents != nullptr)
        if (auto ident = prop.Idents->ToIdent(v)) return *ident;
      return IntToStr(v);
    }
  }
}

// Nested objects are flattened: path grows by the property's name and a dot while depth stays, so
// a Size inside Font prints as "Font.Size" at the same indent as its neighbours.
void ShowProperties(TPersistent& instance, const std::string& path, int depth) {
  std::string indent(static_cast<size_t>(2 * depth), ' ');
  for (const TPropInfo* prop : GetPropList(instance.ClassType())) {
    if (prop->Kind != pkClass) {
      std::printf("%s%s%s = %s\n", indent.c_str(), path.c_str(), prop->Name.c_str(),
                  ValueText(instance, *prop).c_str());
      continue;
    }
    TPersistent* object = prop->GetObject(instance);
    if (object == nullptr) {
      // An object property may be empty, and must be caught here before the recursion dereferences
      // it.
      std::printf("%s%s%s = nil\n", indent.c_str(), path.c_str(), prop->Name.c_str());
    } else if (Is<TKeyCollection>(object)) {
      std::printf("%s%s%s = %d keys\n", indent.c_str(), path.c_str(), prop->Name.c_str(),
                  static_cast<TKeyCollection*>(object)->GetCount());
    } else {
      ShowProperties(*object, path + prop->Name + ".", depth);
    }
  }
}

// Prints the component, its properties one step deeper, then its stored children at that same
// step. root is handed down unchanged, since ForEachStoredChild takes it at each level.
void ShowComponent(TComponent& component, TComponent& root, int depth) {
  std::printf("%s%s: %s\n", std::string(static_cast<size_t>(2 * depth), ' ').c_str(), component.Name().c_str(),
              component.ClassName().c_str());
  ShowProperties(component, "", depth + 1);
  ForEachStoredChild(component, root, [&](TComponent& child) { ShowComponent(child, root, depth + 1); });
}

void Show(const TFormArgs& args) {
  std::string bytes = ReadInput(args.In);
  TComponent* root = nullptr;
  try {
    root = ReadComponentFromBytes(bytes);
  } catch (const Exception& e) {
    throw Exception(args.In + ": " + e.Message());
  }
  // Takes ownership at once, so the component tree is freed even when printing it throws.
  std::unique_ptr<TComponent> owned(root);
  ShowComponent(*root, *root, 0);
}

}  // namespace

void AddFormCommand(CLI::App& tool) {
  auto* form = tool.add_subcommand("form", "Convert, make and show form files");
  form->require_subcommand(1);
  // The options write into these fields while the command line is parsed, after this function has
  // returned. The callbacks each hold a copy of the shared pointer, which keeps the fields alive
  // until then.
  auto args = std::make_shared<TFormArgs>();

  auto* convert = form->add_subcommand(
      "convert", "Convert a form file between binary and text, by its content (binary starts with TPF0)");
  convert->add_option("in", args->In, "The form file to read (- for standard input)")->required();
  convert->add_option("out", args->Out, "The form file to write (- for standard output)")->required();
  convert->callback([args] { Convert(*args); });

  auto* make = form->add_subcommand(
      "new", "Write a host form Form1 with Edit1 and a keyboard Tastora1 linked to it");
  make->add_option("out", args->Out, "OUT.dfm is written binary, OUT.txt (or -) as text")->required();
  make->add_option("--layout", args->Layout, "The keyboard's compiled layout (.kly), or a shipped layout's name")->required();
  make->callback([args] { New(*args); });

  auto* show = form->add_subcommand("show", "Print the components and properties that a form file holds");
  show->add_option("file", args->In, "A binary or text form file (- for standard input)")->required();
  show->callback([args] { Show(*args); });
}

}  // namespace tastora::tool
