#pragma once
// Text measuring for the controls (TextExtent), by the text engine that
// draws.

namespace tastora {

// Makes TextExtent measure with the text engine. Part of
// RegisterPlatformClasses.
void RegisterTextMeasurer();

}  // namespace tastora
