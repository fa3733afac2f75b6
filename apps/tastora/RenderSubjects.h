#pragma once
// What `tastora render --what SUBJECT` can draw.

#include <functional>
#include <string>
#include <vector>

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "tastora/platform/render/Image.h"

namespace tastora::tool {

struct TRenderRequest {
  int Width = 1280;
  int Height = 400;
  // Whether --size was given; a subject with a natural size of its own
  // uses that otherwise.
  bool SizeGiven = false;
  // --layout, empty for the built-in sample.
  std::string LayoutFile;
  // --theme and --fixed-captions.
  TKeyboardLook Look;
  // The arguments that the command did not take; a subject takes its own
  // options out of them, and what is left over is an error.
  TArgs* Options = nullptr;
};

// Builds the subject, draws it and returns the picture; frees what it built.
using TRenderSubjectFn = std::function<TImage(const TRenderRequest& request)>;

// The subjects, each in a file of its own; RenderCommand.cpp lists them.
TImage RenderKeyboardSubject(const TRenderRequest& request);
TImage RenderEditorSubject(const TRenderRequest& request);
TImage RenderKeyPropertiesSubject(const TRenderRequest& request);
TImage RenderMessageSubject(const TRenderRequest& request);
TImage RenderOpenDialogSubject(const TRenderRequest& request);
TImage RenderFontDialogSubject(const TRenderRequest& request);
TImage RenderLayoutDialogSubject(const TRenderRequest& request);

}  // namespace tastora::tool
