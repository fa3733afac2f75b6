// tastora form: converts form files between their binary and text forms,
// writes a host form holding a keyboard, and shows what a form file holds.

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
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


bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && LowerCase(s.substr(s.size() - suffix.size())) == suffix;
}

// Text for .txt, binary for .dfm.
bool WantsText(const std::string& fileName) {
  if (EndsWith(fileName, ".txt")) return true;
  if (EndsWith(fileName, ".dfm")) return false;
  throw Exception("'" + fileName + "' should end in .dfm (binary form) or .txt (text form)");
}

int Convert(const TArgs& args) {
  if (args.size() != 2) throw Exception("usage: tastora form convert IN OUT");
  std::string in = LoadBytes(args[0]);
  std::string out;
  try {
    out = IsBinaryForm(in) ? FormBinaryToText(in) : FormTextToBinary(in);
  } catch (const Exception& e) {
    throw Exception(args[0] + ": " + e.Message());
  }
  SaveBytesWhole(args[1], out);
  std::printf("%s: %s form -> %s form (%zu bytes)\n", args[1].c_str(), IsBinaryForm(in) ? "binary" : "text",
              IsBinaryForm(in) ? "text" : "binary", out.size());
  return 0;
}

int New(TArgs args) {
  std::string layout;
  if (!TakeOption(args, "--layout", layout) || args.size() != 1)
    throw Exception("usage: tastora form new OUT --layout FILE.kly");
  const std::string& outName = args[0];
  const bool text = WantsText(outName);

  TForm form(nullptr);
  form.SetName("Form1");
  form.SetCaption("Form1");
  form.SetBounds(0, 0, 640, 320);
  auto* edit = new TEdit(&form);
  edit->SetName("Edit1");
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 400, 21);
  auto* keyboard = new TTastora(&form);
  keyboard->SetName("Tastora1");
  keyboard->SetParent(&form);
  keyboard->SetBounds(8, 40, 600, 240);
  keyboard->LoadKeyLayout(layout);
  keyboard->SetLinkedControl(edit);

  std::string binary = WriteRootComponentToBytes(form);
  SaveBytesWhole(outName, text ? FormBinaryToText(binary) : binary);
  std::printf("%s: host form Form1 with Edit1 and Tastora1 (%d keys), %s form\n", outName.c_str(),
              keyboard->Keys()->GetCount(), text ? "text" : "binary");
  return 0;
}

std::string ValueText(TPersistent& instance, const TPropInfo& prop) {
  switch (prop.Kind) {
    case pkBoolean:
      return prop.GetOrd(instance) != 0 ? "True" : "False";
    case pkEnumeration: {
      int64_t v = prop.GetOrd(instance);
      return v >= 0 && v < static_cast<int64_t>(prop.Names.size()) ? prop.Names[static_cast<size_t>(v)]
                                                                    : IntToStr(v);
    }
    case pkSet: {
      std::string s = "[";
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
      return !e.Assigned ? "nil" : e.Name.empty() ? "(unnamed handler)" : e.Name;
    }
    case pkClass:
      return "";
    default: {
      int64_t v = prop.GetOrd(instance);
      if (prop.Idents != nullptr)
        if (auto ident = prop.Idents->ToIdent(v)) return *ident;
      return IntToStr(v);
    }
  }
}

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
      std::printf("%s%s%s = nil\n", indent.c_str(), path.c_str(), prop->Name.c_str());
    } else if (Is<TKeyCollection>(object)) {
      std::printf("%s%s%s = %d keys\n", indent.c_str(), path.c_str(), prop->Name.c_str(),
                  static_cast<TKeyCollection*>(object)->GetCount());
    } else {
      ShowProperties(*object, path + prop->Name + ".", depth);
    }
  }
}

void ShowComponent(TComponent& component, TComponent& root, int depth) {
  std::printf("%s%s: %s\n", std::string(static_cast<size_t>(2 * depth), ' ').c_str(), component.Name().c_str(),
              component.ClassName().c_str());
  ShowProperties(component, "", depth + 1);
  ForEachStoredChild(component, root, [&](TComponent& child) { ShowComponent(child, root, depth + 1); });
}

int Show(const TArgs& args) {
  if (args.size() != 1) throw Exception("usage: tastora form show FILE");
  std::string bytes = LoadBytes(args[0]);
  TComponent* root = nullptr;
  try {
    root = ReadComponentFromBytes(bytes);
  } catch (const Exception& e) {
    throw Exception(args[0] + ": " + e.Message());
  }
  std::unique_ptr<TComponent> owned(root);
  ShowComponent(*root, *root, 0);
  return 0;
}

int Form(const TArgs& args) {
  if (args.empty()) throw Exception("usage: tastora form convert|new|show ...");
  TArgs rest(args.begin() + 1, args.end());
  if (args[0] == "convert") return Convert(rest);
  if (args[0] == "new") return New(rest);
  if (args[0] == "show") return Show(rest);
  throw Exception("unknown form command '" + args[0] + "' (convert, new or show)");
}

}  // namespace

TASTORA_COMMAND("form",
                "convert IN OUT | new OUT --layout FILE.kly | show FILE\n"
                "      convert: binary form file <-> text form, by content (binary starts with TPF0)\n"
                "      new: host form Form1 with Edit1 and keyboard Tastora1 linked to it;\n"
                "           OUT.dfm is written binary, OUT.txt as text\n"
                "      show: reads a form file (binary or text) and prints its components and properties",
                Form);

}  // namespace tastora::tool
