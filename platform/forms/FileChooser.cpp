/*
 * Builds and runs the form in which a file name is chosen for an open or save dialog. The
 * constructor loads the controls from a stored description, binds them and fills the filter box
 * before it opens a folder, because listing files reads the chosen filter. OpenFolder sets the
 * shown folder through ShowFolder, which ends by calling ApplyFilter to list the files from disk.
 * OKBtnClick decides whether the edit holds a pattern, a folder or a file, and sets FChosen and
 * mrOk only after the dialog's own checks pass.
 */
#include "tastora/platform/forms/FileChooser.h"

#include <fnmatch.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/PlatformResources.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FormsTypeInfo.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/platform/graphics/TextExtent.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

namespace fs = std::filesystem;

namespace {

// Empty parts are kept, so n separators give n + 1 parts: "a||b" becomes "a", "" and "b".
// ParseFileFilter needs this to keep descriptions and patterns in step.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The error_code overload does not throw: a path that is missing or cannot be examined counts as
// no folder.
bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
}

void ShowNames(TListBox& box, const std::vector<std::string>& names) {
  TStringList list;
  for (const std::string& name : names) list.Add(name);
  box.SetItems(list);
}

// A folder's path that fits width: a long one loses its first folders to
// "...", so that the folders nearest to the files stay in sight.
std::string FittedPath(const std::string& path, const TFont& font, int width) {
  if (TextExtent(font, path).Width <= width) return path;
  // The search starts at 1 to skip the root's slash, so the first cut already drops a folder:
  // "/home/user/docs" is tried as ".../user/docs", then as ".../docs".
  for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1)) {
    std::string shown = "..." + path.substr(cut);
    if (TextExtent(font, shown).Width <= width) return shown;
  }
  // Even the last folder is too wide here, so the whole path is returned and may exceed width.
  return path;
}

template <class T>
T* Bind(TComponent& form, const char* name) {
  return As<T>(form.FindComponent(name));
}

}  // namespace

std::vector<TFileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<TFileFilter> filters;
  // Without this return, Split would give one empty part, and the box would offer a nameless entry
  // that matches every file.
  if (filter.empty()) return filters;
  std::vector<std::string> parts = Split(filter, '|');
  // Parts are taken in pairs. "Text|*.txt;*.md|All" gives Text with "*.txt" and "*.md", then All,
  // which has no partner and so gets "*".
  for (size_t i = 0; i < parts.size(); i += 2) {
    TFileFilter entry{parts[i], {}};
    std::string patterns = i + 1 < parts.size() ? parts[i + 1] : "*";
    for (const std::string& p : Split(patterns, ';'))
      if (!p.empty()) entry.Patterns.push_back(p);
    if (entry.Patterns.empty()) entry.Patterns.push_back("*");
    filters.push_back(std::move(entry));
  }
  return filters;
}

bool MatchesFileFilter(const std::string& fileName, const TFileFilter& filter) {
  for (const std::string& pattern : filter.Patterns) {
    // "*.*" means every file, also one without an extension.
    if (pattern == "*.*" || fnmatch(pattern.c_str(), fileName.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

TFileChooserForm::TFileChooserForm(TComponent* owner, TOpenDialog& dialog) : TForm(owner), FDialog(dialog) {
  // The order matters: the description is read before BindComponents looks for its components, and
  // the code below uses the bound pointers.
  ReadFormDescription(*this, std::string(PlatformResource("FileChooser.form")));
  BindComponents();
  DoCreate();
  SetCaption(!dialog.Title().empty() ? dialog.Title() : dialog.Saving() ? "Save As" : "Open");
  FillFilters();
  fs::path given(dialog.FileName());
  std::error_code ec;
  std::string start = fs::current_path(ec).string();
  if (IsDirectory(dialog.InitialDir())) start = dialog.InitialDir();
  else if (given.has_parent_path() && IsDirectory(given.parent_path())) start = given.parent_path().string();
  // The start folder has only been tested for being a directory. Listing it can still fail, for
  // example for lack of permission, and then the current folder is tried.
  if (!OpenFolder(start)) OpenFolder(fs::current_path(ec).string());
  FileNameEdit->SetText(given.filename().string());
  SetActiveControl(FileNameEdit);
  // The offered name is selected, so that a name typed replaces it.
  FileNameEdit->SelectAll();
}

void TFileChooserForm::BindComponents() {
  FolderLabel = Bind<TLabel>(*this, "FolderLabel");
  FileNameEdit = Bind<TEdit>(*this, "FileNameEdit");
  FileListBox = Bind<TListBox>(*this, "FileListBox");
  FolderListBox = Bind<TListBox>(*this, "FolderListBox");
  FilterComboBox = Bind<TComboBox>(*this, "FilterComboBox");
  OKBtn = Bind<TButton>(*this, "OKBtn");
  CancelBtn = Bind<TButton>(*this, "CancelBtn");
  // A description that lacks a control ends construction here with a clear error, not later at a
  // null pointer.
  for (TComponent* c : std::initializer_list<TComponent*>{FolderLabel, FileNameEdit, FileListBox, FolderListBox,
                                                          FilterComboBox, OKBtn, CancelBtn})
    if (c == nullptr) throw EComponentError("The file chooser's form description lacks a component");
}

void TFileChooserForm::FillFilters() {
  FFilters = ParseFileFilter(FDialog.Filter());
  TStringList descriptions;
  for (const TFileFilter& f : FFilters) descriptions.Add(f.Description);
  FilterComboBox->SetItems(descriptions);
  FilterComboBox->SetEnabled(!FFilters.empty());
  // FilterIndex counts from 1; one out of range chooses the first.
  int index = FDialog.FilterIndex() - 1;
  // With three filters, FilterIndex 2 selects item 1, while 0 or 9 selects item 0.
  FilterComboBox->SetItemIndex(index >= 0 && index < static_cast<int>(FFilters.size()) ? index : 0);
}

bool TFileChooserForm::ShowsHidden() const { return FDialog.Options().Contains(ofForceShowHidden); }

bool TFileChooserForm::OpenFolder(const std::string& folder) {
  std::error_code ec;
  fs::path path = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (!ec) {
    // The iterator is opened before the form changes, so a folder that cannot be read leaves
    // FFolder and both lists as they were.
    fs::directory_iterator it(path, ec);
    if (!ec) {
      ShowFolder(path, it);
      return true;
    }
  }
  FFolderError = ec.message();
  return false;
}

bool TFileChooserForm::OpenFolderOrSay(const std::string& folder) {
  if (OpenFolder(folder)) return true;
  // FFolderError was set by the failed OpenFolder call just above.
  UserInterface().AnswerMessage(Format(dialogstrings::SCannotOpenFolder, folder, FFolderError), mtWarning, {mbOK}, 0);
  return false;
}

// Takes the iterator that OpenFolder has already opened and uses it up for the subfolders;
// ApplyFilter opens its own for the files.
void TFileChooserForm::ShowFolder(const fs::path& path, fs::directory_iterator& it) {
  std::error_code ec;
  std::vector<std::string> folders;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (!ShowsHidden() && !name.empty() && name[0] == '.') continue;
    if (IsDirectory(it->path())) folders.push_back(name);
  }
  SortNames(folders);
  // Added after sorting so that it stays first. The root gets no "..", and the comparison with
  // root_path is needed because "/" can report itself as its own parent.
  if (path.has_parent_path() && path != path.root_path()) folders.insert(folders.begin(), "..");
  // FFolder must be set before ApplyFilter, which reads the folder from it.
  FFolder = path.string();
  FolderLabel->SetCaption(FittedPath(FFolder, FolderLabel->Font(), FolderLabel->Width()));
  ShowNames(*FolderListBox, folders);
  ApplyFilter();
}

void TFileChooserForm::ApplyFilter() {
  int index = FilterComboBox->ItemIndex();
  // A typed pattern goes before the box's choice. With neither, filter is null and all files are
  // listed, subject to the hidden-file rule.
  const TFileFilter* filter = !FTypedFilter.Patterns.empty() ? &FTypedFilter
                              : index >= 0 && index < static_cast<int>(FFilters.size())
                                  ? &FFilters[static_cast<size_t>(index)]
                                  : nullptr;
  std::vector<std::string> files;
  std::error_code ec;
  fs::directory_iterator it(FFolder, ec);
  // An error while reading ends the loop, and the names found so far are still shown.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!ShowsHidden() && !name.empty() && name[0] == '.') continue;
    if (IsDirectory(it->path())) continue;
    if (filter == nullptr || MatchesFileFilter(name, *filter)) files.push_back(name);
  }
  SortNames(files);
  ShowNames(*FileListBox, files);
}

void TFileChooserForm::OpenSelectedFolder() {
  int index = FolderListBox->ItemIndex();
  if (index < 0) return;
  std::string name = FolderListBox->Items()[index];
  // From "/home/user", ".." opens "/home" and "docs" opens "/home/user/docs".
  OpenFolderOrSay(name == ".." ? fs::path(FFolder).parent_path().string() : (fs::path(FFolder) / name).string());
}

void TFileChooserForm::FileListBoxClick(TObject*) {
  int index = FileListBox->ItemIndex();
  // With no file selected, the name already typed is left alone.
  if (index >= 0) FileNameEdit->SetText(FileListBox->Items()[index]);
}

void TFileChooserForm::FileListBoxDblClick(TObject* sender) {
  // The name must reach the edit first, because OKBtnClick reads the edit and not the list.
  FileListBoxClick(sender);
  OKBtnClick(sender);
}

void TFileChooserForm::FolderListBoxDblClick(TObject*) { OpenSelectedFolder(); }

void TFileChooserForm::FilterComboBoxChange(TObject*) {
  // ApplyFilter prefers a typed pattern, so without this the new choice in the box would have no
  // effect.
  FTypedFilter.Patterns.clear();
  ApplyFilter();
}

void TFileChooserForm::OKBtnClick(TObject*) {
  // Enter in the folder list opens the folder chosen there.
  if (ActiveControl() == FolderListBox && FolderListBox->ItemIndex() >= 0) {
    OpenSelectedFolder();
    return;
  }
  std::string name = FileNameEdit->Text();
  if (name.empty()) return;
  // A typed pattern ("*.txt") lists the files that match it.
  if (name.find_first_of("*?") != std::string::npos && name.find('/') == std::string::npos) {
    // The pattern stays in force when another folder is opened, until the box changes. A name
    // containing '/' does not get here and is handled as a path.
    FTypedFilter = {name, {name}};
    ApplyFilter();
    return;
  }
  // A relative name is taken from the folder shown, not from the process's current directory.
  fs::path path = fs::path(name).is_absolute() ? fs::path(name) : fs::path(FFolder) / name;
  // A folder's name (or "..") opens that folder.
  if (IsDirectory(path)) {
    // The edit is cleared only on success, so that a name that failed can be corrected.
    if (OpenFolderOrSay(path.string())) FileNameEdit->SetText("");
    return;
  }
  // This works on the text alone, turning "/a/b/../c.txt" into "/a/c.txt", so a file to be saved
  // need not exist yet.
  std::string full = path.lexically_normal().string();
  // A failed check keeps the chooser open for another try.
  if (!FDialog.CheckFileName(full)) return;
  // CheckFileName may have added the default extension to full, so it is stored only after the
  // check.
  FChosen = full;
  SetModalResult(mrOk);
}

// The strings are the handler names that the form description uses, so a rename must be made in
// both places.
TASTORA_PUBLISHED(TFileChooserForm) {
  b.Method("FileListBoxClick", &TFileChooserForm::FileListBoxClick);
  b.Method("FileListBoxDblClick", &TFileChooserForm::FileListBoxDblClick);
  b.Method("FolderListBoxDblClick", &TFileChooserForm::FolderListBoxDblClick);
  b.Method("FilterComboBoxChange", &TFileChooserForm::FilterComboBoxChange);
  b.Method("OKBtnClick", &TFileChooserForm::OKBtnClick);
}

void RegisterFileChooserClasses() {
  TASTORA_PUBLISH(TFileChooserForm);
}

}  // namespace tastora
