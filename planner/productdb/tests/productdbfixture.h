#pragma once
// What the database tests share: a scratch installation (site set-up file,
// settings file, per-user database folder) with scripted message boxes and file
// dialogs, and writers of the database files the tests start from.

#include "productdb/productdatabase.h"

#include "common/filedialog.h"
#include "common/messagebox.h"

#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace productdb::testing {

// One row of an old 16-bit database.
struct OldRow {
    std::string productId;
    std::string units; // UnitsOfMeasure
    double dim1 = 0, dim2 = 0, dim3 = 0;
    double weight = 0;
    std::string location;
};

// A database at a version of its own, written by hand as the older programs did.
struct VersionedFile {
    std::string version; // "v1.05", "v1.06", "v1.07" or any other text; empty: no version row
    bool arrangements = false;
    bool arrangementId = false;
    int rows = 0;
};

void writeVersionedDatabase(const std::string& path, const VersionedFile& file);
void writeOldDatabase(const std::string& path, const std::vector<OldRow>& rows);
// A current database with rows of the given identifiers, in that stored order.
void writeProductDatabase(const std::string& path, const std::vector<int>& identifiers);
std::string fileBytes(const std::string& path);

class ProductDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string userFolder() const; // ends in '/'
    std::string userFile(const std::string& name) const { return userFolder() + name; }
    // A dialog answer: one file, or a folder with several names.
    void answerDialog(const std::string& path);
    void answerDialog(const std::string& folder, const std::vector<std::string>& names);

    testsupport::ScratchFolder m_folder{"productdb"};
    std::shared_ptr<common::ScriptedMessageBox> m_boxes;
    std::shared_ptr<common::ScriptedFileDialog> m_dialogs;
    std::shared_ptr<common::MessageBoxBackend> m_oldBoxes;
    std::shared_ptr<common::FileDialogBackend> m_oldDialogs;

    void scriptAnswers(std::vector<int> answers);
};

} // namespace productdb::testing
