// tastora render: draws a keyboard (or another subject) into a PNG file.

#include "apps/tastora/Command.h"
#include "apps/tastora/KeyboardSetup.h"
#include "apps/tastora/RenderSubjects.h"
#include "tastora/platform/controls/ControlMetrics.h"

namespace tastora::tool {

namespace {

// One row of the subject table, which feeds the help text, the lookup and the error message alike.
// A new subject needs only a row there and its drawing function.
struct TRenderSubject {
  const char* Name;
  const char* Options;  // its own options, for the help; may be empty
  TImage (*Render)(const TRenderRequest& request);
};

// Every subject, the default first.
constexpr TRenderSubject kSubjects[] = {
    {"keyboard", "--state normal|shift|caps|altgr --press CAPTION", RenderKeyboardSubject},
    {"editor", "", RenderEditorSubject},
    {"key-properties", "--key enter|letter", RenderKeyPropertiesSubject},
    {"message", "--type confirm|warning|error|information|long|all", RenderMessageSubject},
    {"open-dialog", "--dir DIR", RenderOpenDialogSubject},
    {"font-dialog", "--font FAMILY", RenderFontDialogSubject},
    {"layout-dialog", "", RenderLayoutDialogSubject},
};

std::string SubjectHelp() {
  std::string help = "SUBJECT and its own options:";
  // A subject without options gets no trailing blank after its name.
  for (const auto& s : kSubjects) help += std::string("\n  ") + s.Name + (*s.Options ? " " : "") + s.Options;
  return help;
}

// The reference points into the static table and stays valid. An unknown name raises a usage error
// that lists the names in table order.
const TRenderSubject& FindSubject(const std::string& name) {
  for (const auto& s : kSubjects)
    if (s.Name == name) return s;
  std::string names;
  for (const auto& s : kSubjects) names += (names.empty() ? "" : ", ") + std::string(s.Name);
  throw EUsageError("unknown subject '" + name + "' for --what (known: " + names + ")");
}

struct TRenderArgs {
  std::string Output;
  std::string Size;
  std::string What = kSubjects[0].Name;
  bool Touch = false;
  TRenderRequest Request;
};

// Completes a copy of the parsed request, lets the subject draw it, and writes the PNG only when
// no argument is left over.
void RunRender(CLI::App& command, const TRenderArgs& given) {
  TRenderRequest request = given.Request;
  request.LayoutFile = LayoutFileOrShipped(request.LayoutFile);
  if (!given.Size.empty()) {
    ParseSize(given.Size, request.Width, request.Height);
    // Tells a size given as 1280x400 from the default of the same numbers, which a subject may
    // replace with its own.
    request.SizeGiven = true;
  }
  const TRenderSubject& subject = FindSubject(given.What);
  TArgs options = command.remaining();
  // The request borrows this local list. Subjects remove the options they know from it while
  // drawing, so it must live until the check below.
  request.Options = &options;
  // Touch mode for the drawing, as the tool's windows have it.
  struct TTouchMode {
    // The member initialiser reads the old setting before the constructor's body changes it. The
    // destructor puts it back even when drawing raises.
    bool Was = ControlMetrics().Touch;
    explicit TTouchMode(bool on) { ControlMetrics().Touch = on; }
    ~TTouchMode() { ControlMetrics().Touch = Was; }
  } touch(given.Touch);
  TImage image = subject.Render(request);
  // This can be checked only after drawing, when the subject has taken its options, and comes
  // before the write so that a mistyped option leaves the output file untouched.
  if (!options.empty())
    throw EUsageError("unexpected argument '" + options.front() + "' for --what " + subject.Name);
  WriteOutput(given.Output, image.ToPng());
  Note("wrote " + given.Output + " (" + std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
       ")");
}

}  // namespace

void AddRenderCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand("render", "Draw a keyboard (or another subject) into a PNG file");
  // The options write into this object during parsing, after this function has returned. The
  // callback's copy of the shared pointer keeps it alive until then.
  auto args = std::make_shared<TRenderArgs>();
  command->add_option("-o,--output", args->Output, "The PNG file to write (- for standard output)")->required();
  command->add_option("--size", args->Size, "The picture's size, WIDTHxHEIGHT (default 1280x400)");
  command->add_option("--layout", args->Request.LayoutFile, "A compiled layout file or a shipped layout's name (default: the built-in one)");
  command->add_option("--what", args->What, "What to draw (default keyboard)");
  command->add_flag("--touch", args->Touch,
                    "Draw the controls at the sizes a finger presses (at least 48 pixels), as the tool's windows do");
  AddLookOptions(*command, args->Request.Look, "classic");
  // Without this the parser would reject subject options such as --state or --type, which it does
  // not know, before RunRender could pass them on.
  command->allow_extras();
  command->footer(SubjectHelp());
  command->callback([command, args] { RunRender(*command, *args); });
}

}  // namespace tastora::tool
