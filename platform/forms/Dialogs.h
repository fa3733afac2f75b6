#pragma once
// The common dialogs (font, open, save) and the message box. Each asks the
// user interface (platform/forms/UserInterface.h) for its answer.

#include <memory>
#include <string>

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

/// The base of the common dialogs: Execute asks the user and says whether
/// they confirmed; OnShow and OnClose come around the question.
class TCommonDialog : public TComponent {
  TASTORA_CLASS(TCommonDialog, TComponent)
 public:
  using TComponent::TComponent;
  // True when the user confirmed the dialog.
  virtual bool Execute() = 0;
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int value) { FHelpContext = value; }

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

 protected:
  void DoShow();
  void DoClose();

 private:
  int FHelpContext = 0;
};

enum TFontDialogOption : uint8_t {
  fdAnsiOnly,
  fdTrueTypeOnly,
  fdEffects,
  fdFixedPitchOnly,
  fdForceFontExist,
  fdNoFaceSel,
  fdNoOEMFonts,
  fdNoSimulations,
  fdNoSizeSel,
  fdNoStyleSel,
  fdNoVectorFonts,
  fdShowHelp,
  fdWysiwyg,
  fdLimitSize,
  fdScalableOnly,
  fdApplyButton
};
using TFontDialogOptions = TSet<TFontDialogOption>;

/// Lets the user choose a font, starting from Font.
class TFontDialog : public TCommonDialog {
  TASTORA_CLASS(TFontDialog, TCommonDialog)
 public:
  /// Options [fdEffects], no size limits.
  explicit TFontDialog(TComponent* owner);

  /// The font that the dialog starts from and, after Execute returned true,
  /// the font that the user chose.
  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  void SetFont(const TFont& value) { FFont->Assign(value); }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions value) { FOptions = value; }
  // Sizes in points; 0 is no limit. They bind only with fdLimitSize.
  int MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(int value) { FMinFontSize = value; }
  int MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(int value) { FMaxFontSize = value; }

  /// The user works on a copy of Font; Cancel leaves Font as it was.
  bool Execute() override;

 private:
  std::unique_ptr<TFont> FFont;
  TFontDialogOptions FOptions{fdEffects};
  int FMinFontSize = 0;
  int FMaxFontSize = 0;
};

enum TOpenOption : uint8_t {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption>;

// Texts of the file dialogs' own checks.
namespace dialogstrings {
inline constexpr const char* SFileNotFound = "%s\nFile not found.\nPlease verify the correct file name was given.";
inline constexpr const char* SPathNotFound = "%s\nPath does not exist.\nCheck the path and try again.";
inline constexpr const char* SReplaceFile = "%s already exists.\nDo you want to replace it?";
inline constexpr const char* SCannotUseFile = "%s\nThis file cannot be used: %s.";
inline constexpr const char* SCannotOpenFolder = "%s\nThis folder cannot be opened: %s.";
}  // namespace dialogstrings

/// Lets the user choose a file to open, by the filter and the checks of its
/// options; the name chosen is FileName.
class TOpenDialog : public TCommonDialog {
  TASTORA_CLASS(TOpenDialog, TCommonDialog)
 public:
  // Options [ofHideReadOnly, ofEnableSizing].
  explicit TOpenDialog(TComponent* owner);

  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
  // "Description|pattern|Description|pattern".
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& value) { FFilter = value; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int value) { FFilterIndex = value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& value) { FInitialDir = value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions value) { FOptions = value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value) { FFileName = value; }

  /// Whether this is a save dialog: the overwrite check instead of the
  /// must-exist check.
  virtual bool Saving() const { return false; }

  /// Asks the user for a file name until one passes the checks of Options
  /// (each failed check is told in a message box), or the user cancels.
  bool Execute() override;
  /// The checks of Execute, for a chooser that runs them before it closes,
  /// so that it stays open when one fails: name gets DefaultExt, and the
  /// result tells whether it passed (each failed check is told in a
  /// message box). Execute then takes that name without asking again.
  bool CheckFileName(std::string& name);

 private:
  // The name with DefaultExt added when it has no extension of its own.
  std::string WithDefaultExt(const std::string& name) const;
  bool Acceptable(const std::string& name) const;

  std::string FDefaultExt;
  std::string FFilter;
  int FFilterIndex = 1;
  std::string FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  std::string FTitle;
  std::string FFileName;
  /// The name that passed CheckFileName during this Execute.
  std::string FCheckedName;
};

/// Lets the user choose a file to save to: the same as the open dialog, with
/// the overwrite check in place of the must-exist check.
class TSaveDialog : public TOpenDialog {
  TASTORA_CLASS(TSaveDialog, TOpenDialog)
 public:
  using TOpenDialog::TOpenDialog;
  bool Saving() const override { return true; }
};

/// Shows a message box and returns the modal result of the user's answer.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

/// The modal result that a message box button gives.
int ModalResultOf(TMsgDlgBtn button);

}  // namespace tastora

TASTORA_API_END
