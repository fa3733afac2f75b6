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
  /// A dialog owned by owner, as TComponent's constructor makes it.
  using TComponent::TComponent;
  /// Asks the user; true when they confirmed the dialog.
  virtual bool Execute() = 0;
  ///@{
  /// A help topic number, kept for form files (0 by default).
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int value) { FHelpContext = value; }
  ///@}

  TNotifyEvent OnShow;   ///< the dialog is about to ask
  TNotifyEvent OnClose;  ///< the dialog has asked

 protected:
  void DoShow();
  void DoClose();

 private:
  int FHelpContext = 0;
};

/// The font dialog's options.
enum TFontDialogOption : uint8_t {
  fdAnsiOnly,  ///< kept for form files; no effect
  fdTrueTypeOnly,  ///< kept for form files; no effect
  fdEffects,  ///< shows the effects (strike-out, underline)
  fdFixedPitchOnly,  ///< kept for form files; no effect
  fdForceFontExist,  ///< only a listed font name is taken
  fdNoFaceSel,  ///< kept for form files; no effect
  fdNoOEMFonts,  ///< kept for form files; no effect
  fdNoSimulations,  ///< kept for form files; no effect
  fdNoSizeSel,  ///< kept for form files; no effect
  fdNoStyleSel,  ///< kept for form files; no effect
  fdNoVectorFonts,  ///< kept for form files; no effect
  fdShowHelp,  ///< kept for form files; no effect
  fdWysiwyg,  ///< kept for form files; no effect
  fdLimitSize,  ///< sizes stay within MinFontSize and MaxFontSize
  fdScalableOnly,  ///< kept for form files; no effect
  fdApplyButton  ///< kept for form files; no effect
};
/// A set of TFontDialogOption.
using TFontDialogOptions = TSet<TFontDialogOption>;

/// Lets the user choose a font, starting from Font.
class TFontDialog : public TCommonDialog {
  TASTORA_CLASS(TFontDialog, TCommonDialog)
 public:
  /// Options [fdEffects], no size limits.
  explicit TFontDialog(TComponent* owner);

  ///@{
  /// The font that the dialog starts from and, after Execute returned true,
  /// the font that the user chose.
  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  void SetFont(const TFont& value) { FFont->Assign(value); }
  ///@}
  ///@{
  /// What the dialog offers ([fdEffects] by default).
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions value) { FOptions = value; }
  ///@}
  ///@{
  /// The smallest and largest size offered, in points; 0 is no limit. They
  /// bind only with fdLimitSize.
  int MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(int value) { FMinFontSize = value; }
  int MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(int value) { FMaxFontSize = value; }
  ///@}

  /// The user works on a copy of Font; Cancel leaves Font as it was.
  bool Execute() override;

 private:
  std::unique_ptr<TFont> FFont;
  TFontDialogOptions FOptions{fdEffects};
  int FMinFontSize = 0;
  int FMaxFontSize = 0;
};

/// The file dialogs' options.
enum TOpenOption : uint8_t {
  ofReadOnly,  ///< kept for form files; no effect
  ofOverwritePrompt,  ///< a save dialog asks before it replaces a file (SReplaceFile)
  ofHideReadOnly,  ///< kept for form files; no effect
  ofNoChangeDir,  ///< kept for form files; no effect
  ofShowHelp,  ///< kept for form files; no effect
  ofNoValidate,  ///< kept for form files; no effect
  ofAllowMultiSelect,  ///< kept for form files; no effect
  ofExtensionDifferent,  ///< kept for form files; no effect
  ofPathMustExist,  ///< the name's folder must exist (SPathNotFound)
  ofFileMustExist,  ///< an open dialog takes only a file that exists (SFileNotFound)
  ofCreatePrompt,  ///< kept for form files; no effect
  ofShareAware,  ///< kept for form files; no effect
  ofNoReadOnlyReturn,  ///< kept for form files; no effect
  ofNoTestFileCreate,  ///< kept for form files; no effect
  ofNoNetworkButton,  ///< kept for form files; no effect
  ofNoLongNames,  ///< kept for form files; no effect
  ofOldStyleDialog,  ///< kept for form files; no effect
  ofNoDereferenceLinks,  ///< kept for form files; no effect
  ofEnableIncludeNotify,  ///< kept for form files; no effect
  ofEnableSizing,  ///< kept for form files; no effect
  ofDontAddToRecent,  ///< kept for form files; no effect
  ofForceShowHidden  ///< hidden files and folders are listed too
};
/// A set of TOpenOption.
using TOpenOptions = TSet<TOpenOption>;

// Texts of the file dialogs' own checks.
namespace dialogstrings {
/// ofFileMustExist's message (%s: the name).
inline constexpr const char* SFileNotFound = "%s\nFile not found.\nPlease verify the correct file name was given.";
/// ofPathMustExist's message (%s: the name).
inline constexpr const char* SPathNotFound = "%s\nPath does not exist.\nCheck the path and try again.";
/// ofOverwritePrompt's question (%s: the name).
inline constexpr const char* SReplaceFile = "%s already exists.\nDo you want to replace it?";
/// A name that is no regular file (%s: the name, then the reason).
inline constexpr const char* SCannotUseFile = "%s\nThis file cannot be used: %s.";
/// A folder that cannot be listed (%s: the folder, then the reason).
inline constexpr const char* SCannotOpenFolder = "%s\nThis folder cannot be opened: %s.";
}  // namespace dialogstrings

/// Lets the user choose a file to open, by the filter and the checks of its
/// options; the name chosen is FileName.
class TOpenDialog : public TCommonDialog {
  TASTORA_CLASS(TOpenDialog, TCommonDialog)
 public:
  /// Options [ofHideReadOnly, ofEnableSizing]; owner frees it.
  explicit TOpenDialog(TComponent* owner);

  ///@{
  /// The extension given to a name typed without one ("kly", no dot; ""
  /// for none).
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
  ///@}
  ///@{
  /// The file types offered: "Description|pattern|Description|pattern",
  /// a pattern being one or more globs separated by ';' ("*.kly;*.json").
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& value) { FFilter = value; }
  ///@}
  ///@{
  /// Which of the filter's types is chosen, from 1.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int value) { FFilterIndex = value; }
  ///@}
  ///@{
  /// The folder the chooser opens in; "" (or one that is no folder) for
  /// the folder of FileName, else the current one.
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& value) { FInitialDir = value; }
  ///@}
  ///@{
  /// The checks of a chosen name, and what is listed.
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions value) { FOptions = value; }
  ///@}
  ///@{
  /// The chooser's title; "" for "Open" (or "Save As").
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }
  ///@}
  ///@{
  /// The name offered at the start and, after Execute returned true, the
  /// name chosen (with DefaultExt).
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value) { FFileName = value; }
  ///@}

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
