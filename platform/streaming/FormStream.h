#pragma once
// Binary form streams: a component with its published and defined
// properties and the components it holds, in the platform's format:
//
//   "TPF0"
//   component := [0xF0|flags [child position]] class-name name
//                property* vaNull component* vaNull
//   property  := name (short string, "Font.Name" for nested objects) value
//
// The writer stores what the type information marks as stored; the reader
// creates components by class name through the class registry, sets their
// properties through the type information, binds events by name to the
// root's published methods, resolves component references once the whole
// form is read, and only then calls Loaded on every component it read.

#include <functional>
#include <string>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Set.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/Stream.h"

TASTORA_API_BEGIN

namespace tastora {

enum TFilerFlag : uint8_t { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag>;

/// The first four bytes of a binary form stream.
inline constexpr char kFormSignature[] = "TPF0";
/// Whether bytes begin as a binary form stream does.
bool IsBinaryForm(const std::string& bytes);

/// Form data cannot nest components deeper than this.
constexpr int kMaxFormNesting = 200;

// ---- writing

// Writes root and everything it holds as a binary form stream.
void WriteRootComponent(TStream& stream, TComponent& root);
std::string WriteRootComponentToBytes(TComponent& root);

/// The children that a form writer stores under component when root is the
/// component being written: the child controls that root owns (for a window
/// control), then, for root itself, the owned components that are not
/// controls. Internal components (key controls and other helpers that a
/// component makes for itself) are never written.
void ForEachStoredChild(TComponent& component, TComponent& root, const std::function<void(TComponent&)>& proc);

class TPropInfo;

/// Writes a component and what it holds as a binary form stream: the
/// signature, then each component with its stored properties and children.
class TFormWriter {
 public:
  TFormWriter(TWriter& writer, TComponent& root) : FWriter(writer), FRoot(root) {}
  void WriteSignature();
  /// One component with its properties and stored children.
  void WriteComponent(TComponent& component);
  /// The stored published properties of instance, then its defined ones;
  /// path goes before every name ("Font." inside the property Font).
  void WriteProperties(TPersistent& instance, const std::string& path);

 private:
  void WriteProperty(TPersistent& instance, const TPropInfo& prop, const std::string& path);
  bool EventStored(const TPersistent& instance, const TPropInfo& prop) const;
  std::string ComponentReference(const TComponent& component) const;

  TWriter& FWriter;
  TComponent& FRoot;
};

// ---- reading

/// Reads a binary form stream into a new root of the class it names, owned
/// by owner. On any error everything created is freed and the error passes
/// on: EReadError for bad data, EClassNotFound for a class that is not
/// registered.
TComponent* ReadRootComponent(TStream& stream, TComponent* owner = nullptr);
/// Reads a binary form stream into root, which exists: its own properties,
/// and new children owned by root. On an error the children created so far
/// are freed again (properties already set on root stay set).
void ReadRootComponent(TStream& stream, TComponent& root);

/// The class that the root of a binary form stream names, read from bytes
/// without creating anything: a designer makes the root itself, so that it
/// is in its design state while the rest is read. Bad data raises EReadError.
std::string ReadRootClassName(const std::string& binary);

// Reads a form file's content, binary or text, into a new root.
TComponent* ReadComponentFromBytes(const std::string& bytes, TComponent* owner = nullptr);
TComponent* ReadComponentFromFile(const std::string& fileName, TComponent* owner = nullptr);

/// Reads a text form description into root, as ReadRootComponent(stream,
/// root) does. Constructors of forms whose layout is built into the library
/// call it: the description's components become root's children, owned and
/// parented as the description nests them, and its events bind to root's
/// published methods.
void ReadFormDescription(TComponent& root, const std::string& text);

}  // namespace tastora

TASTORA_API_END
