// The import's file dialogs: what each asks the common dialog for, what a choice
// leaves in the import source, the source folder they share, and the dispatch by
// the chosen name's ending.
#include "importfixture.h"

#include "palletimport/filechoice.h"
#include "palletimport/palletloadfile.h"

#include "planner/palletimport.h"

#include "common/filedialog.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include <functional>

using namespace palletimport;

// Runs the Choose functions against a scripted dialog instead of a real one. SetUp installs the
// script as the dialog backend and keeps the one it replaces, which TearDown puts back. A test
// scripts a reply with answer(), calls a Choose function, then checks planner::ImportSource(),
// SourceFolder() or the recorded request; with no reply scripted the dialog counts as cancelled.
// The import source, path table and source folder live outside the fixture, so tests set the
// values they rely on before showing a dialog.
class FileChoiceTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_dialog = std::make_shared<common::ScriptedFileDialog>();
        m_old = common::setFileDialogBackend(m_dialog);
    }
    void TearDown() override
    {
        // The backend is global: left in place, this script would go on answering the dialogs of
        // later tests in the process.
        common::setFileDialogBackend(m_old);
        ImportTest::TearDown();
    }
    void answer(const std::string& path) { m_dialog->answer({0, {}, path, 1}); }
    // Call it only after a dialog has been shown, as back() on an empty list is undefined.
    const common::FileDialogRequest& lastRequest() const { return m_dialog->requests().back(); }

private:
    std::shared_ptr<common::ScriptedFileDialog> m_dialog;
    std::shared_ptr<common::FileDialogBackend> m_old;
};

TEST_F(FileChoiceTest, ChosenFileKeepsItsCaseAndOpens)
{
    importkit::PalletFile f(1);
    f.viewerData("nqUnitLoadSP1");
    f.unitLoad("nqUnitLoadSP1");
    const std::string path = useFile(f, "PAL1.NLF");
    // Emptied so that the Path and Name checked below can only have been put there by the choice.
    planner::ImportSource() = {};
    answer(path);

    ASSERT_TRUE(ChoosePalletLoadFile(nullptr, 0));

    EXPECT_EQ(planner::ImportSource().Path, path);
    EXPECT_EQ(planner::ImportSource().Name, "PAL1.NLF");
    EXPECT_EQ(SourceFolder(), (root() / "Loads").string() + "/");
    // On a case-sensitive file system this fails if the choice changed the name's case, say to
    // pal1.nlf.
    EXPECT_TRUE(OpenPalletLoadFile());
}

TEST_F(FileChoiceTest, EachDialogAsksForItsFilesInItsFolder)
{
    common::pathTable().LinkPrivateFolder = "/link/private/";
    common::pathTable().PalletLoadsFolder = "/site/pallets/";
    // The trailing blank is meant: the object file dialog has to propose "truck12" without it.
    common::pathTable().LoadFileTitle = "truck12 ";
    // Earlier choices can have moved the shared folder; the reset makes the import dialogs start
    // in LinkPrivateFolder, set above.
    resetSourceFolder();
    const std::string nlf = common::GetPhrase(6725) + "|*.NLF|";
    const std::string nl2 = common::GetPhrase(11) + " " + common::GetPhrase(1200);
    struct Case {
        const char* name;
        std::function<bool()> show;
        bool save;
        int32_t flags;
        std::string filter;
        std::string defaultExt;
        std::string initDir;
        std::string fileName;
    };
    // The second argument of ChoosePalletLoadFile selects the filters: 0 joins NLF and NL2, 1
    // gives NLF alone, 2 NL2 alone and with it the default extension .NL2. In this table only the
    // object file dialog saves, starts in PalletLoadsFolder and proposes a name.
    const Case cases[] = {
        {"PalletLoadAnyKind", [] { return ChoosePalletLoadFile(nullptr, 0); }, false, 2101252, nlf + nl2, ".NLF",
         "/link/private/", ""},
        {"PalletLoadNlf", [] { return ChoosePalletLoadFile(nullptr, 1); }, false, 2101252, nlf, ".NLF",
         "/link/private/", ""},
        {"PalletLoadNl2", [] { return ChoosePalletLoadFile(nullptr, 2); }, false, 2101252, nl2, ".NL2",
         "/link/private/", ""},
        {"SecondaryPack", [] { return ChooseSecondaryPackFile(nullptr); }, false, 2101252, nlf, ".NLF",
         "/link/private/", ""},
        {"MFile", [] { return ChooseMFile(nullptr); }, false, 2101252, "Pallet Load Files (M**) |*.M**|", ".NLF",
         "/link/private/", ""},
        {"ObjectFile", [] { return ChooseObjectFileToSave(nullptr); }, true, 2097158,
         common::GetPhrase(3503) + "|*.ZQP|", "*.ZQP", "/site/pallets/", "truck12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        EXPECT_FALSE(c.show()) << "a cancelled dialog chooses nothing";

        const auto& request = lastRequest();
        EXPECT_EQ(request.save, c.save);
        EXPECT_EQ(request.title, common::GetPhrase(68));
        EXPECT_EQ(request.flags, c.flags);
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_EQ(request.filterIndex, 1);
        // Read from the shared dialog parameters, not from the request, so it has to be checked
        // before the next case shows its dialog.
        EXPECT_EQ(common::fileDialogParams().DefaultExt, c.defaultExt);
        EXPECT_EQ(request.initDir, c.initDir);
        EXPECT_EQ(request.fileName, c.fileName);
    }
    EXPECT_TRUE(planner::ImportSource().Path.empty());
    EXPECT_EQ(SourceFolder(), "/link/private/");
}

TEST_F(FileChoiceTest, NlfDialogsMoveTheSourceFolderAndMDialogsDoNot)
{
    answer("/data/Other Folder/pal2.NLF");
    ASSERT_TRUE(ChooseSecondaryPackFile(nullptr));
    answer("/data/M files/load.M07");
    ASSERT_TRUE(ChooseMFile(nullptr));

    // Shown only to record its starting folder, so the result is ignored. Path must still name the
    // M file afterwards.
    ChoosePalletLoadFile(nullptr, 0);

    EXPECT_EQ(lastRequest().initDir, "/data/Other Folder/");
    EXPECT_EQ(planner::ImportSource().Path, "/data/M files/load.M07");
    EXPECT_EQ(planner::ImportSource().Name, "load.M07");
}

TEST_F(FileChoiceTest, ObjectFileChoiceLeavesTheSourceAlone)
{
    // Preset so that a save choice written to Path instead of ObjectFilePath would show.
    planner::ImportSource().Path = "/data/Loads/PAL1.NLF";
    answer("/site/pallets/Truck12.ZQP");

    ASSERT_TRUE(ChooseObjectFileToSave(nullptr));

    EXPECT_EQ(planner::ImportSource().ObjectFilePath, "/site/pallets/Truck12.ZQP");
    EXPECT_EQ(planner::ImportSource().ObjectFileName, "Truck12.ZQP");
    EXPECT_EQ(planner::ImportSource().Path, "/data/Loads/PAL1.NLF");
}

// Case is ignored, and after the M only the first character has to be a digit: M7A is an M file,
// MA0 is not. "M1" has no such ending at all.
TEST_F(FileChoiceTest, ChosenNameEndingPicksTheConversion)
{
    struct Case {
        const char* name;
        SourceKind kind;
    };
    for (const Case c : {Case{"PAL1.NLF", SourceKind::Nlf}, Case{"pal1.nlf", SourceKind::Nlf},
                         Case{"old.Nl2", SourceKind::Nl2}, Case{"load.M00", SourceKind::MFile},
                         Case{"load.m99", SourceKind::MFile}, Case{"load.M7A", SourceKind::MFile},
                         Case{"load.MA0", SourceKind::Unknown}, Case{"load.ZQP", SourceKind::Unknown},
                         Case{"M1", SourceKind::Unknown}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SourceKindOf(c.name), c.kind);
    }
}
