/*
 * Shows the editor's smaller dialogs. The About box and the restriction list are built on the
 * stack and run modally over the main window, while the Select Box is made on the heap, shown
 * modeless and handed back to the caller. The Select Box and the overhang dialog are reached
 * through replaceable functions kept in static variables; each setter returns the previous
 * function so that it can be put back.
 */
#include "loadedit/jwdialogs.h"

#include "loadedit/jwdoc.h"
#include "loadedit/messages.h"
#include "loadedit/overhangdlg.h"
#include "loadedit/selectboxdlg.h"

#include <loadedit/restrictions.h>

#include <platform/modal.h>
#include <platform/text.h>

#include <QDialogButtonBox>
#include <QMainWindow>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace loadedit {
namespace {

// Characters of a restriction line that count for display, its class letter included, so at most
// 126 are shown.
constexpr int kLineReadBack = 127;

QDialogButtonBox* okButton(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(PhraseQString(1));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    return buttons;
}

// The first letter of a line is its class: V is red, W is blue and everything else black.
QColor classColour(QChar letter)
{
    if (letter == 'V')
        return QColor(255, 0, 0);
    if (letter == 'W')
        return QColor(0, 0, 255);
    return QColor(0, 0, 0);
}

// One line of text in its class colour, centred vertically in the row.
class RestrictionLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString line = index.data(Qt::DisplayRole).toString();
        // The pen set below would otherwise carry over to whatever is painted next with the same
        // painter.
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // The colour comes from the full line, since the text drawn has already lost its class
        // letter. An empty line has no front() to read.
        painter->setPen(line.isEmpty() ? QColor(0, 0, 0) : classColour(line.front()));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          RestrictionLineShown(line));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), option.fontMetrics.height() + 4};
    }
};

SelectBoxFactory& selectBoxFactory()
{
    static SelectBoxFactory factory;
    return factory;
}

OverhangDialogRunner& overhangRunner()
{
    static OverhangDialogRunner runner = RunOverhangDialog;
    return runner;
}

} // namespace

// Only the first run of four dots becomes a blank: "A....B" gives "A B". A text without such a run
// is returned unchanged.
std::string AboutSecondLine()
{
    std::string text = PhraseText(2165);
    const std::size_t dots = text.find("....");
    if (dots != std::string::npos)
        text.replace(dots, 4, " ");
    return text;
}

void ShowAboutDialog()
{
    QDialog dialog(MainWindowHandle());
    dialog.setObjectName("100");
    dialog.setWindowTitle(PhraseQString(2163));
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new QLabel(PhraseQString(2164), &dialog);
    first->setObjectName("125");
    auto* second = new QLabel(QString::fromStdString(platform::text::cp1252ToUtf8(AboutSecondLine())), &dialog);
    second->setObjectName("126");
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(okButton(dialog));
    platform::runModal(dialog);
}

QString RestrictionLineShown(const QString& line)
{
    // Cuts first and then drops the class letter: "Vabc" shows as "abc", and a line of 200
    // characters shows its 2nd to 127th. An empty line stays empty.
    return line.left(kLineReadBack).mid(1);
}

CheckRestrictionsDialog::CheckRestrictionsDialog(CJwDoc& document, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("154");
    setWindowTitle(PhraseQString(2144));
    m_list = new QListWidget(this);
    m_list->setObjectName("155");
    // The list may take one row's size for all rows, which holds because the delegate's height
    // depends on the font and not on the text.
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new RestrictionLineDelegate(m_list));
    m_list->setSortingEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(okButton(*this));
    resize(480, 260);

    std::vector<std::string> lines;
    // The lines are collected once, here; a list already open does not follow later changes of the
    // load.
    CheckRestrictions(document.load, &lines);
    for (const std::string& line : lines)
        m_list->addItem(QString::fromStdString(platform::text::cp1252ToUtf8(line)));
    // Sorting compares the stored text, class letter included, so that the letter groups the lines
    // although it is not shown.
    m_list->sortItems();
}

void ShowCheckRestrictions(CJwDoc& document)
{
    CheckRestrictionsDialog dialog(document, MainWindowHandle());
    platform::runModal(dialog);
}

SelectBoxFactory setSelectBoxFactory(SelectBoxFactory factory)
{
    // An empty factory is allowed and brings back the built-in window, because MakeSelectBox tests
    // for it.
    SelectBoxFactory previous = std::move(selectBoxFactory());
    selectBoxFactory() = std::move(factory);
    return previous;
}

QWidget* MakeSelectBox(CJwDoc& document)
{
    if (selectBoxFactory())
        return selectBoxFactory()(document);
    auto* box = new CSelectBoxDlg(document, MainWindowHandle());
    box->show();
    return box;
}

OverhangDialogRunner setOverhangDialogRunner(OverhangDialogRunner runner)
{
    OverhangDialogRunner previous = std::move(overhangRunner());
    // An empty runner is replaced by RunOverhangDialog, so passing one restores the normal dialog
    // instead of switching it off.
    overhangRunner() = runner ? std::move(runner) : OverhangDialogRunner(RunOverhangDialog);
    return previous;
}

void ShowOverhangDialog(CJwDoc& document)
{
    if (overhangRunner())
        overhangRunner()(document);
}

} // namespace loadedit
