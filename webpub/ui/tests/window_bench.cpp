// Timings of the main window's long runs, in process (run in a release build):
// Add Order of 200 stored solutions in one selection, the sort of a catalogue
// of 200 pages of three containers, and its upload to the local FTP server.

#include "webpub/frmwebpub.h"
#include "webpub/deployment.h"
#include "webpub/frmlogon.h"
#include "webpub/frmwebpageftp.h"

#include "windowtest.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/wildcard.h"

#include "testsupport/localftpserver.h"
#include "testsupport/localmailserver.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

// Adds nothing to the base; it only gives the timings a suite name that can be selected on its
// own.
class WindowBench : public webpubtest::WindowTest {};

TEST_F(WindowBench, AddOrderOfTwoHundredSolutions)
{
    std::vector<std::string> names;
    long containers = 0;
    for (int i = 1; i <= 200; ++i) {
        names.push_back("s" + std::to_string(i) + ".nlf");
        // Odd numbers get one container and even ones two, so the 200 solutions hold 100 + 200 =
        // 300 containers.
        const int16_t count = static_cast<int16_t>(i % 2 == 0 ? 2 : 1);
        containers += count;
        withContainers(names.back(), count);
    }
    webpub::FrmWebPub window;
    QElapsedTimer clock;
    // Started after all the solutions are stored, so saving them is not timed; creating the
    // catalogue itself is.
    clock.start();
    newPrivate(window, "bench", names);
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;

    const std::string cat = folder("bench");
    ASSERT_EQ(window.lstgweb()->topLevelItemCount(), 200);
    // One picture is expected for each container, 300 in all, which shows that no solution of the
    // selection was dropped.
    EXPECT_EQ(platform::wildcard::count(cat + "catalogue/", "*.jpg"), static_cast<std::size_t>(containers));
    EXPECT_EQ(ini::getString(cat + "name.map", "general", "Number", ""), "200");
    const std::string xml = readFile(cat + "catalogue/webpages.xml");
    EXPECT_NE(xml.find("order id=\"200\""), std::string::npos);
    EXPECT_NE(readFile(cat + "catalogue/sitemap.xml").find("<no>200</no>"), std::string::npos);
    // The name is user u01, page 200, container 1. Like the checks before it, it looks for the
    // last page, which is missing if a run stops early.
    EXPECT_NE(readFile(cat + "catalogue/catalogue.html").find("u01200_1.html"), std::string::npos);
    // This time is only printed; no limit is set on it.
    std::printf("add order: 200 solutions, %ld containers, %.2f s, %.1f ms a container\n", containers, seconds,
                seconds * 1000.0 / static_cast<double>(containers));
}

// A catalogue of 200 pages of three containers, written as the window leaves
// one; the pages' heights differ, so every page changes in a sort.
class LargeCatalogue : public webpubtest::WindowTest {
protected:
    // The window first creates an empty catalogue, then its files are written directly, which
    // spares the setup 200 real additions. FillPageList has to come after name.map is written, and
    // showPageEntries after that, so that the window shows the new entries.
    void make(webpub::FrmWebPub& window)
    {
        newPrivate(window, "large", {});
        const std::string cat = folder("large");
        // Every page's load file a stored solution of three containers, as
        // the catalogue's XML description is rebuilt from them.
        const auto solution = platform::files::readAll(withContainers("three.nlf", 3));
        ASSERT_TRUE(solution.has_value());
        // Next is one past the last page number in use.
        std::string reg = "[general]\r\nnumber=200\r\n[genNum]\r\nNext=201\r\n";
        for (int n = 1; n <= 200; ++n) {
            const std::string stem = "u01" + std::to_string(n);
            // 37 and 200 have no common factor, so the captions take each value from 0 to 199
            // once, out of order: page 1 gets 37, page 2 gets 74 and page 200 gets 0. Heights run
            // the same way between 600 and 999 without a repeat: 613 for page 1, 626 for page 2.
            reg += "[page#" + std::to_string(n) + "]\r\nnlf=o" + std::to_string(n) + ".nlf\r\npagename=" + stem +
                   "\r\ncaption=order " + std::to_string((n * 37) % 200) + "\r\ndate=03/14/2026\r\nwidth=748\r\n"
                   "height=" + std::to_string(600 + (n * 13) % 400) + "\r\ntrucks=3\r\n";
            for (int i = 1; i <= 3; ++i) {
                // Filler of a fixed size, not a real picture; with three per page the upload has
                // 600 of them to carry.
                writeFile(cat + "catalogue/" + stem + "_" + std::to_string(i) + ".jpg", std::string(20000, 'j'));
                writeFile(cat + "catalogue/" + stem + "_" + std::to_string(i) + ".html", "<html></html>");
            }
            ASSERT_TRUE(platform::files::writeAtomic(cat + "o" + std::to_string(n) + ".nlf", *solution));
        }
        writeFile(cat + "name.map", reg);
        ASSERT_TRUE(webpub::FillPageList());
        window.showPageEntries();
    }
};

TEST_F(LargeCatalogue, SortAndUploadOfTwoHundredPages)
{
    webpub::FrmWebPub window;
    make(window);
    QElapsedTimer clock;
    clock.start();
    window.SortPages(1, 1);
    const double sort = static_cast<double>(clock.elapsed()) / 1000.0;
    // This entry was page 200 before the sort. Its caption comes first whether the numbers are
    // compared as text or by value.
    EXPECT_EQ(webpub::pageEntries().front().caption, "order 0");
    EXPECT_LT(sort, 2.0);
    std::printf("sort: 200 pages of 3 containers, %.2f s\n", sort);

    const fs::path home = root() / "ftphome";
    fs::create_directories(home);
    testsupport::LocalFtpServer server(home, "bench", "bench-pw");
    CV_NEED_FTP_SERVER(server);
    common::pathTable().UserSettingsPath = settingsFile();
    // Fills in the logon form instead of showing it. The cast to a reference throws if some other
    // dialog appears, so an unexpected one cannot pass unnoticed. The logon has to match what the
    // server was given.
    common::setModalRunner([&server](QDialog& d) {
        auto& form = dynamic_cast<webpub::frmLogOn&>(d);
        form.txtWeb()->setText(QString::fromStdString(server.host()));
        form.txtUserName()->setText("bench");
        form.txtPassword()->setText("bench-pw");
        form.txtcsiteAddr()->setText("web");
        form.okClick();
    });
    // Counted after the sort and before the upload, as the number that must arrive.
    const std::size_t files = platform::wildcard::count(folder("large") + "catalogue/", "*");
    clock.restart();
    window.ftpUpload();
    const double upload = static_cast<double>(clock.elapsed()) / 1000.0;
    // The remote folder is the site address typed in the form, then the catalogue's name; the
    // local "catalogue" level is not repeated there.
    EXPECT_EQ(platform::wildcard::count((home / "web/large").string(), "*"), files);
    EXPECT_EQ(ini::getString(folder("large") + "name.map", "general", "Deployed", ""), "1");
    std::printf("upload: %zu files, %.2f s\n", files, upload);
}

} // namespace
