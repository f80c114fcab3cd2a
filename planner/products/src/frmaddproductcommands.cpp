// The product dialog's menus and the commands of its buttons and menus.

#include "products/frmaddproduct.h"

#include "dialogtext.h"

#include "products/frmlfdesc.h"
#include "products/listdialogs.h"
#include "products/palletloadchooser.h"
#include "products/frmtable.h"
#include "products/productpreview.h"

#include "planner/calculation.h"
#include "planner/frmzqtab.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/optiondialogs.h"
#include "planner/productforms.h"
#include "planner/productkeys.h"

#include "calc/arrangement.h"
#include "calc/calipers.h"

#include "common/colours.h"
#include "common/dialogflag.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/imagechooser.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/qttext.h"


#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace products {

using common::PhraseText;
using common::QtText;

namespace {

// Checked before the product database opens: with 200 products already present,
// productDatabaseCommand shows a message and stops.
constexpr int kMaxProducts = 200;
constexpr int kHelpBackTopic = 2;

QString phraseWith(int number, const char* tail)
{
    return PhraseText(number) + tail;
}

// Product numbers count from 1 while CurrentProductIndex counts from 0, so index 2 is product 3.
// Keys and most planner calls below take the number; shapeRecord takes the index.
int productNumber()
{
    return planner::CurrentProductIndex() + 1;
}

// Sets the program-wide help file, so it has to run before ShowHtmlHelp. The topic is a row of the
// help table and is not range-checked here.
void useHelpTopic(int topic)
{
    const auto& table = common::helpTopicTable();
    common::programHelpFile() = common::pathTable().HelpFolder + table[static_cast<std::size_t>(topic)].file;
}

} // namespace

// Creates the actions without captions and leaves the texts to SetProductMenuPhrases. mnuBar must
// be filled before that call, which writes the bar captions through it.
void frmAddProduct::buildMenus()
{
    mnuBarStrip = new QMenuBar(this);
    auto* tools = mnuBarStrip->addMenu(QString());
    // Slot 1 is the separator, which is why SetProductMenuPhrases captions slots 0 and 2 and
    // passes over it.
    for (std::size_t k = 0; k < mnuTool.size(); ++k)
        mnuTool[k] = k == 1 ? tools->addSeparator() : tools->addAction(QString());
    mnuTool[3]->setVisible(false);
    auto* fill = mnuBarStrip->addMenu(QString());
    for (QAction*& entry : mnuFillWizard)
        entry = fill->addAction(QString());
    mnuFillWizard[0]->setCheckable(true);
    auto* colour = mnuBarStrip->addMenu(QString());
    mnuColour0 = colour->addAction(QString());
    auto* image = mnuBarStrip->addMenu(QString());
    mnuDSH0 = image->addAction(QString());
    auto* help = mnuBarStrip->addMenu(QString());
    for (std::size_t k = 0; k < mnuHelp.size(); ++k)
        mnuHelp[k] = k == 5 ? help->addSeparator() : help->addAction(QString());
    mnuBar = {tools->menuAction(), fill->menuAction(), colour->menuAction(), image->menuAction(), help->menuAction()};
    SetProductMenuPhrases(); // the strip takes its height from its captions
}

// Rewrites captions on actions that already exist, so it can run again without building the menus
// anew.
void frmAddProduct::SetProductMenuPhrases()
{
    static constexpr int kBars[5] = {5244, 4051, 935, 2527, 7};
    for (std::size_t k = 0; k < mnuBar.size(); ++k)
        mnuBar[k]->setText(PhraseText(kBars[k]));
    mnuTool[0]->setText(PhraseText(3459));
    mnuTool[2]->setText(PhraseText(3551));
    mnuFillWizard[0]->setText(phraseWith(3421, "..."));
    mnuFillWizard[1]->setText(phraseWith(3422, "..."));
    mnuColour0->setText(PhraseText(3364));
    mnuDSH0->setText(phraseWith(2522, "..."));
    // The 0 stands at the separator's slot and must stay in step with k == 5 in buildMenus;
    // helpCommand switches on these same positions.
    static constexpr int kHelp[7] = {20, 38, 159, 5383, 6257, 0, 4419};
    for (std::size_t k = 0; k < mnuHelp.size(); ++k)
        if (kHelp[k])
            mnuHelp[k]->setText(PhraseText(kHelp[k]));
    // setChecked does not emit triggered, so showing the tick does not start the arrangement
    // wizard.
    mnuFillWizard[0]->setChecked(m_model->hasArrangement());
}

void frmAddProduct::FillProductNames()
{
    // Clearing and refilling an editable combo box changes its edit text, so what was typed is
    // kept aside and put back, trimmed, at the end.
    const QString typed = cbogProdName->currentText();
    cbogProdName->clear();
    for (const std::string& name : IncludedProductNames())
        cbogProdName->addItem(QtText(name));
    cbogProdName->setEditText(typed.trimmed());
}

// Needs the buttons and menu actions to exist already, since it connects to the pointers that
// buildMenus and the form's construction set.
void frmAddProduct::connectCommands()
{
    auto on = [this](QAction* action, void (frmAddProduct::*command)()) {
        connect(action, &QAction::triggered, this, command);
    };
    connect(cmdColour, &QPushButton::clicked, this, &frmAddProduct::colourCommand);
    on(mnuColour0, &frmAddProduct::colourCommand);
    on(mnuDSH0, &frmAddProduct::imageCommand);
    connect(cmdFillWiz, &QPushButton::clicked, this, &frmAddProduct::defineArrangementCommand);
    on(mnuFillWizard[0], &frmAddProduct::defineArrangementCommand);
    on(mnuFillWizard[1], &frmAddProduct::clearArrangementCommand);
    connect(cmdLoadRules, &QPushButton::clicked, this, &frmAddProduct::loadRulesCommand);
    connect(cmdControlFace, &QPushButton::clicked, this, &frmAddProduct::controlFaceCommand);
    connect(cmdProduct, &QPushButton::clicked, this, &frmAddProduct::productDatabaseCommand);
    connect(cmdInput, &QPushButton::clicked, this, &frmAddProduct::inputCommand);
    connect(cmdPallet, &QPushButton::clicked, this, &frmAddProduct::palletCommand);
    connect(updnTrayWallUp, &QToolButton::clicked, this, [this] { trayWallCommand(true); });
    connect(updnTrayWallDown, &QToolButton::clicked, this, [this] { trayWallCommand(false); });
    // clicked comes from the user alone; a setChecked in code does not reach showLayersCommand.
    connect(chkShowLayers, &QCheckBox::clicked, this, &frmAddProduct::showLayersCommand);
    on(mnuTool[0], &frmAddProduct::productNamesCommand);
    on(mnuTool[2], &frmAddProduct::palletInfoCommand);
    // The separator gets a connection too, which does no harm because a separator is not
    // triggered.
    for (std::size_t k = 0; k < mnuHelp.size(); ++k)
        connect(mnuHelp[k], &QAction::triggered, this, [this, k] { helpCommand(static_cast<int>(k)); });
}

// Looks the outer up by key on each call instead of keeping a handle. Callers treat a result of 0
// or less as no outer.
GkHandle frmAddProduct::productOuter() const
{
    return common::FindOuterByKey(planner::ProductKey(productNumber()));
}

// A chosen colour takes the place of a 3-D image.
void frmAddProduct::colourCommand()
{
    const GkHandle outer = productOuter();
    if (outer <= 0)
        return;
    const uint32_t colour = common::ChooseColour(this);
    // A cancelled dialog is recognised by this flag and not by the colour returned, so the test
    // must come before the colour is used.
    if (common::ColourDialogCancelled())
        return;
    const int16_t kind = common::GetWordProp(outer, common::PropProductType);
    // Kinds 400 and 401 are coloured through the product number; for other kinds the faces of the
    // outer are coloured directly and the face style goes back to 0.
    if (kind == 400 || kind == 401) {
        planner::SetSecondaryPackColour(productNumber(), colour);
    } else {
        common::SetFaceColourWhiteBack(outer, colour);
        common::SetWordProp(outer, common::PropFaceStyle, 0);
    }
    // The record is addressed by the zero-based index, unlike SetSecondaryPackColour above:
    // product 3 has its colour in record 2.
    planner::shapeRecord(planner::CurrentProductIndex()).Colour = static_cast<int32_t>(colour);
    common::RemoveProp(outer, common::PropImageFile);
    common::RemoveProp(outer, common::PropImageMode);
    readFields();
    m_model->redrawWhenDrawable(ProductDialogModel::Redraw::Colour);
}

void frmAddProduct::imageCommand()
{
    // Preset to -1 so that a chooser which leaves the flag alone counts as cancelled, and nothing
    // is read or redrawn.
    common::DialogFlag() = -1;
    common::ShowImageWrapChooser(productOuter(), this);
    if (common::DialogFlag() == -1)
        return;
    readFields();
    m_model->redrawWhenDrawable(ProductDialogModel::Redraw::Image);
}

// The menu is ticked also when the wizard ended without an arrangement.
void frmAddProduct::defineArrangementCommand()
{
    calc::nqArrangeWizZQ arrangement;
    // The number is narrowed to a byte, which holds up to 255 and so covers the limit of 200
    // products.
    arrangement.newArrangement(static_cast<uint8_t>(productNumber()));
    mnuFillWizard[0]->setChecked(true);
    // While an arrangement exists the piece count comes from it, so the box is locked and shows
    // getNoPieces. clearArrangementCommand unlocks it again.
    txtcNoPieces->setEnabled(false);
    txtcNoPieces->setText(QString::number(getNoPieces(productNumber())));
}

void frmAddProduct::clearArrangementCommand()
{
    mnuFillWizard[0]->setChecked(false);
    planner::ClearProductArrangement(productNumber());
    // The box becomes editable with the text it already shows; this command writes no new count.
    txtcNoPieces->setEnabled(true);
}

void frmAddProduct::loadRulesCommand()
{
    planner::frmLoadRules rules(this);
    const int type = m_model->fields().type;
    // Types 5 to 9, both ends included, get the non-stackable choice. It is set before the dialog
    // runs.
    rules.ShowNonStackable = type >= 5 && type <= 9;
    common::runModal(rules);
}

void frmAddProduct::controlFaceCommand()
{
    planner::frmControlFace face(this);
    common::runModal(face);
}

void frmAddProduct::productDatabaseCommand()
{
    if (planner::ProductCount() >= kMaxProducts) {
        common::BeepMsgBox(common::GetPhrase(1990), common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(2644));
        return;
    }
    // Without a planner window, or when no database is chosen, the command ends here and the
    // fields stay as they are.
    if (!m_window || !planner::ChooseProductDatabase(*m_window))
        return;
    planner::ShowDatabasePicker(*m_window);
    // The path is read after the picker has closed, then the model's fields are refilled, and
    // showFields puts them in the boxes last.
    planner::ReadProductDbPath();
    m_model->Product_Fields();
    showFields();
}

void frmAddProduct::trayWallCommand(bool up)
{
    // The fields are read first so that the step starts from what is typed. The third dimension is
    // written back beside the wall because both are taken from the model after the step.
    readFields();
    const bool changed = m_model->stepTrayWall(up);
    txtcTrayWall->setText(QtText(m_model->fields().trayWall));
    txtcProdDim[2]->setText(QtText(m_model->fields().dims[2]));
    if (changed && m_model->hasAllSizes())
        drawPreview();
    // Handles waiting events, repaints of the two boxes among them, before the click handler
    // returns.
    QApplication::processEvents();
}

void frmAddProduct::showLayersCommand()
{
    planner::ShowProductLayers(productNumber(), chkShowLayers->isChecked());
    readFields();
    // A preview needs both complete sizes and an existing outer; otherwise the layer setting
    // changes without a drawing.
    if (m_model->hasAllSizes() && productOuter() > 0)
        drawPreview();
}

void frmAddProduct::productNamesCommand()
{
    ShowPackNames(this);
    // A flag of -1 after the names dialog leaves the list as it is.
    if (common::DialogFlag() != -1)
        FillProductNames();
}

void frmAddProduct::palletInfoCommand()
{
    auto& settings = loadFileDescription();
    // The description dialog is given just its parent window, so the load and the product number
    // go into the shared settings before it opens.
    settings.lfLoadHnd = common::currentLoad();
    settings.lfNo = static_cast<int16_t>(productNumber());
    ShowLoadFileDescription(this);
}

void frmAddProduct::helpCommand(int entry)
{
    switch (entry) {
    case 0:
    case 1:
        // Entries 0 and 1 share one topic, 15 in mode 1 and 16 otherwise, and differ in the
        // argument given to ShowHtmlHelp.
        useHelpTopic(m_model->uMode() == 1 ? 15 : 16);
        common::ShowHtmlHelp(entry == 0 ? 1 : 2);
        break;
    case 2:
    case 4:
        useHelpTopic(entry == 2 ? 4 : 12);
        common::ShowHtmlHelp(1);
        // Puts the shared help file back to the dialog's own topic, so that later help does not
        // open at the one just shown.
        useHelpTopic(kHelpBackTopic);
        break;
    case 3: ShowFractionTable(this); break;
    case 6: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: common::MessageBeep(); break;
    }
}

void frmAddProduct::palletCommand()
{
    // The flag is down while the chooser is open and then takes its result, so a value from an
    // earlier import cannot linger.
    bImportBuild = false;
    bImportBuild = ShowPalletLoadChooser(this, 1);
    if (bImportBuild)
        m_model->DrawPalletLoadObject();
}

void frmAddProduct::inputCommand()
{
    planner::frmInputOptions options(this);
    options.ICalledBy = 1;
    common::runModal(options);
    // The units letter is written once the options dialog has closed, since the units may have
    // been changed there: E for units 1, M for anything else.
    loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1,
                                             common::pathTable().Units == 1 ? "E" : "M");
    readFields();
    showFields();
}

} // namespace products
