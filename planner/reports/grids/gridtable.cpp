/*
 * Builds and maintains the product tables of the grid windows and manages how those windows sit on
 * the screen. fill lays out a table from column descriptions and ready-made rows, measuring widths
 * in the table's own font, so the font has to be set first. growTo carries the user's extra room
 * from one design size to the next, and dock lines a window up with the results window. The open
 * load details window is held in one shared pointer, which its opener and closeLoadDetailsWindow
 * both reach through loadDetailsWindow.
 */
#include "gridtable.h"

#include "newstyledesigner.h"
#include "reports/resultsservices.h"

#include "common/frmabout.h"
#include "common/help.h"
#include "common/pathtable.h"
#include "common/qtcolour.h"
#include "common/screenmode.h"
#include "results/viewerstate.h"

#include <platform/reportfonts.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableWidget>

#include <cmath>

namespace reports::gridtable {

// A factor of zero or less falls back to 1.0, since it would otherwise collapse the widths and
// heights multiplied by it.
platform::ui::ScreenScale screenScale()
{
    const common::ScreenLayout& s = common::screenLayout();
    return { s.ScaleX > 0 ? s.ScaleX : 1.0, s.ScaleY > 0 ? s.ScaleY : 1.0 };
}

QFont gridFont() { return QFont(platform::report::resolveFace("MS Sans Serif"), 8); }

namespace {


// A sample 60 pixels wide at a scaleX of 1.25 gives a column of 75 pixels.
void setHeadings(QTableWidget& table, const std::vector<Column>& columns, double scaleX)
{
    const QFontMetrics metrics(table.font());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        table.setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(columns[c].heading));
        table.setColumnWidth(static_cast<int>(c),
            static_cast<int>(std::lround(metrics.horizontalAdvance(columns[c].sample) * scaleX)));
    }
}

} // namespace

void fill(QTableWidget& table, const std::vector<Column>& columns, const std::vector<OrderTableRow>& rows,
          int colourColumn)
{
    const platform::ui::ScreenScale scale = screenScale();
    table.setUpdatesEnabled(false);
    // clear drops items and headings but keeps the old row and column counts, so both are set anew
    // before any item is placed.
    table.clear();
    table.setColumnCount(static_cast<int>(columns.size()));
    table.setRowCount(static_cast<int>(rows.size()));
    table.verticalHeader()->hide();
    table.horizontalHeader()->show();
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.horizontalHeader()->setFixedHeight(platform::ui::twipsToPixels(450, scale.y));
    setHeadings(table, columns, scale.x);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The last row is taken as the totals row, so a single row counts as totals and gets no
        // product colour.
        const bool totals = r + 1 == rows.size();
        table.setRowHeight(static_cast<int>(r), platform::ui::twipsToPixels(225, scale.y));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r].*columns[c].value);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(columns[c].align | Qt::AlignVCenter);
            if (static_cast<int>(c) == colourColumn && !totals)
                item->setBackground(common::QtColour(rows[r].colour));
            table.setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // With no rows the index is -1, which names no cell.
    table.setCurrentCell(static_cast<int>(rows.size()) - 1, 0);
    table.setUpdatesEnabled(true);
}

QString twoLines(int first, const QString& second) { return common::PhraseText(first) + "/\n" + second; }

void addHelpMenu(QMenuBar& bar, QWidget& owner, int helpTitle)
{
    QMenu* help = bar.addMenu(common::PhraseText(helpTitle));
    auto showHelp = [](const char* file, int kind) {
        // ShowHtmlHelp receives just the kind, so the file to open has to be put in the shared
        // setting first.
        common::programHelpFile() = common::pathTable().HelpFolder + file;
        common::ShowHtmlHelp(kind);
    };
    // With owner as the context object, Qt drops the connection when the owner is destroyed.
    help->addAction(common::PhraseText(20), &owner, [showHelp] { showHelp("zq4.chm", 1); });
    help->addAction(common::PhraseText(38), &owner, [showHelp] { showHelp("zq4.chm", 2); });
    help->addAction(common::PhraseText(159), &owner, [showHelp] { showHelp("zq5.chm", 1); });
    help->addSeparator();
    help->addAction(common::PhraseText(4419), &owner, [&owner] {
        common::frmAbout about(&owner);
        about.exec();
    });
}

// Headings are not copied. A cell without an item becomes an empty string, which keeps later
// columns in their place.
void copyTable(QTableWidget& table)
{
    QStringList lines;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
        lines << cells.join('\t');
    }
    QGuiApplication::clipboard()->setText(lines.join("\r\n") + "\r\n");
    table.setCurrentCell(0, 0);
}

QPointer<QWidget>& loadDetailsWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// The pointer clears itself on delete, so a second call merely resets the flag again. The window
// is deleted at once, so don't call this from one of its own handlers.
void closeLoadDetailsWindow()
{
    if (loadDetailsWindow())
        delete loadDetailsWindow().data();
    results::viewerState().LoadDetailsOpen = 0;
}

// From a design of 800 by 600 grown to 900 by 650, a new design of 800 by 400 gives 900 by 450.
// Without a former design, or when either side is below it, nothing is added.
void growTo(QWidget& window, platform::ui::Growth& growth, QSize design)
{
    const QSize before = growth.design();
    const QSize extra = before.isValid() && window.width() >= before.width() && window.height() >= before.height()
        ? window.size() - before
        : QSize(0, 0);
    growth.setDesign(design);
    // The new minimum comes before the resize, because a larger old minimum would hold the window
    // above its new size.
    window.setMinimumSize(design);
    window.resize(design + extra);
    growth.apply(window.size());
}

void dock(QWidget& window)
{
    ResultsServices* services = resultsServices();
    QWidget* results = services ? services->resultsWindow() : nullptr;
    if (!results)
        return;
    const QRect frame = results->frameGeometry();
    // Top plus height is used because QRect::bottom() lies one pixel higher. A results frame at
    // 100 with height 700 puts a window 300 high at 500.
    window.move(frame.left(), frame.top() + frame.height() - window.frameGeometry().height());
}

} // namespace reports::gridtable
