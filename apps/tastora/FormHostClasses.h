#pragma once
// The classes of the host form that tastora form writes and reads.

namespace tastora::tool {

// TForm and TEdit register themselves where they are defined, with their
// properties; until they do, the tool makes them known by name alone.
void EnsureHostClasses();

}  // namespace tastora::tool
