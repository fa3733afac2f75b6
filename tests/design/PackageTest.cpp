// The built design-time package loaded as a designer host loads it: the
// packages it requires first, its registration, its palette bitmaps, and
// unloading that takes everything away again.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/designtime/PackageManager.h"
#include "tastora/platform/graphics/Bitmap.h"
#include "support/TempDir.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/KeyCollection.h"

using namespace tastora;

namespace {

// Both paths are set by the build through macros, so the tests load the packages just built and
// need no installed copy.
const char* const kPackageFile = TASTORA_IDE_PACKAGE_FILE;
const char* const kRunPackageFile = TASTORA_RUN_PACKAGE_FILE;

// Gives the error's text, or "loaded" when there was none, so that a caller can compare one string
// either way. The manager must be empty beforehand, since a refusal is also expected to leave no
// package behind, not even a required one loaded on the way.
std::string LoadError(TPackageManager& packages, const std::string& nameOrFile) {
  try {
    packages.LoadPackage(nameOrFile);
  } catch (const EPackageError& e) {
    EXPECT_TRUE(packages.Packages().empty()) << nameOrFile;
    return e.what();
  }
  return "loaded";
}

std::vector<std::string> Names(const TPackageManager& packages) {
  std::vector<std::string> names;
  for (const TPackage* p : packages.Packages()) names.push_back(p->Name());
  return names;
}

TEST(Package, LoadsWhatItRequiresFirstAndRegistersCompRegThenTheTouchScreenAdditions) {
  TPackageManager packages;
  TPackage& ide = packages.LoadPackage(kPackageFile);
  // The order is that of loading, not of the Requires list below: TastoraPlatform stands last in
  // that list but is loaded first, and the package asked for comes last.
  EXPECT_EQ(Names(packages),
            (std::vector<std::string>{"TastoraPlatform", "TastoraRun", "TastoraDesignTime", "TastoraIde"}));
  EXPECT_EQ(ide.Description(), "TTastora component design time package");
  EXPECT_EQ(ide.Info().Flags, TPackageFlags{pfNeverBuild});
  EXPECT_EQ(ide.Info().Requires,
            (std::vector<std::string>{"TastoraRun", "TastoraDesignTime", "TastoraPlatform"}));
  std::vector<std::string> units, registering;
  // A unit without a Register function has a null pointer there. Of the six units two have one,
  // and their order in Contains is also the order of the calls checked further down.
  for (const TPackageUnit& unit : ide.Info().Contains) {
    units.push_back(unit.Name);
    if (unit.Register != nullptr) registering.push_back(unit.Name);
  }
  EXPECT_EQ(units, (std::vector<std::string>{"TastoraIde", "LayoutF", "SysInit", "CompReg", "LayoutProperty",
                                             "TouchScreenReg"}));
  EXPECT_EQ(registering, (std::vector<std::string>{"CompReg", "TouchScreenReg"}));
  EXPECT_EQ(packages.FindPackage("TastoraRun")->Info().Flags, (TPackageFlags{pfRunOnly, pfNeverBuild}));

  // CompReg's three calls come first, as they stand; then the suggestion
  // bar and the keyboard's link choices.
  EXPECT_EQ(ide.Registered().Calls,
            (std::vector<std::string>{
                "RegisterComponents(\"Touch Screen\", [TTastora])",
                "RegisterComponents(\"Touch Screen\", [TTastoraLayoutEditor])",
                "RegisterPropertyEditor(TKeyCollection, TTastora, \"Keys\", TLayoutProperty)",
                "RegisterComponents(\"Touch Screen\", [TTastoraSuggestions])",
                "RegisterPropertyEditor(TWinControl, TTastora, \"LinkedControl\", TLinkedControlProperty)",
            }));
  const TPalettePage* page = Palette().FindPage("Touch Screen");
  ASSERT_NE(page, nullptr);
  // Asserted because the entries are indexed below, and entry 0 is also used to create a
  // component.
  ASSERT_EQ(page->Classes.size(), 3u);
  EXPECT_STREQ(page->Classes[0].Info->Name(), "TTastora");
  EXPECT_STREQ(page->Classes[1].Info->Name(), "TTastoraLayoutEditor");
  EXPECT_STREQ(page->Classes[2].Info->Name(), "TTastoraSuggestions");

  // The Keys property of a keyboard made from the palette gets the
  // package's editor.
  std::unique_ptr<TComponent> keyboard(page->Classes[0].Create(nullptr));
  // The keyboard was created without an owner, so the test holds it. Keyboard and editor are both
  // declared after packages and are therefore destroyed before it, while the package that supplies
  // their code is still loaded.
  auto editor = CreatePropertyEditor(nullptr, *keyboard, *GetPropInfo(keyboard->ClassType(), "Keys"));
  EXPECT_EQ(editor->ClassName(), "TLayoutProperty");
  EXPECT_EQ(editor->GetValue(), "TKeyCollection");
  EXPECT_EQ(editor->GetAttributes(), TPropertyAttributes{paDialog});
  // Made from the palette the keyboard is empty, as its constructor makes
  // it; only a drop gives it the sample layout.
  EXPECT_EQ(static_cast<TTastora*>(keyboard.get())->Keys()->GetCount(), 0);
  ASSERT_TRUE(page->Classes[0].Dropped);
}

// The design-time interface, loaded as the package requires it, puts the
// platform's controls on "Standard", before the package's own page.
TEST(Package, TheDesignTimeInterfaceBringsTheStandardPage) {
  TPackageManager packages;
  packages.LoadPackage(kPackageFile);
  const TPackage* designTime = packages.FindPackage("TastoraDesignTime");
  ASSERT_NE(designTime, nullptr);
  // These calls are recorded with TastoraDesignTime and not with TastoraIde, so each package keeps
  // the record of its own registrations.
  EXPECT_EQ(designTime->Registered().Calls,
            std::vector<std::string>{"RegisterComponents(\"Standard\", [TLabel, TEdit, TMemo, TButton, TCheckBox, "
                                     "TListBox, TComboBox, TGroupBox, TRadioGroup, TPanel])"});
  ASSERT_GE(Palette().Pages().size(), 2u);
  EXPECT_EQ(Palette().Pages()[0].Name, "Standard");
  EXPECT_EQ(Palette().Pages()[1].Name, "Touch Screen");
  packages.UnloadPackage("TastoraIde");
  // Only TastoraIde was unloaded by name, yet the page of TastoraDesignTime is gone too: a package
  // loaded only because another required it leaves together with that one.
  EXPECT_EQ(Palette().FindPage("Standard"), nullptr);
}

TEST(Package, ThePaletteBitmapsLieInTheRunTimePackages) {
  TPackageManager packages;
  packages.LoadPackage(kPackageFile);
  // The resource names are the class names in capitals, so TTastora is looked up as TTASTORA.
  for (const char* name : {"TTASTORA", "TTASTORALAYOUTEDITOR", "TTASTORASUGGESTIONS"}) {
    std::string_view data = packages.FindResource(name);
    EXPECT_FALSE(data.empty()) << name;
  }
  // Every class on the palette has its bitmap, the platform's controls too,
  // in the same 23 x 23 form.
  for (const TPalettePage& page : Palette().Pages())
    for (const TComponentClass& cls : page.Classes) {
      // Looked up by class and not by resource name, so this also covers the step from a class to
      // its bitmap. The class name is added to each message because the loop would not tell which
      // one failed.
      auto bitmap = packages.PaletteBitmap(*cls.Info);
      ASSERT_NE(bitmap, nullptr) << cls.Info->Name();
      EXPECT_EQ(bitmap->Width(), 23) << cls.Info->Name();
      EXPECT_EQ(bitmap->Height(), 23) << cls.Info->Name();
      EXPECT_EQ(bitmap->PixelFormat(), pf4bit) << cls.Info->Name();
    }
  for (const TClassInfo* cls : {&TTastora::StaticClass()}) {
    auto bitmap = packages.PaletteBitmap(*cls);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 23);
    EXPECT_EQ(bitmap->Height(), 23);
    EXPECT_EQ(bitmap->PixelFormat(), pf4bit);
    // Four bits for each pixel can select 2^4 = 16 colors, so a full palette has 16 entries.
    EXPECT_EQ(bitmap->Palette().size(), 16u);
  }
}

TEST(Package, UnloadingUnregistersAndAPackageLoadedTwiceStaysUntilTheLast) {
  TPackageManager packages;
  packages.LoadPackage(kPackageFile);
  // The package is already loaded from its file, so the bare name finds it without a search folder
  // and only adds to its count: two loads now need two unloads.
  packages.LoadPackage("TastoraIde");
  packages.UnloadPackage("TastoraIde");
  // The first unload brings the count from 2 to 1, so the registrations have to be still in place.
  EXPECT_NE(Palette().FindPage("Touch Screen"), nullptr);
  packages.UnloadPackage("TastoraIde");
  EXPECT_EQ(Palette().FindPage("Touch Screen"), nullptr);
  // The bindings are checked apart from the palette, because a binding left behind would refer to
  // an editor class whose package is gone.
  for (const TPropertyEditorBinding& b : PropertyEditorBindings())
    EXPECT_STRNE(b.Editor.Info->Name(), "TLayoutProperty");
  // The required packages are gone as well, not just the one named.
  EXPECT_TRUE(packages.Packages().empty());
  // Loaded again, it registers again.
  packages.LoadPackage(kPackageFile);
  EXPECT_NE(Palette().FindPage("Touch Screen"), nullptr);
}

TEST(Package, AFileThatIsNoPackageIsRefusedWithNothingLeftLoaded) {
  TPackageManager packages;
  // With a real package folder to search, the failure is about the name and not about having
  // nowhere to look.
  packages.AddSearchPath(std::filesystem::path(kPackageFile).parent_path().string());
  try {
    packages.LoadPackage("NoSuchPackage");
    FAIL() << "no error";
  } catch (const EPackageError& e) {
    // Only the start of the message is looked for; what follows it may change without breaking the
    // test.
    EXPECT_NE(std::string(e.what()).find("Cannot load package NoSuchPackage"), std::string::npos) << e.what();
  }
  // The math library loads but holds no package information.
  EXPECT_THROW(packages.LoadPackage("libm.so.6"), EPackageError);
  EXPECT_TRUE(packages.Packages().empty());
}

TEST(Package, ANameIsLookedUpInTheSearchFoldersOnly) {
  // Not through the system's loader (this program's own search path would
  // find the package), nor in the current folder.
  tastora::test::TTempDir current;
  // A loadable copy lies in the current folder, so a lookup that went there would succeed and the
  // test would notice.
  std::filesystem::copy_file(kPackageFile, current.File("libTastoraIde.so"));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(current.Path);
  TPackageManager packages;
  std::string error = LoadError(packages, "TastoraIde");
  // The current folder belongs to the whole process, so it is put back before anything is checked.
  // LoadError turns a package error into text, so a refusal does not skip this line.
  std::filesystem::current_path(before);
  EXPECT_EQ(error, "Cannot load package TastoraIde: no libTastoraIde.so in no package folder");
  tastora::test::TTempDir empty;
  packages.AddSearchPath(empty.Path.string());
  // The file name is brought back to the package name: libTastoraIde.so is reported as TastoraIde,
  // and the message now lists the one folder searched.
  EXPECT_EQ(LoadError(packages, "libTastoraIde.so"),
            "Cannot load package TastoraIde: no libTastoraIde.so in " + empty.Path.string());
  // The first folder that holds it, in the order given.
  packages.AddSearchPath(std::filesystem::path(kPackageFile).parent_path().string());
  // This folder holds a copy too but is added last. The search goes through empty, then the
  // build's folder, then this one, so the file name below must be the build's.
  packages.AddSearchPath(current.Path.string());
  EXPECT_EQ(packages.LoadPackage("TastoraIde").FileName(), std::filesystem::path(kPackageFile).string());
}

TEST(Package, ARunTimePackageIsNoDesignTimePackage) {
  TPackageManager packages;
  EXPECT_EQ(LoadError(packages, kRunPackageFile),
            std::string(kRunPackageFile) +
                " is the run-time package TastoraRun, not a design-time package: design-time packages require it "
                "and load it themselves");
}

TEST(Package, CodeThatOthersCouldHaveChangedIsRefused) {
  struct TCase {
    const char* Name;
    mode_t FolderMode, FileMode;
    const char* Reason;  // nullptr: loads
  };
  // Each row has one thing wrong, so the reason can only come from that. In the first two the
  // folder is 0755 and the file has a write bit for others or for the group (0664 has 020 set); in
  // the third the file is 0755 and the folder is open.
  const TCase cases[] = {
      {"file writable by others", 0755, 0666, "the file %F can be written by other users"},
      {"file writable by its group", 0755, 0664, "the file %F can be written by other users"},
      {"folder writable by others", 0777, 0755, "its folder %D can be written by other users"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tastora::test::TTempDir dir;
    const std::string file = dir.File("libTastoraIde.so");
    std::filesystem::copy_file(kPackageFile, file);
    // The modes are set explicitly because a copied file takes over the permissions of its source,
    // and chmod, unlike file creation, is not narrowed by the umask.
    chmod(file.c_str(), c.FileMode);
    chmod(dir.Path.c_str(), c.FolderMode);
    std::string reason = c.Reason;
    // A reason holds at most one placeholder of two characters, so a single replacement for each
    // kind is enough.
    if (auto at = reason.find("%F"); at != std::string::npos) reason.replace(at, 2, file);
    if (auto at = reason.find("%D"); at != std::string::npos) reason.replace(at, 2, dir.Path.string());
    TPackageManager packages;
    EXPECT_EQ(LoadError(packages, file), "Refusing package " + file + ": " + reason);
  }
  if (geteuid() == 0) {  // only root can give a file away
    tastora::test::TTempDir dir;
    const std::string file = dir.File("libTastoraIde.so");
    std::filesystem::copy_file(kPackageFile, file);
    // Asserted, because if the owner did not change, the refusal expected below would have no
    // cause.
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    TPackageManager packages;
    EXPECT_EQ(LoadError(packages, file),
              "Refusing package " + file + ": the file " + file + " belongs to another user (user id 65534)");
  }
}

}  // namespace
