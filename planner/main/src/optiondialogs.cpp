/*
 * Runs the small modal dialogs for problem texts, input options, loading rules, control face, load
 * choice and failed exports. The editing dialogs fill their widgets from shared state and write it
 * back in their ok handlers, so cancelling leaves that state as it was loaded. The rules and face
 * dialogs work on the record at CurrentProductIndex, which therefore has to stay the same from
 * opening until OK. The load choice is handed over through the dialog's own members instead, and
 * the failure list is only displayed.
 */
#include "planner/optiondialogs.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/screenmode.h"
#include "common/val.h"

#include "platform/text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace planner {

using namespace common;
using loadrecords::ProductRecord;

namespace {

using common::PhraseText;

void fixedDialog(QDialog& dialog, const QString& caption)
{
    dialog.setWindowTitle(caption);
    // The flags are replaced as a whole, so a window button not listed here does not appear. They
    // are set before the dialog is shown because Qt hides a visible widget when its flags change.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setModal(true);
}

// OK and Cancel at the foot of a dialog, wired to its own handlers.
template <typename Dialog>
void addButtons(Dialog& dialog, QLayout* layout, void (Dialog::*ok)(), void (Dialog::*cancel)() = nullptr)
{
    auto* box = new QDialogButtonBox;
    QPushButton* okButton = box->addButton(PhraseText(1), QDialogButtonBox::AcceptRole);
    QPushButton* cancelButton = box->addButton(PhraseText(2), QDialogButtonBox::RejectRole);
    // The member pointers are captured by value because the parameters are gone once this function
    // returns. The dialog is captured by reference and is also the context object, so the
    // connection ends with it.
    QObject::connect(okButton, &QPushButton::clicked, &dialog, [&dialog, ok] { (dialog.*ok)(); });
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, [&dialog, cancel] {
        // Without a cancel handler the dialog is simply rejected; frmprobdef and frmLoadRules rely
        // on this.
        if (cancel)
            (dialog.*cancel)();
        else
            dialog.reject();
    });
    layout->addWidget(box);
}

// While a field has the focus its caption shows white on navy and its text is
// selected; afterwards black on light grey again.
class FocusCaption : public QObject {
public:
    // The field becomes the parent, so this object is deleted with it and nobody has to keep the
    // pointer.
    FocusCaption(QLineEdit* field, QLabel* caption) : QObject(field), m_field(field), m_caption(caption)
    {
        field->installEventFilter(this);
        paint(false);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            paint(true);
            SelectAllText(m_field);
        } else if (event->type() == QEvent::FocusOut) {
            paint(false);
        }
        // Returning false passes the event on; the field needs it to handle the focus change
        // itself.
        return false;
    }

private:
    void paint(bool focus)
    {
        m_caption->setAutoFillBackground(true);
        m_caption->setStyleSheet(focus ? "color: #ffffff; background: #000080;"
                                       : "color: #000000; background: #c0c0c0;");
    }
    QLineEdit* m_field;
    QLabel* m_caption;
};

QLineEdit* captionedField(QFormLayout* form, int captionPhrase)
{
    auto* field = new QLineEdit;
    auto* caption = new QLabel(PhraseText(captionPhrase));
    // The result of new is not kept, since the field owns the object from here on.
    new FocusCaption(field, caption);
    form->addRow(caption, field);
    return field;
}

} // namespace

// Name and code come from the outer keyed "nqInput" when there is one, which also overwrites the
// shared texts; otherwise the texts are shown as they stand. The padding is trimmed on the right
// for editing. A stored date that does not parse as MM/dd/yyyy is replaced by today's.
frmprobdef::frmprobdef(QWidget* parent) : QDialog(parent)
{
    fixedDialog(*this, PhraseText(1000));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    name = captionedField(form, 7454);
    code = captionedField(form, 7455);
    date = new QDateEdit;
    date->setDisplayFormat("MM/dd/yyyy");
    form->addRow(PhraseText(1097), date);
    addButtons(*this, layout, &frmprobdef::ok);
    auto& texts = problemTexts();
    if (GkHandle input = FindOuterByKey("nqInput"); input > 0) {
        texts.Name = GetStringProp(input, PropProductName);
        texts.Code = GetStringProp(input, PropProductCode);
    }
    name->setText(QString::fromStdString(platform::text::trimRight(texts.Name)));
    code->setText(QString::fromStdString(platform::text::trimRight(texts.Code)));
    const QDate given = QDate::fromString(QString::fromStdString(texts.Date), "MM/dd/yyyy");
    date->setDate(given.isValid() ? given : QDate::currentDate());
}

// Name and code are padded to the fixed widths 50 and 25, and the same padded text goes into the
// shared texts and, if it exists, the "nqInput" outer. The two copies have to agree, because the
// constructor prefers the outer's.
void frmprobdef::ok()
{
    auto& texts = problemTexts();
    texts.Name = platform::text::padFixed(name->text().toStdString(), 50);
    texts.Code = platform::text::padFixed(code->text().toStdString(), 25);
    if (GkHandle input = FindOuterByKey("nqInput"); input > 0) {
        SetStringProp(input, PropProductName, texts.Name);
        SetStringProp(input, PropProductCode, texts.Code);
    }
    // Ten characters are the full length of a date in the display format, such as 01/31/2000,
    // which the constructor parses again.
    texts.Date = date->text().toStdString().substr(0, 10);
    accept();
}

// The widgets are filled here and again at every show, so edits that were cancelled do not
// reappear when the same dialog object is shown once more.
frmInputOptions::frmInputOptions(QWidget* parent) : QDialog(parent)
{
    fixedDialog(*this, PhraseText(5284));
    auto* layout = new QVBoxLayout(this);
    problemButton = new QPushButton(PhraseText(3219));
    connect(problemButton, &QPushButton::clicked, this, [this] {
        frmprobdef dialog(this);
        runModal(dialog);
    });
    layout->addWidget(problemButton);
    auto* options = new QGroupBox(PhraseText(106));
    showDescription = new QCheckBox(PhraseText(3352));
    (new QVBoxLayout(options))->addWidget(showDescription);
    layout->addWidget(options);
    auto* units = new QGroupBox(PhraseText(403));
    unitsFrame = units;
    metric = new QRadioButton(PhraseText(1214));
    english = new QRadioButton(PhraseText(1213));
    auto* unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(metric);
    unitsLayout->addWidget(english);
    layout->addWidget(units);
    addButtons(*this, layout, &frmInputOptions::ok, &frmInputOptions::cancel);
    SetFormOptions();
}

void frmInputOptions::showEvent(QShowEvent* event)
{
    // ICalledBy may be set after construction, so the enabled state is worked out again just
    // before showing.
    SetFormOptions();
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmInputOptions::SetFormOptions()
{
    (pathTable().Units != 0 ? english : metric)->setChecked(true);
    showDescription->setChecked(programModeFlags().ShowDescriptions);
    // With ICalledBy at 1 the units and the problem texts are locked, and only the description
    // switch can be changed.
    unitsFrame->setEnabled(ICalledBy != 1);
    problemButton->setEnabled(ICalledBy != 1);
}

void frmInputOptions::ok()
{
    // Units are left alone when their frame was locked; otherwise 0 is metric and 1 is English,
    // the coding SetFormOptions reads.
    if (ICalledBy != 1)
        pathTable().Units = metric->isChecked() ? 0 : 1;
    programModeFlags().ShowDescriptions = showDescription->isChecked();
    SaveShowDescriptionOption();
    // The result is set before accept, so it is already in place when the modal call returns.
    DialogResult = true;
    accept();
}

void frmInputOptions::cancel()
{
    DialogResult = false;
    reject();
}

frmLoadRules::frmLoadRules(QWidget* parent) : QDialog(parent)
{
    fixedDialog(*this, PhraseText(3558));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    sequence = captionedField(form, 2647);
    priority = captionedField(form, 2645);
    stackRestriction = captionedField(form, 2648);
    // Only digits can be typed, which keeps out signs and decimal points. The pattern also matches
    // an empty field, and the range is left to Loading_Error.
    for (QLineEdit* field : {sequence, priority, stackRestriction})
        field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    nonStackable = new QCheckBox(PhraseText(1994));
    layout->addWidget(nonStackable);
    addButtons(*this, layout, &frmLoadRules::ok);
    Loading_Fields();
}

void frmLoadRules::showEvent(QShowEvent* event)
{
    Loading_Fields();
    QDialog::showEvent(event);
}

void frmLoadRules::Loading_Fields()
{
    const ProductRecord& record = productRecord(CurrentProductIndex());
    sequence->setText(QString::number(record.integer(ProductRecord::kSequence)));
    priority->setText(QString::number(record.integer(ProductRecord::kPriorityCode)));
    stackRestriction->setText(QString::number(record.integer(ProductRecord::kStackRestriction)));
    // The box is hidden and unticked when ShowNonStackable is off, whatever the shape record
    // holds.
    nonStackable->setVisible(ShowNonStackable);
    nonStackable->setChecked(ShowNonStackable && shapeRecord(CurrentProductIndex()).NonStackable != 0);
}

// Checks the fields in order and stops at the first one out of range, with a message and the focus
// on that field; true means an error was found. Sequence must lie in 1 to 9999, the other two in 0
// to 9999, so 0 is refused for the sequence but accepted for the priority.
bool frmLoadRules::Loading_Error()
{
    struct Rule {
        QLineEdit* field;
        double low;
        int phrase;
    };
    for (const Rule& rule : {Rule{sequence, 1, 3400}, Rule{priority, 0, 1530}, Rule{stackRestriction, 0, 1532}}) {
        const double value = Val(rule.field->text().toStdString());
        if (value > 9999 || value < rule.low) {
            BeepMsgBox(GetPhrase(rule.phrase), MB_OK, MB_ICONCRITICAL, GetPhrase(2644));
            rule.field->setFocus();
            return true;
        }
    }
    return false;
}

// Relies on Loading_Error having returned false: its limit of 9999 fits an int16_t, whose maximum
// is 32767, so the casts lose nothing but a fraction.
void frmLoadRules::Loading_Values()
{
    ProductRecord& record = productRecord(CurrentProductIndex());
    const auto value = [](QLineEdit* field) { return static_cast<int16_t>(Val(field->text().toStdString())); };
    record.setInteger(ProductRecord::kStackRestriction, value(stackRestriction));
    record.setInteger(ProductRecord::kSequence, value(sequence));
    record.setInteger(ProductRecord::kPriorityCode, value(priority));
    // -1 stands for true, and Loading_Fields takes any non-zero value as ticked. When the box is
    // hidden the flag is written as 0.
    shapeRecord(CurrentProductIndex()).NonStackable = nonStackable->isChecked() && ShowNonStackable ? -1 : 0;
}

void frmLoadRules::ok()
{
    // All fields are checked before one is written, so a refused entry leaves the product record
    // unchanged and the dialog open.
    if (Loading_Error()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    Loading_Values();
    accept();
}

namespace {

// Maps a button's position to the stored code; the last button stores 6, not 3. The constructor
// and ok both use this order, so it has to match the constructor's list of phrases.
constexpr int16_t kFaceCodes[4] = {0, 1, 2, 6};

} // namespace

frmControlFace::frmControlFace(QWidget* parent) : QDialog(parent)
{
    fixedDialog(*this, PhraseText(741));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(PhraseText(741));
    auto* frameLayout = new QVBoxLayout(frame);
    const int phrases[4] = {756, 4450, 6497, 2740};
    const int16_t face = productRecord(CurrentProductIndex()).integer(ProductRecord::kControlFace);
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        options[i] = new QRadioButton(PhraseText(phrases[i]));
        frameLayout->addWidget(options[i]);
        if (face == kFaceCodes[i]) {
            options[i]->setChecked(true);
            any = true;
        }
    }
    // A stored code outside the table, such as 4, shows as the first button, and pressing OK then
    // stores 0.
    if (!any)
        options[0]->setChecked(true);
    layout->addWidget(frame);
    addButtons(*this, layout, &frmControlFace::ok);
}

void frmControlFace::ok()
{
    for (int i = 0; i < 4; ++i)
        if (options[i]->isChecked())
            productRecord(CurrentProductIndex()).setInteger(ProductRecord::kControlFace, kFaceCodes[i]);
    accept();
}

frmChooseLoad::frmChooseLoad(QWidget* parent) : QDialog(parent)
{
    fixedDialog(*this, "Pallet Load to Import");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Pallet Load Type to use");
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[3] = {"Normal", "Multi Dimensional Analysis", "Maximiser"};
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(captions[i]);
        frameLayout->addWidget(options[i]);
    }
    options[0]->setChecked(true);
    layout->addWidget(frame);
    addButtons(*this, layout, &frmChooseLoad::ok, &frmChooseLoad::cancel);
}

// The two switches are read when the dialog is shown, so the caller can set them after
// constructing it.
void frmChooseLoad::showEvent(QShowEvent* event)
{
    options[1]->setEnabled(LoadMDA);
    options[2]->setEnabled(LoadMax);
    QDialog::showEvent(event);
}

void frmChooseLoad::ok()
{
    // Normal gives 1, the second option 2 and the third 3.
    LoadToUse = options[0]->isChecked() ? 1 : options[1]->isChecked() ? 2 : 3;
    m_cancelled = false;
    accept();
}

void frmChooseLoad::cancel()
{
    // 3 is also what the third option gives, so LoadToUse alone does not tell a cancel from that
    // choice; m_cancelled does.
    LoadToUse = 3;
    m_cancelled = true;
    reject();
}

// One list serves the whole program. It lives until exit, so the returned reference stays valid.
std::vector<FailedExport>& FailedExportList()
{
    static std::vector<FailedExport> list;
    return list;
}

frmFailedProducts::frmFailedProducts(QWidget* parent) : QDialog(parent)
{
    fixedDialog(*this, "Failed Export to Analysis");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(PhraseText(3502)));
    auto* header = new QLabel("No.\t" + PhraseText(4766) + "\t" + PhraseText(3503));
    layout->addWidget(header);
    list = new QListWidget;
    // The entries are copied into the widget here, so the list has to be filled before the dialog
    // is constructed.
    for (const FailedExport& entry : FailedExportList()) {
        const QString name = QString::fromStdString(platform::text::padFixed(entry.Name, 12));
        list->addItem(QString::number(entry.Identifier) + "\t" + name + "\t" + name);
    }
    layout->addWidget(list);
    auto* ok = new QPushButton(PhraseText(1));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
    CentreOnScreen(this);
}

} // namespace planner
