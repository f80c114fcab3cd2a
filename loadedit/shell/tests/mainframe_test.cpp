// The main frame's status prompts: every command of the prompt table shows its
// phrase, a closed menu the idle prompt, any other command its own status text.
#include "editorfixture.h"

#include <loadedit/commandids.h>
#include <loadedit/messages.h>
#include <loadedit/toolbarimages.h>

#include <QAction>
#include <QMenu>
#include <QStatusBar>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;

class Prompts : public EditorTest {
protected:
    QString message() { return frame().statusBar()->currentMessage(); }
};

// OnSetPrompt answers with the id shown before, so the loop also checks that each call returns the
// id of the row before it, starting from the idle prompt.
TEST_F(Prompts, EveryRowOfTheTableShowsItsPhraseAndTheIdlePromptFollowsAClosedMenu)
{
    ASSERT_TRUE(start(columnLoad()));
    EXPECT_EQ(message().toStdString(), "Ready");
    const int table[][2] = {
        {2000, 2407},  {2001, 2408},  {2002, 2409},  {2003, 2410},  {2004, 2411},  {2005, 2412},  {2006, 2413},
        {2007, 2414},  {2008, 2415},  {2009, 2416},  {2010, 2417},  {2011, 2418},  {4018, 2244},  {4019, 2245},
        {4020, 2246},  {32768, 2175}, {32769, 2174}, {32770, 2139}, {32771, 2140}, {32772, 2177}, {32773, 2178},
        {32774, 2179}, {32775, 2142}, {32776, 2180}, {32777, 2138}, {32778, 2181}, {32779, 2143}, {32780, 2137},
        {32784, 2233}, {32785, 2234}, {32786, 2235}, {32788, 2406}, {57345, 2182}, {57606, 2088}, {57607, 2089},
        {57609, 2090}, {57650, 2105}, {57652, 2107}, {57664, 2091}, {57665, 2176}, {57666, 2093}, {57668, 2094},
        {59393, 2123}, {61215, 2183}};
    int previous = kIdlePromptId;
    for (const auto& [id, phrase] : table) {
        EXPECT_EQ(PromptPhrase(id), phrase) << id;
        EXPECT_EQ(frame().OnSetPrompt(id), previous) << id;
        EXPECT_EQ(message(), PhraseQString(phrase)) << id;
        // Catches a phrase that is empty in the dictionary, which would match the message above.
        EXPECT_FALSE(message().isEmpty()) << id;
        previous = id;
    }
    // A menu item highlighted shows its prompt; the menu closing the idle prompt.
    frame().action(cmd::CheckRestrictions)->hover();
    EXPECT_EQ(message(), PhraseQString(2138));
    QMenu* menu = nullptr;
    // Any menu carrying a phrase will do; the last one found is taken.
    for (QMenu* m : frame().findChildren<QMenu*>())
        if (m->property("phrase").isValid())
            menu = m;
    ASSERT_TRUE(menu);
    // Shown first, so that hiding it is a real close.
    menu->show();
    menu->hide();
    EXPECT_EQ(frame().shownPromptId(), kIdlePromptId);
    EXPECT_EQ(message(), PhraseQString(2182));
}

// A 0 from PromptPhrase means the id has no row; OnSetPrompt then falls back to the text of the
// command's action.
TEST_F(Prompts, ACommandOutsideTheTableShowsItsOwnText)
{
    ASSERT_TRUE(start(columnLoad()));
    EXPECT_EQ(PromptPhrase(cmd::FileOpen), 0);
    // The layer-align entry has no row: its menu text without the accelerator mark.
    EXPECT_EQ(PromptPhrase(cmd::LayerToMinX), 0);
    frame().OnSetPrompt(cmd::LayerToMinX);
    EXPECT_EQ(message(), PhraseQString(2237).remove('&'));
    // The frame's own Open entry.
    frame().OnSetPrompt(cmd::FileOpen);
    EXPECT_EQ(message(), PhraseQString(2251).remove('&'));
    // An id no command carries shows nothing rather than an old prompt.
    frame().OnSetPrompt(57602);
    EXPECT_EQ(message(), QString());
}

// An empty printing hook must give the message and leave the printing flag down; a flag left up
// would hold back the idle hint.
TEST_F(Prompts, PrintPreviewWithoutTheViewsPrintingSaysItCannotStart)
{
    ASSERT_TRUE(start(columnLoad()));
    frame().setViewPrinting({});
    frame().runCommand(cmd::PrintPreview);
    EXPECT_EQ(prompts(), std::vector<std::string>{kPreviewFailedMessage});
    EXPECT_FALSE(m_app->printing);
}

// From 61440 on, ids go in groups of 16 to 61184 and up: 61456 is 16 further, so group 1 and
// 61185; 61935 is 495 further, so group 30 and 61214. 61936 is past the last group and stays as it
// is, as does 61439 below the first. 65280 and 65535 share 61215, which has its own row in the
// prompt table.
TEST(MenuPromptIds, SystemMenuInGroupsOfSixteenAndTheWindowListAsOne)
{
    const int cases[][2] = {{61440, 61184}, {61455, 61184}, {61456, 61185}, {61935, 61214}, {61936, 61936},
                            {61439, 61439}, {65280, 61215}, {65535, 61215}, {32777, 32777}, {0, 0}};
    for (const auto& [id, tracked] : cases)
        EXPECT_EQ(TrackedMenuId(id), tracked) << id;
}

} // namespace

namespace {

using namespace loadedit;

// This and stripImage() convert to one pixel format, since QImage counts images of different
// formats as unequal even when they look alike.
QImage iconImage(const QAction* a)
{
    return a->icon().pixmap(kToolbarImageWidth, kToolbarImageHeight).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage stripImage(int index)
{
    return ToolbarStrip()
        .copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

using ToolbarPictures = loadedit::testing::EditorTest;

// The same command can have a different picture in the two toolbars: CentreAlong has image 13 for
// edTruck.lfu and 14 for edtruck.c01.
TEST_F(ToolbarPictures, EachButtonTakesItsImageOfTheStripBeforeAndAfterAFileIsRead)
{
    EXPECT_EQ(ToolbarStrip().size(), QSize(384, 15));
    // The last image is the measure for one that is not drawn, so the loop stops before it.
    for (int i = 0; i + 1 < kToolbarImages; ++i)
        EXPECT_NE(stripImage(i), stripImage(kToolbarImages - 1)) << "image " << i << " is drawn";

    // A file of kind 3 keeps the creation toolbar; any other has it reset.
    const struct {
        const char* file;
        std::vector<std::pair<int, int>> images;
    } cases[] = {
        {"edTruck.lfu", {{cmd::Print, 0}, {2000, 3}, {2007, 10}, {cmd::SelectBox, 11}, {cmd::InsertChild, 12},
                         {cmd::CentreAlong, 13}, {2008, 16}, {cmd::ContextHelp, 20}}},
        {"edtruck.c01", {{cmd::Print, 0}, {cmd::Statistics, 2}, {cmd::SelectBox, 11}, {cmd::CentreAlong, 14},
                         {cmd::CentreBoth, 16}, {2011, 20}, {cmd::ContextHelp, 21}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(start(columnLoad(), c.file));
        for (const auto& [id, image] : c.images)
            EXPECT_EQ(iconImage(frame().action(id)), stripImage(image)) << c.file << " " << id;
    }
    // Writes the strip at three times its size for a look by eye, only when the variable is set;
    // it has no bearing on the test's result.
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        ToolbarStrip().scaled(384 * 3, 45).save(QString::fromStdString(std::string(dir) + "/loadedit-toolbar-strip.png"));
}

} // namespace
