/*
 * Stores a component tree as a binary form and builds it again from one. Writing goes depth first:
 * each component puts out its class, its name, a list of properties and a list of children.
 * Reading takes the same sequence, gathers references to other components by name on the way, and
 * resolves them only when the whole tree stands; Loaded is called last. The entry points differ in
 * who makes the root, and that decides what is freed when reading fails. Text forms are converted
 * to binary first, so one reader serves both.
 */
#include "tastora/platform/streaming/FormStream.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

namespace {

constexpr const char* kInvalidPropertyValue = "Invalid property value";

bool SameName(const std::string& a, const std::string& b) { return SameText(a, b); }

// Names an object in error messages: a component by its Name, an unnamed component or any other
// persistent object by its class.
std::string DisplayName(const TPersistent& instance) {
  if (Is<TComponent>(&instance)) {
    const auto& name = static_cast<const TComponent&>(instance).Name();
    if (!name.empty()) return name;
  }
  return instance.ClassName();
}

}  // namespace

// Input shorter than the signature, empty input included, compares unequal and gives false, so
// callers need no length check.
bool IsBinaryForm(const std::string& bytes) { return bytes.compare(0, 4, kFormSignature) == 0; }

// Hands proc the children that belong directly under component in the form. GetChildren supplies
// them for any component; the root also hands over the components it owns that have no visual
// parent. WriteComponent recurses through this, so a component handed out under two holders would
// be written twice.
void ForEachStoredChild(TComponent& component, TComponent& root, const std::function<void(TComponent&)>& proc) {
  // What a component made for itself it makes again: never stored, also
  // when its maker is the root.
  auto stored = [&proc](TComponent& child) {
    if (!child.IsInternal()) proc(child);
  };
  component.GetChildren(stored, root);
  // The root's own list is walked only on the root's turn; otherwise each nested component would
  // store the parentless ones again.
  if (&component != &root) return;
  for (int i = 0; i < root.ComponentCount(); ++i) {
    TComponent* owned = root.Components(i);
    // A control is written under its parent, an action or a menu item
    // under the component that holds it.
    TComponent* holder = owned->GetParentComponent();
    if (!owned->HasParent() && (holder == nullptr || holder == &root)) stored(*owned);
  }
}

// ---- writing

void TFormWriter::WriteSignature() { FWriter.Write(kFormSignature, 4); }

// Layout of one component: class, name, properties, vaNull, children, vaNull. Each child repeats
// the whole layout, so both end marks are needed even when a list is empty. TFormReader::ReadData
// relies on exactly this order.
void TFormWriter::WriteComponent(TComponent& component) {
  FWriter.WriteStr(component.ClassName());
  FWriter.WriteStr(component.Name());
  WriteProperties(component, "");
  FWriter.WriteListEnd();
  ForEachStoredChild(component, FRoot, [this](TComponent& child) { WriteComponent(child); });
  FWriter.WriteListEnd();
}

// Writes the published properties first, then those the object defines itself. For an object held
// by a property, path is the prefix with its dot, such as "Font.", and is empty for the component
// itself.
void TFormWriter::WriteProperties(TPersistent& instance, const std::string& path) {
  for (const TPropInfo* prop : GetPropList(instance.ClassType())) WriteProperty(instance, *prop, path);
  // DefineProperties gets no path argument, so the prefix travels in the writer. The old one is
  // put back on success and on error alike, or later defined properties would be written under the
  // wrong object.
  std::string saved = FWriter.PropPath();
  FWriter.SetPropPath(path);
  try {
    instance.DefineProperties(FWriter);
  } catch (...) {
    FWriter.SetPropPath(saved);
    throw;
  }
  FWriter.SetPropPath(saved);
}

bool TFormWriter::EventStored(const TPersistent& instance, const TPropInfo& prop) const {
  // Only a published method of the root can be found again by its name;
  // handlers that components bind for themselves stay out of the form.
  TEventValue value = prop.GetEvent(instance);
  if (!value.Assigned || value.Name.empty()) return false;
  // A designed form names the handlers that its class will have.
  if (FRoot.IsDesigning()) return true;
  const TMethodInfo* method = FindMethodInfo(FRoot.ClassType(), value.Name);
  if (method == nullptr || method->Type != prop.EventType) return false;
  // Reading binds a handler to the root by name alone. A method of the same name bound to another
  // object would come back on the wrong target, so it is not stored.
  return value.Object == method->Target(FRoot);
}

// Gives the name by which FindNestedComponent finds the component again from the root: "Edit1"
// when the root owns it, "Owner" for the root itself, "Frame1.Edit1" when its owner is another
// component. Only one level of ownership is spelled out.
std::string TFormWriter::ComponentReference(const TComponent& component) const {
  if (component.Owner() == &FRoot) return component.Name();
  if (&component == &FRoot) return "Owner";
  if (component.Owner() != nullptr) return component.Owner()->Name() + "." + component.Name();
  return component.Name();
}

// Every reason to leave a property out is checked before its name is written. A name without a
// value behind it would make the reader take the next property's bytes as the value.
void TFormWriter::WriteProperty(TPersistent& instance, const TPropInfo& prop, const std::string& path) {
  if (prop.Kind == pkClass) {
    if (prop.NeverStored || (prop.StoredRule && !prop.StoredRule(instance))) return;
    TPersistent* object = prop.GetObject(instance);
    if (object == nullptr) {
      FWriter.WriteStr(path + prop.Name);
      FWriter.WriteValue(vaNil);
      return;
    }
    // An object has no value of its own in the stream. Its properties follow flat under longer
    // names, as "Font.Size", and ReadProperty walks the dots back to the object.
    WriteProperties(*object, path + prop.Name + ".");
    return;
  }
  if (!prop.IsStored(instance)) return;
  if (prop.Kind == pkEvent && !EventStored(instance, prop)) return;
  std::string reference;
  if (prop.Kind == pkComponent) {
    reference = ComponentReference(*prop.GetComponent(instance));
    // A component without a name cannot be looked up on reading, so the reference is left out.
    if (reference.empty()) return;
  }
  FWriter.WriteStr(path + prop.Name);
  switch (prop.Kind) {
    case pkInteger:
    case pkColor: {
      int64_t value = prop.GetOrd(instance);
      std::optional<std::string> ident;
      // A value with an identifier is stored as that word, any other as a number. ReadOrdinal
      // tells the two apart by the vaIdent tag.
      if (prop.Idents != nullptr) ident = prop.Idents->ToIdent(value);
      if (ident) FWriter.WriteIdent(*ident);
      else FWriter.WriteInteger(static_cast<int32_t>(value));
      break;
    }
    case pkBoolean:
      FWriter.WriteBoolean(prop.GetOrd(instance) != 0);
      break;
    case pkEnumeration: {
      int64_t value = prop.GetOrd(instance);
      // The value indexes Names, so with three names only 0 to 2 can be written.
      if (value < 0 || value >= static_cast<int64_t>(prop.Names.size()))
        throw EWriteError(Format("%s.%s holds %d, which is no value of its type", DisplayName(instance), prop.Name,
                                 value));
      FWriter.WriteIdent(prop.Names[static_cast<size_t>(value)]);
      break;
    }
    case pkSet: {
      std::vector<std::string> members;
      // Bit i stands for Names[i]: with the names A, B and C, the value 5 (bits 0 and 2) is stored
      // as A, C. ReadOrdinal builds it again as 1 | 4.
      auto bits = static_cast<uint64_t>(prop.GetOrd(instance));
      for (size_t i = 0; i < prop.Names.size(); ++i)
        if (bits & (uint64_t{1} << i)) members.push_back(prop.Names[i]);
      FWriter.WriteSet(members);
      break;
    }
    case pkString:
      FWriter.WriteString(prop.GetStr(instance));
      break;
    case pkComponent:
      FWriter.WriteIdent(reference);
      break;
    case pkEvent:
      FWriter.WriteIdent(prop.GetEvent(instance).Name);
      break;
    // Objects have returned above; the case only completes the switch.
    case pkClass:
      break;
  }
}

void WriteRootComponent(TStream& stream, TComponent& root) {
  TWriter writer(stream);
  TFormWriter form(writer, root);
  form.WriteSignature();
  form.WriteComponent(root);
  // The flush is explicit because an error in the writer's destructor would be lost; here it
  // reaches the caller.
  writer.FlushBuffer();
}

std::string WriteRootComponentToBytes(TComponent& root) {
  TMemoryStream stream;
  WriteRootComponent(stream, root);
  return stream.Bytes();
}

// ---- reading

namespace {

// Holds the state of reading one form into one root. It is used for a single ReadRoot; the lists
// it gathers describe that read only.
class TFormReader {
 public:
  TFormReader(TReader& reader, TComponent& root) : FReader(reader), FRoot(root) {}

  // Reads the root's header (class and name already taken), properties and
  // children, resolves the references and calls Loaded.
  void ReadRoot(bool rootCreated);
  // Frees every component that this read created and that still lives.
  void FreeCreated();

  static void ReadSignature(TReader& reader);
  static TFilerFlags ReadPrefix(TReader& reader, int& childPos);

 private:
  // A component reference waiting for its target, which may stand later in the stream. Context is
  // the display name and property, kept as text for the error message.
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Name;
    std::string Context;
  };

  void ReadData(TComponent& instance, int depth);
  void ReadComponent(int depth);
  void ReadProperty(TComponent& component);
  void ReadPropValue(TPersistent& instance, const TPropInfo& prop);
  int64_t ReadOrdinal(const TPropInfo& prop);
  void BindEvent(TPersistent& instance, const TPropInfo& prop, const std::string& name);
  void ResolveFixups();
  TComponent* FindNestedComponent(const std::string& name) const;

  TReader& FReader;
  TComponent& FRoot;
  // The component whose child list is being read; ReadData sets it and puts the former one back.
  TComponent* FParent = nullptr;
  // Components to be told Loaded, in the order of the calls.
  std::vector<TComponent*> FLoaded;
  // Only components made by this read, as opposed to those the root already had; FreeCreated may
  // delete no others.
  std::unordered_set<const TComponent*> FCreated;
  std::vector<TFixup> FFixups;
};

// A stream that ends within the first four bytes gives the same error as one with other bytes
// there.
void TFormReader::ReadSignature(TReader& reader) {
  char signature[4] = {};
  try {
    reader.Read(signature, 4);
  } catch (const EReadError&) {
    throw EReadError("Invalid stream format");
  }
  if (std::memcmp(signature, kFormSignature, 4) != 0) throw EReadError("Invalid stream format");
}

TFilerFlags TFormReader::ReadPrefix(TReader& reader, int& childPos) {
  childPos = -1;
  // A prefix byte has all four high bits set. Without a prefix the byte is the length of the class
  // name, which must therefore stay below 240: a length of 7 is left for ReadStr, while 0xF1 is
  // taken as a prefix with flag bits 1.
  if ((static_cast<uint8_t>(reader.NextValue()) & 0xF0) != 0xF0) return {};
  auto flags = TFilerFlags::FromBits(static_cast<uint8_t>(reader.ReadValue()) & 0x07);
  if (flags.Contains(ffChildPos)) childPos = reader.ReadInteger();
  return flags;
}

void TFormReader::ReadRoot(bool rootCreated) {
  FRoot.BeginLoading();
  FRoot.SetReading(true);
  if (!rootCreated) FLoaded.push_back(&FRoot);
  ReadData(FRoot, 0);
  FRoot.SetReading(false);
  // References come after the whole tree, when every possible target exists, and before Loaded, so
  // that Loaded finds them set.
  ResolveFixups();
  // The root is first in either case. Below it, children precede their parent: a panel P holding a
  // button B gives root, B, P.
  if (rootCreated) FLoaded.insert(FLoaded.begin(), &FRoot);
  for (TComponent* component : FLoaded) component->Loaded();
}

// Reads the two lists that WriteComponent leaves behind the header. Each entry starts with the
// length byte of a name, and a zero byte there is vaNull, so an empty property or class name would
// end the list.
void TFormReader::ReadData(TComponent& instance, int depth) {
  while (!FReader.EndOfList()) ReadProperty(instance);
  FReader.ReadListEnd();
  TComponent* saved = FParent;
  FParent = &instance;
  while (!FReader.EndOfList()) ReadComponent(depth + 1);
  FReader.ReadListEnd();
  FParent = saved;
}

void TFormReader::ReadComponent(int depth) {
  // The root's children are at depth 1. The limit bounds the recursion, so that damaged data
  // cannot exhaust the stack.
  if (depth > kMaxFormNesting) throw EReadError("Form data nested too deeply");
  int childPos = -1;
  TFilerFlags flags = ReadPrefix(FReader, childPos);
  std::string className = FReader.ReadStr();
  std::string name = FReader.ReadStr();
  TComponent* component = nullptr;
  if (flags.Contains(ffInherited)) {
    // The component comes from the form's ancestor: it exists already.
    component = FRoot.FindComponent(name);
    if (component == nullptr) throw EReadError(Format("Ancestor for '%s' not found", name));
  } else {
    const TRegisteredClass& cls = FindClass(className);
    component = cls.Create(&FRoot);
    // Noted at once, before parent, name or properties can throw, so that FreeCreated finds the
    // component after an error.
    FCreated.insert(component);
    component->BeginLoading();
    // The parent is set before any property is read, so property setters already find the
    // component in its place.
    if (FParent != nullptr) component->SetParentComponent(FParent);
    component->SetName(name);
  }
  component->BeginLoading();
  component->SetReading(true);
  ReadData(*component, depth);
  component->SetReading(false);
  // An inherited component can be named more than once in a form; it still gets a single Loaded.
  if (std::find(FLoaded.begin(), FLoaded.end(), component) == FLoaded.end()) FLoaded.push_back(component);
}

// Follows a dotted path to the object that has the property: "Font.Size" first steps from the
// component into the object held by Font, then reads Size there. Any error is rethrown with the
// component and the full path in front.
void TFormReader::ReadProperty(TComponent& component) {
  std::string path = FReader.ReadStr();
  try {
    TPersistent* instance = &component;
    size_t start = 0;
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
      std::string part = path.substr(start, dot - start);
      const TPropInfo* prop = GetPropInfo(instance->ClassType(), part);
      if (prop == nullptr || prop->Kind != pkClass) throw EReadError(Format("Property %s does not exist", part));
      instance = prop->GetObject(*instance);
      if (instance == nullptr) throw EReadError(Format("Property %s holds no object", part));
      start = dot + 1;
    }
    std::string name = path.substr(start);
    const TPropInfo* prop = GetPropInfo(instance->ClassType(), name);
    if (prop != nullptr) {
      ReadPropValue(*instance, *prop);
      return;
    }
    // Not published: perhaps a property that the object defines itself.
    FReader.SetPropName(name);
    // A matching DefineProperty reads its data and clears the name. A name still set afterwards
    // means that nobody took the property, and its value is still unread in the stream.
    instance->DefineProperties(FReader);
    if (!FReader.PropName().empty()) throw EReadError(Format("Property %s does not exist", name));
  } catch (const Exception& e) {
    throw EReadError(Format("Error reading %s.%s: %s", DisplayName(component), path, e.Message()));
  }
}

// Turns the stored value into the ordinal that SetOrd takes. Booleans go through Names too:
// ReadIdent gives the words False and True, and their index is the value.
int64_t TFormReader::ReadOrdinal(const TPropInfo& prop) {
  auto indexOf = [&](const std::string& ident) -> int64_t {
    for (size_t i = 0; i < prop.Names.size(); ++i)
      if (SameName(prop.Names[i], ident)) return static_cast<int64_t>(i);
    throw EReadError(kInvalidPropertyValue);
  };
  switch (prop.Kind) {
    case pkBoolean:
    case pkEnumeration:
      return indexOf(FReader.ReadIdent());
    case pkSet: {
      uint64_t bits = 0;
      for (const auto& member : FReader.ReadSet()) bits |= uint64_t{1} << indexOf(member);
      return static_cast<int64_t>(bits);
    }
    default:
      if (FReader.NextValue() == vaIdent) {
        std::string ident = FReader.ReadIdent();
        std::optional<int64_t> value;
        if (prop.Idents != nullptr) value = prop.Idents->FromIdent(ident);
        if (!value) throw EReadError(kInvalidPropertyValue);
        return *value;
      }
      return FReader.ReadInteger();
  }
}

void TFormReader::ReadPropValue(TPersistent& instance, const TPropInfo& prop) {
  // Checked before the value is taken, so a property without a setter fails here whatever its
  // kind.
  if (!prop.Writable()) throw EReadError("Property is read-only");
  switch (prop.Kind) {
    case pkString:
      prop.SetStr(instance, FReader.ReadString());
      return;
    case pkClass:
      throw EReadError(kInvalidPropertyValue);
    case pkComponent:
      if (FReader.NextValue() == vaNil) {
        // NextValue only looked at the tag; it has to be taken, or it would be read as the end of
        // the next name.
        FReader.ReadValue();
        prop.SetComponent(instance, nullptr);
        return;
      }
      // Nothing is set yet; ResolveFixups assigns the reference once all components have been
      // read.
      FFixups.push_back({&instance, &prop, FReader.ReadIdent(), DisplayName(instance) + "." + prop.Name});
      return;
    case pkEvent:
      if (FReader.NextValue() == vaNil) {
        FReader.ReadValue();
        prop.SetEvent(instance, std::any());
        return;
      }
      BindEvent(instance, prop, FReader.ReadIdent());
      return;
    default:
      prop.SetOrd(instance, ReadOrdinal(prop));
  }
}

// Looks for the handler in the root's class, whichever component raises the event, and binds it to
// the root. The method's type must match the event's.
void TFormReader::BindEvent(TPersistent& instance, const TPropInfo& prop, const std::string& name) {
  const TMethodInfo* method = FindMethodInfo(FRoot.ClassType(), name);
  // A form being designed keeps the names of handlers still to be written.
  if (method == nullptr && FRoot.IsDesigning() && prop.DesignHandler) return prop.SetEvent(instance, prop.DesignHandler(name));
  if (method == nullptr) throw EReadError(Format("Method %s not found in %s", name, FRoot.ClassName()));
  if (method->Type != prop.EventType)
    throw EReadError(Format("Method %s does not fit the event %s", name, prop.Name));
  prop.SetEvent(instance, method->Bind(FRoot));
}

// Walks a dotted name from the root, one owner per part: "Frame1.Edit1" finds Frame1 in the root,
// then Edit1 in Frame1. "Owner" and the root's own name stay on the root, so "Owner.Edit1" finds
// the root's Edit1. A part that is not found gives nullptr.
TComponent* TFormReader::FindNestedComponent(const std::string& name) const {
  TComponent* current = &FRoot;
  size_t start = 0;
  for (;;) {
    size_t dot = name.find('.', start);
    std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    TComponent* next = nullptr;
    if (current == &FRoot && (SameName(part, "Owner") || SameName(part, FRoot.Name()))) next = &FRoot;
    if (next == nullptr) next = current->FindComponent(part);
    if (next == nullptr) return nullptr;
    current = next;
    if (dot == std::string::npos) return current;
    start = dot + 1;
  }
}

void TFormReader::ResolveFixups() {
  for (const TFixup& fixup : FFixups) {
    TComponent* target = FindNestedComponent(fixup.Name);
    if (target == nullptr)
      throw EReadError(Format("Error reading %s: Component %s not found", fixup.Context, fixup.Name));
    // The class is checked before the setter runs, since the name in the stream says nothing about
    // the type of its target.
    if (!target->InheritsFrom(*fixup.Prop->PropClass))
      throw EReadError(Format("Error reading %s: %s is not a %s", fixup.Context, fixup.Name,
                              fixup.Prop->PropClass->Name()));
    try {
      fixup.Prop->SetComponent(*fixup.Instance, target);
    } catch (const Exception& e) {
      throw EReadError(Format("Error reading %s: %s", fixup.Context, e.Message()));
    }
  }
  FFixups.clear();
}

// Each round searches the list afresh, because one delete can remove several components from it.
// Addresses left in FCreated are only compared with living components, not followed.
void TFormReader::FreeCreated() {
  // Only components that still stand in the root's list are touched: one
  // that is freed frees its own children, which leave the list with it.
  for (;;) {
    TComponent* victim = nullptr;
    for (int i = FRoot.ComponentCount() - 1; i >= 0 && victim == nullptr; --i)
      if (FCreated.count(FRoot.Components(i)) != 0) victim = FRoot.Components(i);
    if (victim == nullptr) break;
    FCreated.erase(victim);
    delete victim;
  }
  FCreated.clear();
}

}  // namespace

// Creates the root from the class named in the stream. On an error the root is deleted, and the
// components read so far go with it, since they were created with the root as owner.
TComponent* ReadRootComponent(TStream& stream, TComponent* owner) {
  TReader reader(stream);
  TFormReader::ReadSignature(reader);
  int childPos = -1;
  TFormReader::ReadPrefix(reader, childPos);
  std::string className = reader.ReadStr();
  std::string name = reader.ReadStr();
  TComponent* root = FindClass(className).Create(owner);
  try {
    root->SetName(name);
    TFormReader form(reader, *root);
    form.ReadRoot(true);
  } catch (...) {
    delete root;
    throw;
  }
  return root;
}

namespace {

// The name that root gets from the form: the one stored, or, when its
// owner already holds another component of that name, the first free one
// of name_1, name_2, ...
std::string UniqueRootName(const TComponent& root, const std::string& name) {
  // Without an owner no name is taken. The root itself does not count as a rival, so reading Form1
  // again into Form1 keeps the name and does not give Form1_1.
  const TComponent* owner = root.Owner();
  auto taken = [&](const std::string& candidate) {
    const TComponent* same = owner != nullptr ? owner->FindComponent(candidate) : nullptr;
    return same != nullptr && same != &root;
  };
  if (name.empty() || !taken(name)) return name;
  for (int i = 1;; ++i) {
    std::string candidate = name + "_" + IntToStr(i);
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace

// Reads into a root that the caller already has. On an error the root survives, and only the
// components this read created are freed.
void ReadRootComponent(TStream& stream, TComponent& root) {
  TReader reader(stream);
  TFormReader::ReadSignature(reader);
  int childPos = -1;
  TFormReader::ReadPrefix(reader, childPos);
  reader.ReadStr();  // the class is root's own
  std::string name = reader.ReadStr();
  // Declared outside the try block so that the handler can still reach its list of created
  // components.
  TFormReader form(reader, root);
  try {
    root.SetName(UniqueRootName(root, name));
    form.ReadRoot(false);
  } catch (...) {
    form.FreeCreated();
    root.CancelLoading();
    throw;
  }
}

// Stops after the class name of the header. No component is created, so the class need not be
// registered.
std::string ReadRootClassName(const std::string& binary) {
  TMemoryStream stream(binary);
  TReader reader(stream);
  TFormReader::ReadSignature(reader);
  int childPos = -1;
  TFormReader::ReadPrefix(reader, childPos);
  return reader.ReadStr();
}

// Whatever lacks the binary signature is taken as form text.
TComponent* ReadComponentFromBytes(const std::string& bytes, TComponent* owner) {
  if (IsBinaryForm(bytes)) {
    TMemoryStream stream(bytes);
    return ReadRootComponent(stream, owner);
  }
  TMemoryStream stream(FormTextToBinary(bytes));
  return ReadRootComponent(stream, owner);
}

TComponent* ReadComponentFromFile(const std::string& fileName, TComponent* owner) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  return ReadComponentFromBytes(stream.Bytes(), owner);
}

// Takes text only and does not test for the binary signature; the result is read into the existing
// root, with that overload's handling of errors.
void ReadFormDescription(TComponent& root, const std::string& text) {
  TMemoryStream stream(FormTextToBinary(text));
  ReadRootComponent(stream, root);
}

}  // namespace tastora
