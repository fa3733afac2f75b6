/*
 * Sorts file content into a layout's stream form, its JSON form, its text form or none of these,
 * and words the refusal. NotALayout does the sorting on bytes alone and answers with an empty
 * string for anything it accepts. RefuseLayoutText loads the file, raises that answer if there is
 * one, and then raises a hint to compile for the JSON and text forms. Only the stream form, or a
 * file that does not exist, gets past it without an exception.
 */
#include "apps/tastora/LayoutHints.h"

#include <cstdio>
#include <string_view>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/layouts/LayoutForms.h"

namespace tastora::tool {

namespace {

// Bytes is matched against the very start of the content. Name follows "it starts with" in the
// message, so it carries its own article.
struct TSignature {
  std::string_view Bytes;
  const char* Name;
};

// Files people give by mistake: the pictures the tool draws, archives, programs.
constexpr TSignature kSignatures[] = {
    {"\x89PNG\r\n\x1a\n", "the PNG signature"}, {"\xff\xd8\xff", "the JPEG signature"},
    {"GIF8", "the GIF signature"},              {"%PDF", "the PDF signature"},
    {"PK\x03\x04", "the ZIP signature"},        {{"\x1f\x8b", 2}, "the gzip signature"},
    {"\x7f" "ELF", "the ELF signature"},
};

// A layout's text form begins with its property, a bare list or a comment.
bool LooksLikeLayoutText(std::string_view content) {
  // Leading blanks and line ends are skipped, so an indented "(" still counts; content of blanks
  // alone does not.
  size_t start = content.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  std::string_view rest = content.substr(start);
  return rest.starts_with("Keys.Items") || rest.starts_with("(") || rest.starts_with("//") || rest.starts_with("#");
}

// Gives at most eight bytes as two-digit hex, so "Hi!" becomes "48 69 21".
std::string FirstBytes(std::string_view content) {
  std::string hex;
  for (size_t i = 0; i < content.size() && i < 8; ++i) {
    char byte[4];
    // Without the cast a byte such as ff could be negative as a char and print as ffffffff, which
    // the four-byte buffer would cut short.
    std::snprintf(byte, sizeof(byte), "%s%02x", i == 0 ? "" : " ", static_cast<unsigned char>(content[i]));
    hex += byte;
  }
  return hex;
}

}  // namespace

std::string NotALayout(const std::string& content) {
  TLayoutForm form = LayoutFormOf(content);
  if (form == lfStream || form == lfJson || LooksLikeLayoutText(content)) return {};
  const char* what = nullptr;
  for (const TSignature& signature : kSignatures)
    if (std::string_view(content).starts_with(signature.Bytes)) what = signature.Name;
  std::string start = what ? what : content.empty() ? "" : "the bytes " + FirstBytes(content);
  return content.empty() ? "not a layout file: it is empty"
                         : "not a layout file: it starts with " + start +
                               " (a layout file starts with the byte 01, a layout's text with Keys.Items, its JSON with {)";
}

void RefuseLayoutText(const std::string& fileName) {
  if (!FileExists(fileName)) return;
  std::string content = LoadBytes(fileName);
  // This has to come before the form is looked at, since the last exception calls whatever is not
  // JSON a text form.
  if (std::string why = NotALayout(content); !why.empty()) throw Exception(fileName + ": " + why);
  TLayoutForm form = LayoutFormOf(content);
  if (form == lfStream) return;
  throw Exception(fileName + " is the " + (form == lfJson ? "JSON" : "text") +
                  " form of a layout; compile it first: tastora compile " + fileName + " LAYOUT.kly");
}

}  // namespace tastora::tool
