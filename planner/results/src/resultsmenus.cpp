/*
 * Builds the results window's toolbar, menus and menu bar from tables and keeps the menu actions
 * in a map keyed by menu name and item number. Construction leaves most texts blank, and
 * applyCaptions fills them in from the caption table. Commands come from outside: wirePlaceholders
 * gives items a recording handler, and wire replaces it with real work. Toolbar buttons borrow
 * their commands, since runButton looks up the button's key and fires the matching menu item.
 */
#include "results/resultsmenus.h"

#include "results/resultscaptions.h"

#include "common/phrasetext.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace results {

namespace {

// The toolbar's buttons by key; "" is a separator.
constexpr const char* kButtonKeys[21] = {"",         "Back",      "Save",      "Print",     "PPreview",
                                         "Product Name/Code",     "Change Pack Colour",    "3D Image",
                                         "Add Image", "Zoom",      "",          "Last Soln", "Next Soln",
                                         "",         "Jump Soln", "",          "WPP",       "Editor",
                                         "",         "CreatePDF", "emailPDF"};

// What each toolbar button does, by its key: the menu item whose command it
// runs; none for the solution-stepping buttons, which do nothing here.
struct ButtonCommand {
    const char* key;
    const char* menu;
    int index;
};
// Keys are matched by exact text with kButtonKeys, so a key changed in one table has to change in
// the other, or the button does nothing.
constexpr ButtonCommand kButtonCommands[] = {
    {"Back", "mnuFile", 1},         {"Save", "mnuFile", 4},
    {"Print", "mnuPrnOrder", 1},    {"PPreview", "mnuPrevwOrder", 1},
    {"Product Name/Code", "mnuView", 6}, {"Change Pack Colour", "mnuColour", 1},
    {"3D Image", "mnuImage", 1},    {"Add Image", "mnuImage", 2},
    {"Zoom", "mnuView", 1},         {"Last Soln", nullptr, 0},
    {"Next Soln", nullptr, 0},      {"Jump Soln", nullptr, 0},
    {"WPP", "mnuWPP", 2},           {"Editor", "mnuEdit", 4},
    {"CreatePDF", "mnuPDF", 1},     {"emailPDF", "mnuAttach", 2},
};

// Which menu stands under each item of the menu bar, and the items that open a
// menu of their own.
constexpr const char* kBarMenus[10] = {"mnuFile",   "mnuEdit", "mnuView", "mnuExport",   "mnuColour",
                                       "mnuImage",  "mnuWPP",  "mnuemail", "mnuInternet", "mnuHelp"};
struct SubMenu {
    const char* parent;
    int index;
    const char* child;
};
constexpr SubMenu kSubMenus[] = {
    {"mnuFile", 10, "mnuCustom"},   {"mnuFile", 12, "mnuPrevwOrder"}, {"mnuFile", 13, "mnuPrnOrder"},
    {"mnuView", 4, "mnuLabel"},     {"mnuView", 8, "mnuAlert"},       {"mnuView", 11, "mnuBuild"},
    {"mnuView", 12, "mnuSides"},    {"mnuView", 18, "mnuRPTStyle"},
    {"mnuExport", 2, "mnuSinfo"},   {"mnuExport", 3, "mnuExport2"},   {"mnuExport", 4, "mnuExport3"},
    {"mnuExport2", 1, "mnuExport5"}, {"mnuExport3", 1, "mnuExport7"}, {"mnuExport3", 2, "mnuExport8"},
    {"mnuExport3", 4, "mnuPDF"},    {"mnuemail", 1, "mnuAttach"},     {"mnuemail", 3, "mnuhelpDesk"},
    {"mnuWPP", 1, "mnuCatalog"},    {"mnuCatalog", 1, "mnuCatalogNew"}, {"mnuCatalog", 5, "mnuDesc"},
    {"mnuRCitem", 10, "mnuRotate"}, {"mnuRCitem", 18, "mnuRCPP"},     {"mnuRCitem", 19, "mnuRCPrint"},
    {"mnuRCitem", 23, "mnuBV"},     {"mnuRCitem", 25, "mnuSV"},       {"mnuRCitem", 29, "mnuShowAll"},
    {"mnuRCitem", 31, "mnuRCemail"},
};

} // namespace

// The order matters: buildMenuBar hangs submenus on items that buildMenus has made. Slot 0 of the
// buttons stays null because buttons count from 1.
ResultsMenus::ResultsMenus(QMainWindow& window) : m_window(window), m_buttons(21, nullptr)
{
    buildToolbar();
    buildMenus();
    buildMenuBar();
}

void ResultsMenus::buildToolbar()
{
    m_toolbar = m_window.addToolBar("tbargMVG");
    m_toolbar->setObjectName("tbargMVG");
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 1; i <= 20; ++i) {
        const std::string key = kButtonKeys[i];
        QAction* button = key.empty() ? m_toolbar->addSeparator() : m_toolbar->addAction(QString::fromStdString(key));
        // The key travels with the action for runButton, so the command does not depend on a
        // displayed text. A separator carries an empty key, which matches no command.
        button->setData(QString::fromStdString(key));
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
}

// Every menu named in the caption table with its items in the table's order,
// and the rotation menu of quarter turns.
void ResultsMenus::buildMenus()
{
    for (const CaptionEntry& entry : ResultsCaptionTable()) {
        const std::string control = entry.control;
        if (control.rfind("mnu", 0) != 0 || control == "mnuBar")
            continue;
        // The reference points into the map, so a new menu is stored as it is made. This comes
        // before the index test, so an entry with index 0 also creates its menu.
        QMenu*& menu = m_menus[control];
        if (!menu)
            menu = new QMenu(&m_window);
        if (entry.index == 0)
            continue; // the menu's own caption
        // Phrase 0 makes a separator, which still takes its number in m_items.
        QAction* item = entry.phrase == 0 ? menu->addSeparator() : menu->addAction(QString());
        m_items[{control, entry.index}] = item;
    }
    QMenu*& rotate = m_menus["mnuRotate"];
    rotate = new QMenu(&m_window);
    for (int i = 1; i <= 4; ++i) {
        // Item 1 is 0 degrees and item 3 is (3 - 1) * 90 = 180 degrees.
        QAction* item = rotate->addAction(QString::number((i - 1) * 90) + QChar(0x00B0));
        item->setCheckable(true);
        m_items[{"mnuRotate", i}] = item;
    }
    // The caption table has to name these three menus and item 2 of mnuView: looking up an absent
    // key with [] would yield a null pointer, which is used at once.
    for (const char* checkable : {"mnuLabel", "mnuRPTStyle", "mnuDesc"})
        for (QAction* item : m_menus[checkable]->actions())
            item->setCheckable(true);
    m_items[{"mnuView", 2}]->setCheckable(true);
}

void ResultsMenus::buildMenuBar()
{
    // A pair is skipped when its parent item or its child menu was not built.
    for (const SubMenu& sub : kSubMenus)
        if (QAction* parent = item(sub.parent, sub.index); parent && m_menus.count(sub.child))
            parent->setMenu(m_menus.at(sub.child));
    for (int i = 0; i < 10; ++i) {
        QMenu* menu = m_menus[kBarMenus[i]];
        // addMenu returns the menu's own action, so the bar caption is set through the mnuBar
        // item. Bar items count from 0, unlike those of the menus.
        QAction* bar = m_window.menuBar()->addMenu(menu);
        m_items[{"mnuBar", i}] = bar;
    }
    m_rightClick = m_menus["mnuRCitem"];
    // The Export and Exit item and Help item 5 show only as the captions decide.
    m_items[{"mnuFile", 17}] = m_menus["mnuFile"]->addAction(QString());
    m_items[{"mnuFile", 18}] = m_menus["mnuFile"]->addAction(QString());
    m_items[{"mnuFile", 18}]->setVisible(false);
}

// Uses find, so asking for an unknown item gives null and adds no empty entry to the map.
QAction* ResultsMenus::item(const std::string& menu, int index) const
{
    const auto found = m_items.find({menu, index});
    return found == m_items.end() ? nullptr : found->second;
}

QAction* ResultsMenus::button(int index) const
{
    return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

QMenu* ResultsMenus::menu(const std::string& name) const
{
    const auto found = m_menus.find(name);
    return found == m_menus.end() ? nullptr : found->second;
}

// The action is entered in the map but not added to a menu, and it replaces one held under the
// same key. It must not be null, as the loops over m_items use it unchecked.
void ResultsMenus::addItem(const std::string& menu, int index, QAction* item)
{
    m_items[{menu, index}] = item;
}

void ResultsMenus::wirePlaceholders(const std::vector<std::string>& skipped,
                                    const std::function<void(const std::string&)>& record)
{
    for (const auto& [key, action] : m_items) {
        const std::string& menu = key.first;
        if (menu == "mnuBar" || action->menu() || std::find(skipped.begin(), skipped.end(), menu) != skipped.end())
            continue;
        const std::string name = menu + "(" + std::to_string(key.second) + ")";
        // The name and the callback are copied into the handler, since it runs after this call has
        // ended.
        QObject::connect(action, &QAction::triggered, &m_window, [record, name] { record(name); });
        action->setProperty(kPlaceholder, true);
    }
}

// Handlers made here share m_window as receiver, so the disconnect drops the recording handler and
// an earlier wire on the same action; the last wiring wins. A null action is ignored, so item()
// results can be passed directly.
void ResultsMenus::wire(QAction* action, std::function<void()> run)
{
    if (action == nullptr)
        return;
    QObject::disconnect(action, &QAction::triggered, &m_window, nullptr);
    action->setProperty(kPlaceholder, false);
    QObject::connect(action, &QAction::triggered, &m_window, [run = std::move(run)] { run(); });
}

// Names take the form that wirePlaceholders records, such as mnuFile(4). Items since given to wire
// are left out because it clears the property.
std::vector<std::string> ResultsMenus::placeholderItems() const
{
    std::vector<std::string> names;
    for (const auto& [key, action] : m_items)
        if (action->property(kPlaceholder).toBool() && !action->isSeparator() && action->menu() == nullptr)
            names.push_back(key.first + "(" + std::to_string(key.second) + ")");
    return names;
}

// Buttons get the caption as a tooltip and keep their key as text. No action is created, so it can
// be run again to renew the texts.
void ResultsMenus::applyCaptions()
{
    for (const CaptionEntry& entry : ResultsCaptionTable()) {
        const std::string control = entry.control;
        const QString text = entry.phrase == 0 ? QString("-") : common::PhraseText(entry.phrase);
        if (control == "mnuBar") {
            if (QAction* bar = item("mnuBar", entry.index))
                bar->setText(text);
        } else if (control == "tbargMVG") {
            if (QAction* tool = button(entry.index))
                tool->setToolTip(text);
        } else if (control.rfind("mnu", 0) == 0) {
            // A submenu is named by its item in the parent menu; an item 0 is an item like the others.
            if (QAction* action = item(control, entry.index); action && entry.phrase != 0)
                action->setText(text);
        }
    }
}

// Needs these items to exist, since the results of item() and button() are used without a test.
void ResultsMenus::setStandardShortcuts()
{
    item("mnuFile", 1)->setShortcut(QKeySequence("Ctrl+W"));
    item("mnuFile", 4)->setShortcut(QKeySequence("Ctrl+S"));
    item("mnuFile", 17)->setShortcut(QKeySequence("Ctrl+Q"));
    item("mnuHelp", 3)->setShortcut(QKeySequence("F1"));
    button(3)->setShortcut(QKeySequence("Ctrl+P"));
}

// Emits the signal instead of calling trigger(), so a disabled item runs too and a checkable one
// keeps its tick as it is.
void ResultsMenus::runItem(const std::string& menu, int index)
{
    if (QAction* action = item(menu, index); action != nullptr && action->menu() == nullptr)
        emit action->triggered(action->isChecked());
}

// Button 16, for example, has the key WPP and so runs item 2 of mnuWPP. Keys with a null menu,
// such as Next Soln, run nothing.
void ResultsMenus::runButton(int index)
{
    QAction* pressed = button(index);
    if (pressed == nullptr)
        return;
    const std::string key = pressed->data().toString().toStdString();
    for (const ButtonCommand& command : kButtonCommands)
        if (key == command.key && command.menu != nullptr)
            runItem(command.menu, command.index);
}

} // namespace results
