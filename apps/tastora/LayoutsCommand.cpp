// tastora layouts: the shipped layouts by the names people read, with
// their language, their short name, whether the active code page holds
// them, and their file.

#include <cstdio>
#include <string>

#include "apps/tastora/Command.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/layouts/LayoutNames.h"

namespace tastora::tool {

namespace {

// Characters, for columns of UTF-8 text.
size_t Width(const std::string& utf8) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter such
  // as é adds one.
  size_t n = 0;
  for (char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Text that fills or exceeds the width still gets one blank, which keeps it apart from the next
// column.
std::string Pad(const std::string& text, size_t width) {
  size_t w = Width(text);
  return text + std::string(w < width ? width - w : 1, ' ');
}

// Goes over the layouts twice: first to find the widest entry of each column, then to print the
// rows with those widths.
void RunLayouts() {
  std::vector<TShippedLayout> layouts = ListShippedLayouts();
  // The starting widths are the lengths of the headings NAME, LANGUAGE and LAYOUT, so a column is
  // not narrower than its heading even when the list is empty.
  size_t name = 4, language = 8, id = 6;
  for (const auto& l : layouts) {
    name = std::max(name, Width(l.Description.Name));
    language = std::max(language, Width(l.Description.Language));
    id = std::max(id, Width(l.Description.Id));
  }
  const std::string codePage = AnsiCodePage();
  // The fourth column is headed by the code page's name and holds yes or no, hence the minimum of
  // 3. Windows-1252 has 12 characters and makes it 14 wide with the gap. The rows below must
  // repeat the same width.
  std::string header = Pad("NAME", name + 2) + Pad("LANGUAGE", language + 2) + Pad("LAYOUT", id + 2) +
                       Pad(codePage, std::max<size_t>(Width(codePage), 3) + 2) + "FILE";
  std::printf("%s\n", header.c_str());
  for (const auto& l : layouts) {
    std::string line = Pad(l.Description.Name, name + 2) + Pad(l.Description.Language, language + 2) +
                       Pad(l.Description.Id, id + 2) +
                       Pad(l.Fits ? "yes" : "no", std::max<size_t>(Width(codePage), 3) + 2) + l.File;
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

void AddLayoutsCommand(CLI::App& tool) {
  auto* command = tool.add_subcommand(
      "layouts", "List the shipped layouts: name, language, short name, whether the code page holds it, file");
  command->footer("The code page is Windows-1252 unless TASTORA_CODEPAGE names another (TASTORA_CODEPAGE=UTF-8 "
                  "holds every layout).");
  command->callback([] { RunLayouts(); });
}

}  // namespace tastora::tool
