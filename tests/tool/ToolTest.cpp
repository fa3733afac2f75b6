// The tastora tool as a user runs it from a shell: exit codes, help,
// standard input and output, --quiet and the hints for a wrong file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "support/TempDir.h"

namespace tastora::test {
namespace {

struct TRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs a shell command line in a fresh folder; $T stands for the tool and
// $SRC for the source tree.
TRun Shell(const std::string& line) {
  TTempDir dir;
  std::string script = "cd '" + dir.Path.string() + "' && T='" TASTORA_TOOL "' SRC='" TASTORA_SOURCE_DIR
                       "' bash -c '" + line + "' >out 2>err";
  int status = std::system(script.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir.File("out")), ReadFileBytes(dir.File("err"))};
}

struct TCase {
  const char* Name;
  const char* Line;
  int ExitCode;
  const char* Out;  // a regular expression the output must contain
  const char* Err;  // and the error output
};

class ToolTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ToolTest, ExitCodeAndOutput) {
  const TCase& c = GetParam();
  TRun run = Shell(c.Line);
  EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Line << "\nout: " << run.Out << "\nerr: " << run.Err;
  EXPECT_TRUE(std::regex_search(run.Out, std::regex(c.Out))) << c.Line << "\nout: " << run.Out;
  EXPECT_TRUE(std::regex_search(run.Err, std::regex(c.Err))) << c.Line << "\nerr: " << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolTest,
    ::testing::Values(
        TCase{"Version", "$T --version", 0, "^tastora 0\\.2\\.0\n$", "^$"},
        TCase{"NoCommand", "$T", 2, "^$", "A subcommand is required"},
        TCase{"UnknownCommand", "$T bogus", 2, "^$", "unknown command 'bogus'"},
        TCase{"UnknownCommandHint", "$T bogus", 2, "^$", "^tastora: unknown command 'bogus'\nRun 'tastora --help' for its commands\\.\n$"},
        TCase{"UnknownNestedCommand", "$T form bogus", 2, "^$",
              "^tastora form: unknown command 'bogus'\nRun 'tastora form --help' for its commands\\.\n$"},
        TCase{"LayoutOfAnotherCodePage", "env -u TASTORA_CODEPAGE $T type --layout ru a", 1, "^$",
              "\nru is shipped only for a code page that holds its characters, and CP1252 does not: run with "
              "TASTORA_CODEPAGE=UTF-8\n$"},
        TCase{"MissingNestedCommand", "$T form", 2, "^$", "tastora form: A subcommand is required"},
        TCase{"UnknownOption", "$T render --nonsense -o x.png", 2, "^$", "tastora render: .*--nonsense"},
        TCase{"Help", "$T help", 0, "Subcommands:[^]*render[^]*type[^]*dump[^]*compile[^]*form", "^$"},
        TCase{"HelpOfNested", "$T help form new", 0, "Usage: tastora form new", "^$"},
        TCase{"HelpOfUnknown", "$T help nothing", 2, "^$", "no command 'nothing'"},
        TCase{"RenderHelp", "$T render --help", 0, "Usage: tastora render[^]*key-properties", "^$"},
        TCase{"TypeHelp", "$T type --help", 0, "Usage: tastora type", "^$"},
        // Before any window: the theme is looked up first.
        TCase{"EditLayoutUnknownTheme", "DISPLAY= WAYLAND_DISPLAY= $T edit-layout --theme nonsense", 2, "^$",
              "unknown --theme 'nonsense' \\(known: classic, "},
        // Without a display the reason stands alone: no look for a Wayland compositor that cannot be
        // reached, whose library would complain of XDG_RUNTIME_DIR first.
        TCase{"DemoOnLostXDisplay", "env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999 $T demo", 1,
              "^$", "^tastora demo: no display to open a window on: the X display :9999 cannot be opened [^\n]*\n$"},
        TCase{"DemoWithoutDisplay", "env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u DISPLAY $T demo", 1,
              "^$", "^tastora demo: no display to open a window on: no X11 or Wayland display [^\n]*\n$"},
        TCase{"EditLayoutHelp", "$T edit-layout --help", 0, "--scale[^]*--theme[^]*--fixed-captions", "^$"},
        TCase{"DumpHelp", "$T dump --help", 0, "Usage: tastora dump", "^$"},
        TCase{"CompileHelp", "$T compile --help", 0, "Usage: tastora compile", "^$"},
        TCase{"FormHelp", "$T form --help", 0, "Usage: tastora form", "^$"},
        TCase{"FormConvertHelp", "$T form convert --help", 0, "Usage: tastora form convert", "^$"},
        TCase{"FormShowHelp", "$T form show --help", 0, "Usage: tastora form show", "^$"},
        // Both spellings of an option; the picture goes to standard output.
        TCase{"PngToStdout", "$T render --size=20x10 -o - | head -c 4 | od -An -c", 0, "211 +P +N +G", "^$"},
        TCase{"OptionWithEquals", "$T render --size 20x10 --output=x.png && test -s x.png", 0, "wrote x.png \\(20 x 10\\)", "^$"},
        TCase{"QuietAfter", "$T render --size 20x10 -o x.png --quiet", 0, "^$", "^$"},
        TCase{"QuietBefore", "$T --quiet render --size 20x10 -o x.png", 0, "^$", "^$"},
        TCase{"BadSize", "$T render --size 20 -o x.png", 2, "^$", "WIDTHxHEIGHT"},
        TCase{"UnknownSubject", "$T render -o x.png --what nothing", 2, "^$", "unknown subject 'nothing'"},
        TCase{"SubjectOptionWithEquals", "$T render -o x.png --state=shift --size 20x10", 0, "wrote", "^$"},
        TCase{"UnknownState", "$T render -o x.png --state upside", 2, "^$", "unknown --state 'upside'"},
        TCase{"StraySubjectOption", "$T render -o x.png --what editor --stray", 2, "^$", "unexpected argument '--stray'"},
        // Layouts through standard input and output, and back, byte for byte.
        TCase{"LayoutThroughPipes", "$T compile - - < $SRC/layouts/us-qwerty.txt | $T dump - | cmp - $SRC/layouts/us-qwerty.txt", 0,
              "^$", "^$"},
        TCase{"LayoutRoundTrip", "$T compile $SRC/layouts/us-qwerty.txt us.kly && $T dump us.kly -o us.txt && "
              "cmp us.txt $SRC/layouts/us-qwerty.txt",
              0, "wrote us.kly", "^$"},
        TCase{"MissingFile", "$T dump missing.kly", 1, "^$", "tastora dump: .*missing.kly"},
        // A layout's text where a compiled layout is wanted, and back.
        TCase{"TypeGivenText", "$T type --layout $SRC/layouts/us-qwerty.txt a", 1, "^$", "text form of a layout; compile it first"},
        TCase{"FormNewGivenText", "$T form new host.txt --layout $SRC/layouts/us-qwerty.txt", 1, "^$", "compile it first"},
        TCase{"DumpGivenText", "$T dump $SRC/layouts/us-qwerty.txt", 1, "^$", "text form of a layout, not a layout file"},
        TCase{"CompileGivenCompiled", "$T compile - x.kly < $SRC/layouts/us-qwerty.txt && $T compile x.kly y.kly", 1, "wrote",
              "a layout file already"},
        // Form files through standard output.
        TCase{"FormThroughPipes", "$T compile $SRC/layouts/us-qwerty.txt -q us.kly && $T form new - --layout us.kly | "
              "$T form convert - host.dfm && $T form show host.dfm",
              0, "Tastora1: TTastora", "^$"},
        TCase{"FormBadExtension", "$T form new host.bin --layout x.kly", 2, "^$", "should end in .dfm"},
        // --layout takes a file or, when there is no such file, a shipped layout's name.
        TCase{"TypeLayoutByName", "$T type --layout de-qwertz \"#ktShift\" g r ü ß e", 0, "^Grüße$", "^$"},
        // ?123 shows the symbols page, 123 the digits, ABC the letters again.
        TCase{"TypeOverPages", "$T type --layout us-qwerty h \"?123\" \"!\" 123 7 ABC i", 0, "^h!7i$", "^$"},
        // :-) shows the emoji page: emoji under UTF-8 (Backspace takes a whole one), faces of text elsewhere.
        TCase{"TypeEmoji", "TASTORA_CODEPAGE=UTF-8 $T type --layout us-qwerty h \"?123\" \":-)\" 👍 ❤️ Backspace 😀 ABC i",
              0, "^h👍😀i$", "^$"},
        TCase{"TypeFacesOfText", "$T type --layout us-qwerty h \"?123\" \":-)\" \"<3\" ABC i", 0, "^h<3i$", "^$"},
        // Holds, slides and chords on the keyboard's own clock: a held Backspace deletes one character
        // after 500 ms and one each 50 ms after that; a long press lifts on an alternate; a held Shift
        // applies to the taps of a second finger and goes off with its own.
        TCase{"TypeHoldsSlidesAndChords",
              "$T type h e l l o w o r l d \"#ktBackspace@749\" \"a@500>á\" \"#ktShift+a+b\" c", 0, "^helloáABc$",
              "^$"},
        TCase{"TypeChordEvents", "$T type --events \"#ktShift+a\" b", 0,
              "^OnShiftStateChange True\nOnKey klShift A\nOnShiftStateChange False\nOnKey klNormal b\ntext: Ab\n$", "^$"},
        TCase{"TypeFrenchAlternates", "$T type --layout fr-azerty \"e@400>è\" \"a@400>x\"", 1, "^$",
              "tap 'a@400>x': x is not among the alternates \\(à â æ á ã ä å\\)"},
        TCase{"TypeTooShortForAlternates", "$T type \"a@399>á\"", 1, "^$", "no alternates opened"},
        TCase{"RenderLayoutByName", "$T render -o de.png --layout de-qwertz --state altgr && test -s de.png", 0,
              "wrote de.png", "^$"},
        TCase{"FormNewLayoutByName", "$T form new host.txt --layout numeric-keypad && $T form show host.txt", 0,
              "Tastora1: TTastora", "^$"},
        TCase{"FileBeforeName", "$T compile -q $SRC/layouts/us-qwerty.txt numeric-keypad && $T type --layout numeric-keypad q",
              0, "^q$", "^$"},
        TCase{"Utf8OnlyLayoutByName", "TASTORA_CODEPAGE=UTF-8 $T type --layout ru п р и в е т", 0, "^привет$", "^$"},
        TCase{"Utf8OnlyLayoutUnderCp1252", "$T type --layout ru a", 1, "^$",
              "no layout file .ru., and no shipped layout \"ru\" in .*/share/tastora/layouts"},
        TCase{"NeitherFileNorName", "$T render -o x.png --layout nosuch", 1, "^$",
              "tastora render: no layout file .nosuch., and no shipped layout \"nosuch\" in "},
        TCase{"DemoNeitherFileNorName", "$T demo --layout nosuch", 1, "^$", "tastora demo: no layout file .nosuch."},
        TCase{"SwitchKeysHelp", "$T keyboard --help", 0, "--switch-keys[^]*PICK\\[,MOVE\\][^]*F1 to F12", "^$"},
        TCase{"SwitchKeyUnknown", "$T demo --scan row-column --switch-keys Return,F13 --check-display", 2, "^$",
              "^tastora demo: unknown switch key .F13. in --switch-keys \\(known: Space, Return"},
        TCase{"SwitchKeysOneForTwoSwitches", "$T edit-layout --scan step --switch-keys F5", 2, "^$",
              "--scan step takes two switch keys"},
        TCase{"SwitchKeysTheSameTwice", "$T keyboard --scan step --switch-keys space,Space", 2, "^$",
              "--switch-keys names space twice"},
        // dump and check take a shipped layout's name too.
        TCase{"Layouts", "$T layouts", 0, "\nGerman +German +de +yes +[^\n]*/de\\.kly\n[^]*\nRussian +Russian +ru +no ", "^$"},
        TCase{"DumpLayoutByName", "$T dump de-qwertz | head -n 1", 0, "^  Keys.Items = \\(\n$", "^$"},
        TCase{"CheckLayoutByName", "TASTORA_CODEPAGE=UTF-8 $T check ru", 0, "^$", "^$"},
        // A name close to a shipped one is pointed to it; a path is never a name.
        TCase{"LayoutNameSuggested", "$T type --layout de_qwertz a", 1, "^$",
              "no layout file .de_qwertz., and no shipped layout \"de_qwertz\" in .*\ndid you mean de-qwertz\\? "
              "\x27tastora layouts\x27 lists the shipped layouts"},
        TCase{"LayoutPathIsNoName", "$T type --layout ../layouts/de-qwertz a", 1, "^$",
              "no layout file ..\\./layouts/de-qwertz., and \"\\.\\./layouts/de-qwertz\" is no shipped layout.s name"},
        TCase{"LayoutPathThatExists", "mkdir d && $T compile -q $SRC/layouts/us-qwerty.txt d/us.kly && $T type --layout d/us.kly q",
              0, "^q$", "^$"},
        // Files that are no layout say what they are.
        TCase{"DumpPng", "$T render -q -o k.png && $T dump k.png", 1, "^$",
              "k.png: not a layout file: it starts with the PNG signature"},
        TCase{"CheckPng", "$T render -q -o k.png && $T check k.png", 1, "^$",
              "k.png: not a layout file: it starts with the PNG signature"},
        TCase{"DumpBinary", "printf \"\\x00\\x02junk\" > x.kly && $T dump x.kly", 1, "^$",
              "x.kly: not a layout file: it starts with the bytes 00 02 6a 75 6e 6b"},
        TCase{"DumpText", "$T dump $SRC/layouts/us-qwerty.txt", 1, "^$", "text form of a layout, not a layout file"},
        // The typed text ends its line on a terminal, unless -n; a pipe gets it as typed.
        TCase{"TypeNewlineOnTerminal", "script -qec \"$T type h i\" /dev/null | od -c | head -n 1", 0,
              "h   i  \\\\r  \\\\n", "^$"},
        TCase{"TypeNoNewlineOnTerminal", "script -qec \"$T type -n h i\" /dev/null | od -c | head -n 1", 0,
              "^0000000   h   i\n", "^$"},
        TCase{"TypeNoNewlineInPipe", "$T type h i | od -c | head -n 1", 0, "^0000000   h   i\n", "^$"},
        TCase{"HelpNamesShippedLayouts", "$T dump --help && $T check --help", 0,
              "shipped layout.s name(.|\n)*shipped(.|\n)*layout.s name", "^$"},
        TCase{"CheckNeitherFileNorName", "$T check nosuch", 1, "^$", "^tastora check: no layout file .nosuch., and no shipped"}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tastora::test
