#pragma once
// The painters of the designer host's own controls, registered once when
// the host starts.

namespace tastora::designer {

void RegisterInspectorPainter();
void RegisterPalettePainter();
void RegisterGrabHandlesPainter();

inline void RegisterHostPainters() {
  RegisterInspectorPainter();
  RegisterPalettePainter();
  RegisterGrabHandlesPainter();
}

}  // namespace tastora::designer
