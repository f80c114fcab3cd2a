/*
 * Lets the user pick a wizard type and edit the option string that goes with it, one or two
 * characters per option. The constructor builds the controls, then captions them, then sets them
 * from the stored type and options; that order matters because the later steps use the widgets
 * made by the first. Selecting a wizard enables the groups that apply to it. Until OK is pressed
 * the changes live in the controls alone; cmdOkClick then writes the string to the load records
 * and the type to the program mode flags, while Cancel stores nothing.
 */
#include "calc/frmwizoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "calc/wizardoptions.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "loadrecords/records.h"
#include "platform/text.h"

namespace calc {

namespace {

using common::PhraseText;

// OptLoadWiz index by wizard type, and back.
constexpr std::array<int16_t, 4> kTypeOfChoice = {BuiltInContainerWizard, LoadingComponentWizard, EditTruckWizard,
                                                  FixedOptionsWizard};

// Gives -1 for a type that has no button; the callers then leave the selection as it is.
int choiceOfType(int16_t type)
{
    for (int i = 0; i < 4; ++i)
        if (kTypeOfChoice[static_cast<std::size_t>(i)] == type)
            return i;
    return -1;
}

// Returned by value, so edits to the result reach the records only through setWizardOptions.
std::string options()
{
    return loadrecords::loadRecords().input.wizardOptions();
}

// Reads the leading digits and stops at the first other character: "07" gives 7, "5a" gives 5, and
// an empty text or one starting with a blank gives 0. There is no overflow check; the callers pass
// at most two characters.
int valOf(const std::string& text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The box takes over the layout, which is how makeChoices and buildControls can later reach it
// through box->layout().
QGroupBox* group(QWidget* parent, QLayout* layout)
{
    auto* box = new QGroupBox(parent);
    box->setLayout(layout);
    return box;
}

// Fills the array with new buttons in index order, so a button's index is the choice it stands
// for. The box needs its layout beforehand, and it owns both the buttons and their exclusive
// group.
template <std::size_t N>
void makeChoices(std::array<QRadioButton*, N>& buttons, QGroupBox* box)
{
    auto* exclusive = new QButtonGroup(box);
    for (auto& button : buttons) {
        button = new QRadioButton(box);
        exclusive->addButton(button);
        box->layout()->addWidget(button);
    }
}

} // namespace

frmWizOptions::frmWizOptions(QWidget* parent) : QDialog(parent)
{
    buildControls();
    setCaptions();
    fillFromRecords();
    // With this as the receiver, the shot is dropped if the dialog is destroyed before it fires.
    QTimer::singleShot(10, this, &frmWizOptions::TimerLoadRules);
}

void frmWizOptions::buildControls()
{
    pan3LoadWiz = group(this, new QVBoxLayout);
    makeChoices(OptLoadWiz, pan3LoadWiz);
    // The signal also fires for the button that is switched off, so only the one going on is
    // passed to OptLoadWizClick. The connection exists before fillFromRecords runs, so setting the
    // stored wizard there already enables the right groups.
    for (int i = 0; i < 4; ++i)
        connect(OptLoadWiz[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptLoadWizClick(i);
        });

    fraPriority = group(this, new QVBoxLayout);
    makeChoices(optCmplxPriority, fraPriority);
    fraCodes = group(this, new QVBoxLayout);
    for (QCheckBox** box : {&chkSeqCodes, &chkOrientCodes, &chkStackRest, &chkLoadCodes}) {
        *box = new QCheckBox(fraCodes);
        fraCodes->layout()->addWidget(*box);
    }
    // Hidden boxes still keep a checked state, which fillFromRecords sets and cmdOkClick reads.
    chkOrientCodes->hide();
    chkLoadCodes->hide();
    fraLoads = group(this, new QVBoxLayout);
    makeChoices(optCmplxNumLoads, fraLoads);
    fraLoadDirection = group(this, new QVBoxLayout);
    makeChoices(optLoadDir, fraLoadDirection);
    fraStackRest = group(this, new QVBoxLayout);
    makeChoices(optStackRest, fraStackRest);

    fraOvhFactor = group(this, new QHBoxLayout);
    txtOverhang = new QLineEdit(fraOvhFactor);
    // Two characters and a digits-only validator hold typed input to 0 to 99 or an empty field.
    txtOverhang->setMaxLength(2);
    txtOverhang->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtOverhang));
    txtOverhang->setFixedWidth(40);
    UpDownUp = new QToolButton(fraOvhFactor);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(fraOvhFactor);
    UpDownDown->setArrowType(Qt::DownArrow);
    lblOverhang = new QLabel(fraOvhFactor);
    for (QWidget* w : std::initializer_list<QWidget*>{txtOverhang, UpDownUp, UpDownDown, lblOverhang})
        fraOvhFactor->layout()->addWidget(w);
    connect(UpDownUp, &QToolButton::clicked, this, &frmWizOptions::UpDownOverhangUp);
    connect(UpDownDown, &QToolButton::clicked, this, &frmWizOptions::UpDownOverhangDown);

    auto* optionsGrid = new QGridLayout;
    optionsGrid->addWidget(fraPriority, 0, 0);
    optionsGrid->addWidget(fraCodes, 0, 1);
    optionsGrid->addWidget(fraLoads, 1, 0);
    optionsGrid->addWidget(fraLoadDirection, 1, 1);
    optionsGrid->addWidget(fraStackRest, 2, 0);
    optionsGrid->addWidget(fraOvhFactor, 2, 1);
    // Setting the grid as this box's layout moves the option frames from the dialog into the box.
    pan3LoadOpts = group(this, optionsGrid);

    cmdOk = new QPushButton(this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmWizOptions::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pan3LoadWiz);
    layout->addWidget(pan3LoadOpts);
    layout->addLayout(buttons);
}

void frmWizOptions::setCaptions()
{
    setWindowTitle(PhraseText(2644));
    cmdCancel->setText(PhraseText(2));
    cmdOk->setText(PhraseText(1));
    pan3LoadWiz->setTitle(PhraseText(3554));
    // These phrases follow the button order of kTypeOfChoice, so a change of order has to be made
    // in both.
    const std::array<int, 4> wizards = {2659, 3555, 3556, 4807};
    for (std::size_t i = 0; i < 4; ++i)
        OptLoadWiz[i]->setText(PhraseText(wizards[i]));
    pan3LoadOpts->setTitle(PhraseText(2644));
    fraPriority->setTitle(PhraseText(2653));
    const std::array<int, 4> priorities = {2654, 2655, 2656, 2657};
    for (std::size_t i = 0; i < 4; ++i)
        optCmplxPriority[i]->setText(PhraseText(priorities[i]));
    fraCodes->setTitle(PhraseText(3558));
    chkSeqCodes->setText(PhraseText(2649));
    chkOrientCodes->setText(PhraseText(2650));
    chkStackRest->setText(PhraseText(2658));
    chkLoadCodes->setText(PhraseText(2679));
    fraLoads->setTitle(PhraseText(3559));
    optCmplxNumLoads[0]->setText(PhraseText(3575));
    optCmplxNumLoads[1]->setText(PhraseText(2652));
    fraOvhFactor->setTitle(PhraseText(2661) + ":");
    lblOverhang->setText(PhraseText(2662));
    fraLoadDirection->setTitle(PhraseText(3577));
    optLoadDir[0]->setText(PhraseText(3560));
    optLoadDir[1]->setText(PhraseText(3561));
    fraStackRest->setTitle(PhraseText(3578));
    optStackRest[0]->setText(PhraseText(3563));
    optStackRest[1]->setText(PhraseText(3564));
}

// Checking the wizard button comes first, because OptLoadWizClick then runs and sets the enabled
// states and the overhang text. The overhang is therefore not set again below.
void frmWizOptions::fillFromRecords()
{
    const int choice = choiceOfType(programModeFlags().WizardType);
    if (choice >= 0)
        OptLoadWiz[static_cast<std::size_t>(choice)]->setChecked(true);
    QCoreApplication::processEvents();
    // For this wizard the option controls stay disabled and are not filled from the string.
    if (programModeFlags().WizardType == EditTruckWizard)
        return;

    const std::string o = options();
    // Any character but '0' counts as on, here and for the other check boxes.
    chkSeqCodes->setChecked(OptionAt(o, 1) != '0');
    chkOrientCodes->setChecked(true);
    chkOrientCodes->setEnabled(false);
    chkStackRest->setChecked(OptionAt(o, 3) != '0');
    chkLoadCodes->setChecked(OptionAt(o, 12) != '0');
    optStackRest[OptionAt(o, 4) == '2' ? 1 : 0]->setChecked(true);
    const char direction = OptionAt(o, 5);
    // Both '2' and '4' select the second direction, but cmdOkClick writes '3' or '4', so a stored
    // '2' comes back as '4' when saved with choice 1.
    optLoadDir[direction == '2' || direction == '4' ? 1 : 0]->setChecked(true);
    optCmplxNumLoads[OptionAt(o, 6) != '0' ? 1 : 0]->setChecked(true);
    const char priority = OptionAt(o, 7);
    // The digit picks the button one below it, so '3' checks index 2. Any other character leaves
    // no button checked, and saving then falls back to priority 1.
    if (priority >= '1' && priority <= '4')
        optCmplxPriority[static_cast<std::size_t>(priority - '1')]->setChecked(true);
}

// Fires once, 10 ms after loading: the form's own set-up may have moved the
// wizard choice, so it is put back from the wizard type.
void frmWizOptions::TimerLoadRules()
{
    QCoreApplication::processEvents();
    const int choice = choiceOfType(programModeFlags().WizardType);
    // A button that is already checked emits no signal, so in that case the overhang text is not
    // reloaded.
    if (choice >= 0)
        OptLoadWiz[static_cast<std::size_t>(choice)]->setChecked(true);
    QCoreApplication::processEvents();
}

// The controls are switched along with their frames, since a child disabled on its own stays
// disabled when its frame is enabled again.
void frmWizOptions::enableOptions(bool codes, bool others, bool loads)
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraCodes, chkSeqCodes})
        w->setEnabled(codes);
    for (QWidget* w :
         std::initializer_list<QWidget*>{fraPriority, chkStackRest, chkLoadCodes, fraOvhFactor, txtOverhang, UpDownUp,
                                         UpDownDown, lblOverhang, fraStackRest, fraLoadDirection})
        w->setEnabled(others);
    for (auto* b : optCmplxPriority)
        b->setEnabled(others);
    for (auto* b : optStackRest)
        b->setEnabled(others);
    for (auto* b : optLoadDir)
        b->setEnabled(others);
    fraLoads->setEnabled(loads);
    for (auto* b : optCmplxNumLoads)
        b->setEnabled(loads);
    // Holds for each wizard, even where the frame around this box is enabled.
    chkOrientCodes->setEnabled(false);
}

// Index 0 leaves out the options that only index 1 uses; indexes 2 and 3 have nothing to set and
// disable all the groups.
void frmWizOptions::OptLoadWizClick(int index)
{
    switch (index) {
    case 0:
        enableOptions(true, false, true);
        txtOverhang->clear();
        break;
    case 1:
        enableOptions(true, true, true);
        // The overhang is the two characters from position 8, counted from 1, so "05" is shown as
        // 5. The string needs at least seven characters, or substr throws.
        txtOverhang->setText(QString::number(valOf(options().substr(7, 2))));
        break;
    default:
        enableOptions(false, false, false);
        txtOverhang->clear();
        break;
    }
}

void frmWizOptions::UpDownOverhangUp()
{
    stepOverhang(+1);
}

void frmWizOptions::UpDownOverhangDown()
{
    stepOverhang(-1);
}

// Stepping down stops at 1 and stepping up at 99. An empty field counts as 0, so one step up gives
// 1, and a step down shows 0.
void frmWizOptions::stepOverhang(int step)
{
    int value = valOf(txtOverhang->text().toStdString());
    if ((step < 0 && value > 1) || (step > 0 && value < 99))
        value += step;
    txtOverhang->setText(QString::number(value));
    // Focus and selection let the next typed digit replace the number.
    txtOverhang->setFocus();
    txtOverhang->selectAll();
}

int frmWizOptions::chosenWizard() const
{
    for (int i = 0; i < 4; ++i)
        if (OptLoadWiz[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

// Starts from the stored string and overwrites single positions, so options without a control here
// keep their values. With no wizard chosen nothing is stored, yet the dialog still closes as
// accepted.
void frmWizOptions::cmdOkClick()
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    std::string o = options();
    const int choice = chosenWizard();
    if (choice == 0 || choice == 1) {
        o = WithOption(o, 1, flag(chkSeqCodes->isChecked()));
        // Choice 1 stores this option as on whatever the hidden box holds.
        o = WithOption(o, 2, choice == 0 ? flag(chkOrientCodes->isChecked()) : "1");
        o = WithOption(o, 6, flag(optCmplxNumLoads[1]->isChecked()));
    }
    if (choice == 1) {
        o = WithOption(o, 3, flag(chkStackRest->isChecked()));
        o = WithOption(o, 4, optStackRest[0]->isChecked() ? "1" : "2");
        o = WithOption(o, 5, optLoadDir[0]->isChecked() ? "3" : "4");
        int priority = 1;
        for (int i = 3; i >= 0; --i)
            if (optCmplxPriority[static_cast<std::size_t>(i)]->isChecked())
                priority = i + 1;
        o = WithOption(o, 7, std::to_string(priority));
        // The field has a fixed width of two digits, so 7 is stored as "07", the form that
        // OptLoadWizClick reads back.
        const int overhang = valOf(txtOverhang->text().toStdString()) % 100;
        o = WithOption(o, 8, std::string(1, char('0' + overhang / 10)) + char('0' + overhang % 10));
        o = WithOption(o, 10, "01");
        o = WithOption(o, 12, flag(chkLoadCodes->isChecked()));
    }
    // Replaces the whole string, stored values included. Choice 2 changes no option and only
    // switches the type below.
    if (choice == 3)
        o = kFixedWizardOptions;
    if (choice >= 0) {
        loadrecords::loadRecords().input.setWizardOptions(o);
        programModeFlags().WizardType = kTypeOfChoice[static_cast<std::size_t>(choice)];
    }
    accept();
}

} // namespace calc
