// The print preview's toolbar: the button texts by phrase, the one/two pages
// switch, next and previous by the page range, zoom in and out by the zoom
// state; a preview that cannot start shows its message.
#include "editorfixture.h"

#include <loadedit/messages.h>
#include <loadedit/printpreview.h>

#include <platform/screenshot.h>

#include <QAction>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using P = CPrintPreview;

class Preview : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        writeProfile();
        writeLoad(columnLoad());
        ASSERT_TRUE(start(commandLine()));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_folder.file("preview.pdf")));
    }
    // n pages, each with its number.
    PrintPages pages(int n)
    {
        return [n](QPrinter& p) {
            QPainter painter(&p);
            for (int i = 1; i <= n; ++i) {
                if (i > 1)
                    p.newPage();
                painter.drawText(100, 100, QString("Page %1").arg(i));
            }
        };
    }
    std::string text(P& w, int command) { return w.button(command)->text().toStdString(); }
    bool on(P& w, int command) { return w.button(command)->isEnabled(); }
    QPrinter printer;
};

TEST_F(Preview, ButtonsFollowThePagesAndTheZoom)
{
    P* w = ShowPrintPreview(printer, pages(3));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->lastPage(), 3);
    const std::pair<int, int> texts[] = {{P::Close, 2506}, {P::Pages, 2503}, {P::NextPage, 2501},
                                         {P::PrevPage, 2502}, {P::Print, 2500}, {P::ZoomIn, 2504},
                                         {P::ZoomOut, 2505}};
    for (const auto& [command, phrase] : texts)
        EXPECT_EQ(text(*w, command), PhraseText(phrase)) << command;
    platform::ui::saveScreenshot(*w, "loadedit_print_preview");

    // Page 1 of 3, one page shown, zoomed out.
    EXPECT_TRUE(on(*w, P::Pages));
    EXPECT_TRUE(on(*w, P::NextPage));
    EXPECT_FALSE(on(*w, P::PrevPage));
    EXPECT_TRUE(on(*w, P::ZoomIn));
    EXPECT_FALSE(on(*w, P::ZoomOut));

    w->run(P::NextPage);
    w->run(P::NextPage);
    EXPECT_EQ(w->currentPage(), 3);
    EXPECT_FALSE(on(*w, P::NextPage));
    EXPECT_TRUE(on(*w, P::PrevPage));
    w->run(P::PrevPage);

    // Two pages shown: page 2 and 3 fill the range.
    w->run(P::Pages);
    EXPECT_EQ(w->pagesShown(), 2);
    EXPECT_EQ(text(*w, P::Pages), PhraseText(2507));
    EXPECT_FALSE(on(*w, P::NextPage));

    // Zoom in twice reaches the end; the page switch is off while zoomed.
    w->run(P::ZoomIn);
    EXPECT_EQ(w->zoom(), P::ZoomedMiddle);
    EXPECT_FALSE(on(*w, P::Pages));
    EXPECT_TRUE(on(*w, P::ZoomOut));
    w->run(P::ZoomIn);
    EXPECT_EQ(w->zoom(), P::ZoomedIn);
    EXPECT_FALSE(on(*w, P::ZoomIn));
    w->run(P::ZoomIn); // disabled: nothing
    EXPECT_EQ(w->zoom(), P::ZoomedIn);
    w->run(P::ZoomOut);
    w->run(P::ZoomOut);
    EXPECT_EQ(w->zoom(), P::ZoomedOut);
    EXPECT_FALSE(on(*w, P::ZoomOut));
    w->run(P::Close);
    EXPECT_FALSE(w->isVisible());
    delete w;
}

TEST_F(Preview, OnePageAllowsNoSecondPageAndNoPagesCannotStart)
{
    P* w = ShowPrintPreview(printer, pages(1));
    ASSERT_TRUE(w);
    EXPECT_FALSE(on(*w, P::Pages));
    EXPECT_EQ(text(*w, P::Pages), PhraseText(2503));
    EXPECT_FALSE(on(*w, P::NextPage));
    EXPECT_FALSE(on(*w, P::PrevPage));
    delete w;
    EXPECT_TRUE(prompts().empty());

    EXPECT_EQ(ShowPrintPreview(printer, nullptr), nullptr);
    EXPECT_EQ(prompts(), std::vector<std::string>{kPreviewFailedMessage});
}

} // namespace
