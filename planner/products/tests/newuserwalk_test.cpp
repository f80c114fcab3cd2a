// The bundled example as a new user tries it: the main window on the example,
// Add Product, a name and sizes typed into the product dialog, OK; the product
// stands in the list and is loaded by the next calculation.

#include "products/frmaddproduct.h"

#include "plannerfixture.h"

#include "planner/calculatecommand.h"
#include "planner/frmzqtab.h"
#include "planner/inputrecords.h"
#include "planner/productforms.h"
#include "planner/zqmdi.h"

#include "calc/calculationdriver.h"
#include "calc/resultfiles.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "platform/ini.h"
#include "results/viewerstate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <loadcalc/loadercomponent.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace products;

// The whole main window runs on copies of the bundled example and vehicles in the test's own
// folder. Two replaceable calls take the user's place: the modal runner fills in dialogs, and the
// results opener stands for the results window.
class NewUserWalkTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        auto& paths = common::pathTable();
        const fs::path example = root() / "private/example.NLF";
        // A copy, so that saving or calculating cannot change the bundled example.
        fs::copy_file(sourceDir() / "data/site/examples/example.NLF", example);
        paths.LoadFilePath = example.string();
        fs::copy(sourceDir() / "data/site/trucks", root() / "trucks");
        paths.RavoZererFolder = (root() / "trucks").string() + "/";
        paths.UserSettingsPath = (root() / "private/nzqabc.ini").string();
        InstallProductDialog();
        // Called in place of showing a dialog and waiting. The product dialog is filled in and
        // confirmed, any other is rejected so that the test cannot hang on it.
        common::setModalRunner([](QDialog& dialog) {
            auto* product = qobject_cast<frmAddProduct*>(&dialog);
            if (!product)
                return dialog.reject();
            product->cbogProdName->setEditText("crate b");
            const char* sizes[4] = {"500", "300", "250", "8"};
            for (int k = 0; k < 4; ++k)
                product->txtcProdDim[k]->setText(sizes[k]);
            product->txtcMaxQuan->setText("20");
            product->cmdOK->click();
        });
        // Built last, after the paths, the product dialog and the modal runner are in place, since
        // loading the forms may use them.
        m_frame = std::make_unique<planner::ZQMDI>();
        m_frame->MDIForm_Load();
        m_frame->mainWindow().Form_Load();
    }
    void TearDown() override
    {
        // The opener refers to local variables of a test that has ended, so it is taken away
        // before the frame is destroyed.
        calc::setResultsWindowOpener(nullptr);
        m_frame.reset();
        planner::setProductDialog(nullptr);
        common::setModalRunner(nullptr);
        PlannerTest::TearDown();
    }
    // Items of product n in the result files the calculation left.
    static int loadedItemsOf(int n)
    {
        int items = 0;
        // Result files are numbered from 1 without gaps; the first one that is missing or cannot
        // be read ends the count.
        for (int16_t v = 1; v < 100; ++v) {
            const std::string file = common::pathTable().TempFolder + calc::ResultFileName(v);
            if (!fs::exists(file) || !calc::ReadResultFile(file).read())
                break;
            // Reading a result file fills the shared load records, so these hold the result and no
            // longer the input afterwards.
            const auto& r = loadrecords::loadRecords();
            // The stored item count is held to the number of records really there, which keeps the
            // index below in range.
            const int count = std::min<int>(r.summary.itemCount(), static_cast<int>(r.sequenced.size()));
            for (int k = 0; k < count; ++k)
                items += r.sequenced[static_cast<std::size_t>(k)].integer(loadrecords::PlacedItem::kProduct) == n;
        }
        return items;
    }
    std::unique_ptr<planner::ZQMDI> m_frame;
};

TEST_F(NewUserWalkTest, AnAddedProductIsListedAndLoadedByTheNextCalculation)
{
    planner::frmZQtab& window = m_frame->mainWindow();
    // Also the row index of the new product, since rows count from 0 and it is added at the end.
    const int before = window.productList().rowCount();

    window.AddProduct();

    ASSERT_EQ(window.productList().rowCount(), before + 1);
    EXPECT_EQ(window.productList().item(before, 1)->text(), "crate b");
    // Stays at -1 if the results are never opened, which fails the check just as 0 loaded items
    // would.
    int loaded = -1;
    calc::setResultsWindowOpener([&loaded] {
        loaded = loadedItemsOf(4);
        // No window is really opened, so it has to be reported as closed for the calculation to go
        // on.
        calc::ResultsShown() = false;
    });
    planner::CalculateCommand(window, 6);
    EXPECT_GT(loaded, 0);
    // The calculation must run through without a message; if there is one, its text is shown with
    // the failure.
    EXPECT_TRUE(messages().empty()) << messages().front().prompt;
}

TEST_F(NewUserWalkTest, LeavingTheResultsEndsTheProgramAndTellsTheLauncherHow)
{
    struct Case {
        const char* name;
        // A pointer to the member, so that the table can say which of the viewer's flags a case
        // sets.
        int16_t results::ViewerState::*flag;
        const char* connected;
    };
    for (const Case& c : {Case{"exit", &results::ViewerState::ExitAfterClose, "0"},
                          Case{"change input data", &results::ViewerState::ReturnToMenu, "2"}}) {
        SCOPED_TRACE(c.name);
        m_frame->show();
        m_frame->activateWindow();
        // Lets the window really appear, so that its being hidden at the end is a result of the
        // program's closing.
        QApplication::processEvents();
        calc::setResultsWindowOpener([&c] {
            results::viewerState().*c.flag = -1;
            calc::ResultsShown() = false;
        });
        QTimer stuck; // ends a program that did not end by itself, with its own code
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(10000);
        // Queued, so that it runs once the loop below has started; ending the program before that
        // would have no effect on the loop.
        QTimer::singleShot(0, [this] { planner::CalculateCommand(m_frame->mainWindow(), 6); });

        const int ended = QApplication::exec(); // the program's own loop, as its main() runs it

        // 0 is the program's own ending, 99 would be the timer's.
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(m_frame->isVisible());
        EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "zqFront", "Connected", "?"),
                  c.connected);
        // The program has ended with the old window, so the next case needs a new one. It is built
        // before the assignment destroys the old.
        m_frame = std::make_unique<planner::ZQMDI>();
        m_frame->MDIForm_Load();
        m_frame->mainWindow().Form_Load();
    }
}
