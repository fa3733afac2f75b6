#include "tastora/platform/forms/MessageForm.h"

#include <algorithm>
#include <cerrno>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/DialogIcon.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/PlatformResources.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/graphics/TextExtent.h"
#include "tastora/platform/streaming/FormStream.h"

namespace tastora {

namespace {
// Pixels: around the contents, between icon and text, between the text
// and the buttons, between two buttons.
constexpr int kMargin = 12;
constexpr int kIconGap = 12;
constexpr int kButtonGap = 6;
constexpr int kButtonsTop = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

constexpr TMsgDlgBtn kButtonOrder[] = {mbYes,   mbNo,  mbOK,    mbCancel, mbAbort,   mbRetry,
                                       mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

TDialogIconKind IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return diWarning;
    case mtError: return diError;
    case mtInformation: return diInformation;
    case mtConfirmation: return diQuestion;
    case mtCustom: break;
  }
  return diNone;
}

// Splits at line breaks (LF, CR LF or CR).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}
// The widest that a line of text may be: half the screen, as message boxes
// go, but never narrower than a short sentence.
int MaxTextWidth() { return std::max(300, ScreenSize().x / 2); }

// Breaks a line that is wider than width after a space or a path's '/', or
// where no such place is, inside the word.
std::vector<std::string> Wrapped(const std::string& line, const TFont& font, int width) {
  std::vector<std::string> out;
  std::string rest = line;
  while (TextExtent(font, rest).Width > width && rest.size() > 1) {
    // The longest head that fits, at least one character.
    size_t fits = 1;
    while (fits < rest.size() && TextExtent(font, rest.substr(0, fits + 1)).Width <= width) ++fits;
    size_t cut = rest.find_last_of(" /", fits - 1);
    size_t take = cut != std::string::npos && cut > 0 ? cut + 1 : fits;
    std::string head = rest.substr(0, take);
    if (!head.empty() && head.back() == ' ') head.pop_back();
    out.push_back(head);
    rest = rest.substr(take);
  }
  out.push_back(rest);
  return out;
}
}  // namespace

std::string MessageCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
  }
  return program_invocation_short_name != nullptr ? program_invocation_short_name : "";
}

const char* MessageButtonCaption(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return "&Yes";
    case mbNo: return "&No";
    case mbOK: return "OK";
    case mbCancel: return "Cancel";
    case mbAbort: return "&Abort";
    case mbRetry: return "&Retry";
    case mbIgnore: return "&Ignore";
    case mbAll: return "&All";
    case mbNoToAll: return "N&o to All";
    case mbYesToAll: return "Yes to &All";
    case mbHelp: return "&Help";
  }
  return "";
}

const char* MessageButtonName(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return "Yes";
    case mbNo: return "No";
    case mbOK: return "OK";
    case mbCancel: return "Cancel";
    case mbAbort: return "Abort";
    case mbRetry: return "Retry";
    case mbIgnore: return "Ignore";
    case mbAll: return "All";
    case mbNoToAll: return "NoToAll";
    case mbYesToAll: return "YesToAll";
    case mbHelp: return "Help";
  }
  return "";
}

TMessageForm::TMessageForm(TComponent* owner, const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
    : TForm(owner) {
  ReadFormDescription(*this, std::string(PlatformResource("MessageForm.form")));
  Icon = As<TDialogIcon>(FindComponent("Icon"));
  if (Icon == nullptr) throw EComponentError("The message box form description lacks its icon");
  DoCreate();
  SetCaption(MessageCaption(type));
  Icon->SetKind(IconOf(type));
  Icon->SetVisible(Icon->Kind() != diNone);
  BuildText(text);
  BuildButtons(buttons);
  Arrange();
}

void TMessageForm::BuildText(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : LinesOf(text))
    for (std::string& part : Wrapped(line, Font(), MaxTextWidth())) lines.push_back(std::move(part));
  for (const std::string& line : lines) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    // The text is the message as it stands: '&' is no accelerator here.
    label->SetShowAccelChar(false);
    label->SetCaption(line);
    Lines.push_back(label);
  }
}

void TMessageForm::BuildButtons(TMsgDlgButtons buttons) {
  // Which buttons Enter and Escape press, as a person expects of a
  // message box that has no Cancel (Yes and No: Escape is No).
  TMsgDlgBtn defaultButton = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
  TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
  int tabOrder = 0;
  TButton* focused = nullptr;
  for (TMsgDlgBtn kind : kButtonOrder) {
    if (!buttons.Contains(kind)) continue;
    auto* button = new TButton(this);
    button->SetName(MessageButtonName(kind));
    button->SetParent(this);
    button->SetCaption(MessageButtonCaption(kind));
    button->SetModalResult(ModalResultOf(kind));
    button->SetDefault(kind == defaultButton);
    button->SetCancel(kind == cancelButton);
    button->SetTabOrder(tabOrder++);
    Buttons.push_back(button);
    if (kind == defaultButton) focused = button;
  }
  // The focus starts on the default button, or on the first.
  if (focused == nullptr && !Buttons.empty()) focused = Buttons.front();
  if (focused != nullptr) SetActiveControl(focused);
}

void TMessageForm::Arrange() {
  int textLeft = Icon->Visible() ? Icon->Left() + Icon->Width() + kIconGap : kMargin;
  int lineHeight = TextExtent(Font(), "Wg").Height;
  int textWidth = 0;
  for (size_t i = 0; i < Lines.size(); ++i) {
    TLabel* label = Lines[i];
    label->SetLeft(textLeft);
    label->SetTop(kMargin + static_cast<int>(i) * lineHeight);
    textWidth = std::max(textWidth, label->Width());
  }
  int textBottom = kMargin + static_cast<int>(Lines.size()) * lineHeight;
  // A text shorter than the icon stands level with the icon's middle.
  if (Icon->Visible() && textBottom < Icon->Top() + Icon->Height()) {
    int shift = (Icon->Top() + Icon->Height() - textBottom) / 2;
    for (TLabel* label : Lines) label->SetTop(label->Top() + shift);
    textBottom = Icon->Top() + Icon->Height();
  }
  int buttonWidth = kButtonWidth;
  for (TButton* button : Buttons)
    buttonWidth = std::max(buttonWidth, TextExtent(Font(), StripAccelChars(button->Caption())).Width + 16);
  int count = static_cast<int>(Buttons.size());
  int rowWidth = count * buttonWidth + std::max(0, count - 1) * kButtonGap;
  int clientWidth = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
  int buttonsTop = textBottom + kButtonsTop;
  int x = (clientWidth - rowWidth) / 2;
  for (TButton* button : Buttons) {
    button->SetBounds(x, buttonsTop, buttonWidth, kButtonHeight);
    x += buttonWidth + kButtonGap;
  }
  SetClientWidth(clientWidth);
  SetClientHeight(buttonsTop + (count > 0 ? kButtonHeight : 0) + kMargin);
}

}  // namespace tastora
