// tastora render: draws a keyboard (or another subject) into a PNG file.

#include <cstdio>

#include "apps/tastora/Command.h"
#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/core/Exceptions.h"

namespace tastora::tool {

namespace {

constexpr const char* kDefaultSubject = "keyboard";

std::vector<TRenderSubject>& Registry() {
  static std::vector<TRenderSubject> subjects;
  return subjects;
}

std::string SubjectNames() {
  std::string names;
  for (const auto& s : RenderSubjects()) names += (names.empty() ? "" : ", ") + s.Name;
  return names;
}

const TRenderSubject& FindSubject(const std::string& name) {
  for (const auto& s : RenderSubjects())
    if (s.Name == name) return s;
  throw Exception("unknown subject '" + name + "' for --what (known: " + SubjectNames() + ")");
}

int RunRender(const TArgs& arguments) {
  TArgs args = arguments;
  std::string output, size, what = kDefaultSubject;
  TRenderRequest request;
  if (!TakeOption(args, "-o", output) && !TakeOption(args, "--output", output))
    throw Exception("render needs -o OUT.png, the file to write");
  if (output.empty()) throw Exception("the output file name given with -o is empty");
  if (TakeOption(args, "--size", size)) {
    ParseSize(size, request.Width, request.Height);
    request.SizeGiven = true;
  }
  TakeOption(args, "--layout", request.LayoutFile);
  TakeOption(args, "--what", what);
  const TRenderSubject& subject = FindSubject(what);
  request.Options = &args;
  TImage image = subject.Render(request);
  if (!args.empty()) throw Exception("unexpected argument '" + args.front() + "' for --what " + subject.Name);
  image.SaveToPng(output);
  std::printf("wrote %s (%d x %d)\n", output.c_str(), image.Width(), image.Height());
  return 0;
}

}  // namespace

bool RegisterRenderSubject(TRenderSubject subject) {
  Registry().push_back(std::move(subject));
  return true;
}

const std::vector<TRenderSubject>& RenderSubjects() { return Registry(); }

TASTORA_COMMAND("render",
                "-o OUT.png [--size WxH] [--layout FILE] [--what SUBJECT] [subject options]: draws a picture; "
                "SUBJECT keyboard (the default; --state normal|shift|caps|altgr) or another registered one",
                RunRender);

}  // namespace tastora::tool
