#pragma once
// The built-in layout: a full US international keyboard with a function
// row and a navigation block, for the tool and the benchmarks when no
// layout file is given.

#include "tastora/runtime/keys/KeyCollection.h"

namespace tastora {

// Appends the keys of the sample layout to keys.
void BuildSampleLayout(TKeyCollection& keys);

}  // namespace tastora
