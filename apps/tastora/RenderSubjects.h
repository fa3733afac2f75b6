#pragma once
// What `tastora render --what SUBJECT` can draw. Each subject lives in a
// file of its own and registers itself with TASTORA_RENDER_SUBJECT.

#include <functional>
#include <string>
#include <vector>

#include "apps/tastora/Command.h"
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
  // The arguments that the command did not take; a subject takes its own
  // options out of them, and what is left over is an error.
  TArgs* Options = nullptr;
};

// Builds the subject, draws it and returns the picture; frees what it built.
using TRenderSubjectFn = std::function<TImage(const TRenderRequest& request)>;

struct TRenderSubject {
  std::string Name;
  std::string Options;  // its own options, for the usage line; may be empty
  TRenderSubjectFn Render;
};

bool RegisterRenderSubject(TRenderSubject subject);
const std::vector<TRenderSubject>& RenderSubjects();

}  // namespace tastora::tool

#define TASTORA_RENDER_SUBJECT_CONCAT2(a, b) a##b
#define TASTORA_RENDER_SUBJECT_CONCAT(a, b) TASTORA_RENDER_SUBJECT_CONCAT2(a, b)
#define TASTORA_RENDER_SUBJECT(name, options, fn)                                  \
  static const bool TASTORA_RENDER_SUBJECT_CONCAT(kSubjectRegistered_, __LINE__) = \
      ::tastora::tool::RegisterRenderSubject({name, options, fn})
