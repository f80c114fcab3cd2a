// The published pages as a browser shows them: a catalogue published from the
// fixture's solution with real page pictures, opened in Debian's chromium
// (headless, a screenshot each); skipped when chromium is not installed.

#include "webpub/batchrequest.h"
#include "webpub/pagepictures.h"

#include "publishtest.h"

#include "reports/outputrecords.h"
#include "reports/publisherrequest.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "common/pathtable.h"

#include "platform/ini.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class Browser : public webpubtest::PublishTest {
protected:
    // The screenshot of the page, written into SCREENSHOT_DIR when set.
    QImage screenshot(const std::string& page, const std::string& name) const
    {
        // An unset or empty SCREENSHOT_DIR falls back to the fixture's root folder. With it set to
        // "/shots", the name "web-container-page" gives "/shots/web-container-page.png".
        const char* folder = std::getenv("SCREENSHOT_DIR");
        const std::string png = (folder && *folder ? std::string(folder) : root().string()) + "/" + name + ".png";
        QProcess chromium;
        chromium.start(m_chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                    "--window-size=1000,900", QString::fromStdString("--screenshot=" + png),
                                    QString::fromStdString("file://" + page)});
        // False when chromium did not start or ran longer than a minute. The check cannot be an
        // ASSERT, which needs a void function; a missing screenshot comes back as a null image
        // that the test itself asserts on.
        EXPECT_TRUE(chromium.waitForFinished(60000));
        return QImage(QString::fromStdString(png));
    }
    // Looks at every second pixel of every second row, a quarter of the picture: 1000 by 900
    // pixels give 225000 samples, so a count of 500 stands for about 2000 pixels. A null image
    // counts 0.
    static int colouredPixels(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                // Saturation runs from 0 to 255 and is 0 for white, black and grey, so plain text
                // and background do not count.
                n += c.saturation() > 60 ? 1 : 0;
            }
        return n;
    }

    QString m_chromium = QStandardPaths::findExecutable("chromium");
};

TEST_F(Browser, TheCataloguePageAndAContainerPageShowLogoTableAndPicture)
{
    if (m_chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    int32_t height = 0;
    const std::string solution = writeRequestFiles(height);
    ASSERT_TRUE(platform::ini::writeSection(reports::PublisherRequestPath(), "newpage",
                                            {{"mode", "2"}, {"name", "Spring"}, {"nlf", solution},
                                             {"pn", "Fixture Order"}, {"picwidth", "748"},
                                             {"picheight", std::to_string(height)}, {"numtrks", "2"}}));
    ASSERT_EQ(webpub::RunBatchRequest(), 0);
    const std::string folder = common::pathTable().SharedWebFolder + "Spring/catalogue/";

    const QImage catalogue = screenshot(folder + "catalogue.html", "web-catalogue-page");
    const QImage container = screenshot(folder + "share1_1.html", "web-container-page");

    ASSERT_FALSE(catalogue.isNull());
    ASSERT_FALSE(container.isNull());
    EXPECT_GT(colouredPixels(catalogue), 500); // the logo
    EXPECT_GT(colouredPixels(container), 200); // the loaded container's picture
}

} // namespace
