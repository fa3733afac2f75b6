#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/Form.h"

TASTORA_API_BEGIN

namespace tastora {

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TOpenDialog;

/// One entry of a dialog's Filter: "Keyboard Layout (*.kly)|*.kly" is the
/// description and the patterns, which ';' separates.
struct TFileFilter {
  std::string Description;
  std::vector<std::string> Patterns;
};
/// The entries of a Filter; a description without its pattern gets "*".
std::vector<TFileFilter> ParseFileFilter(const std::string& filter);
/// Whether a file name matches one of the patterns ('*' and '?' as
/// wildcards, letters in either case).
bool MatchesFileFilter(const std::string& fileName, const TFileFilter& filter);

/// The form in which a person chooses a file for an open or save dialog: the
/// current folder, its subfolders (".." goes up; a double click or Enter opens
/// one), its files that match the filter chosen in the "Files of type" box,
/// and a file-name edit. A file clicked in the list goes into the edit; OK (or
/// Enter) takes the edit's name, opens it when it names a folder, lists the
/// files that match it when it is a pattern ("*.txt"), and otherwise runs the
/// dialog's checks and closes only when they pass.
class TFileChooserForm : public TForm {
  TASTORA_CLASS(TFileChooserForm, TForm)
 public:
  /// Starts in the dialog's InitialDir, or where that is no folder, in the
  /// folder of its FileName, or else in the current folder; its FileName's
  /// name stands in the edit.
  TFileChooserForm(TComponent* owner, TOpenDialog& dialog);

  /// The folder shown, absolute.
  const std::string& Folder() const { return FFolder; }
  /// Shows another folder; false (nothing changes) when it cannot be read.
  bool OpenFolder(const std::string& folder);
  /// The same, and when it cannot be read, tells the user which and why.
  bool OpenFolderOrSay(const std::string& folder);
  /// Lists the files again with the filter chosen in the box.
  void ApplyFilter();
  /// The full name chosen, once the form ended with mrOk.
  const std::string& ChosenFileName() const { return FChosen; }

  // Handlers that the form description binds by name.
  void FileListBoxClick(TObject* Sender);
  void FileListBoxDblClick(TObject* Sender);
  void FolderListBoxDblClick(TObject* Sender);
  void FilterComboBoxChange(TObject* Sender);
  void OKBtnClick(TObject* Sender);

  // The components of the form description, found by name.
  TLabel* FolderLabel = nullptr;
  TEdit* FileNameEdit = nullptr;
  TListBox* FileListBox = nullptr;
  TListBox* FolderListBox = nullptr;
  TComboBox* FilterComboBox = nullptr;
  TButton* OKBtn = nullptr;
  TButton* CancelBtn = nullptr;

 private:
  void BindComponents();
  void FillFilters();
  void OpenSelectedFolder();
  bool ShowsHidden() const;
  // Lists the folder that it reads.
  void ShowFolder(const std::filesystem::path& path, std::filesystem::directory_iterator& it);

  TOpenDialog& FDialog;
  std::vector<TFileFilter> FFilters;
  /// A pattern typed into the edit, which lists files until another
  /// filter is chosen in the box.
  TFileFilter FTypedFilter;
  std::string FFolder;
  std::string FChosen;
  // Why the last folder that was asked for could not be opened.
  std::string FFolderError;
};

}  // namespace tastora

TASTORA_API_END
