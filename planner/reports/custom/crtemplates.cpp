/*
 * Keeps the list of custom report templates in numbered sections of the user settings file and
 * feeds it to the manager dialog and the report menu. ReadTemplateList and WriteTemplateList move
 * it between the file and a cCRTemplates, while the menu functions read the names straight from
 * the file. The number of templates is read from section Template1 alone, so a list that is not
 * empty needs that section. mnuCustomClick opens the manager for index 0 and hands other indexes
 * to RunCustomReport.
 */
#include "reports/customreports.h"

#include "reports/frmtemplate.h"
#include "customreportfiles.h"
#include "dialogparts.h"

#include "results/viewerstate.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/qttext.h"
#include "common/val.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <QAction>

#include <algorithm>
#include <iostream>

namespace reports {

using common::QtText;
using common::StoredText;

namespace {

// Menu item 0 stands for the manager and items 1 to 15 for templates, so the item array needs 16
// places.
constexpr int32_t kShownTemplates = 15;

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}

std::string section(int32_t n)
{
    return "Template" + std::to_string(n);
}

long readInt(int32_t n, const char* key, long def)
{
    return platform::ini::getInt(settingsFile(), section(n), key, def);
}

std::string storedName(int32_t n)
{
    return platform::ini::getString(settingsFile(), section(n), "Name", "");
}

void writeKey(int32_t n, const char* key, const std::string& value)
{
    platform::ini::writeString(settingsFile(), section(n), key, value);
}

// The manager's reading of one section, with its defaults and checks.
void readTemplate(int32_t n, const std::string& name, cProduct& t)
{
    const bool inch = common::pathTable().Units == 1;
    const int16_t programUnits = inch ? 1 : 0;
    t.Number = QString::number(n);
    t.name = QtText(name).toLower();
    t.crWidth = QString::number(readInt(n, "Width", inch ? 6 : 162));
    t.crHeight = QString::number(readInt(n, "Height", inch ? 8 : 203));
    const long units = readInt(n, "Units", programUnits);
    // Checked as a long before the cast, so a stored 65537 falls back to the default instead of
    // wrapping to 1.
    t.units = units == 0 || units == 1 ? static_cast<int16_t>(units) : programUnits;
    const long type = readInt(n, "Type", 2);
    t.crType = type == 1 || type == 2 ? static_cast<int16_t>(type) : 2;
    const long picture = readInt(n, "Picture", 1);
    t.pictureType = picture == 0 || picture == 1 ? static_cast<int16_t>(picture) : 1;
    t.cvType1 = static_cast<int16_t>(readInt(n, "cvType1", 1));
    t.cvType2 = static_cast<int16_t>(readInt(n, "cvType2", 2));
    t.setCRVer(static_cast<int16_t>(readInt(n, "VersionStamp", 1)));
}

// The menu's caption of a template and, kept apart, the name it stands for (an
// '&' in a name would otherwise mark a shortcut).
void showTemplateItem(QAction* item, const std::string& name)
{
    if (!item)
        return;
    // RunCustomReport takes the name from the data: r&d.docx is kept there as R&D.DOCX, while the
    // item's text becomes R&&D.DOCX.
    const QString upper = QtText(name).toUpper();
    item->setData(upper);
    item->setText(QString(upper).replace('&', "&&"));
    item->setVisible(true);
}

void hideItem(QAction* item)
{
    if (item)
        item->setVisible(false);
}

void writeCorruptListLog()
{
    const std::string line = "template1 section in file " + settingsFile() + " is corrupted.\r\n";
    // The log is for support; a log that cannot be written goes to the error stream
    // rather than interrupt the user over a menu that is merely hidden.
    std::string error;
    if (!platform::files::writeAtomic(common::pathTable().SystemFolder + "cusrpt.txt", line, &error))
        std::cerr << error << ": " << line;
}

} // namespace

cProduct* cCRTemplates::Item(int32_t position) const
{
    return position >= 1 && position <= Count() ? m_items[static_cast<std::size_t>(position - 1)].second.get() : nullptr;
}

cProduct* cCRTemplates::Item(const QString& key) const
{
    for (const auto& [k, t] : m_items)
        if (k == key)
            return t.get();
    return nullptr;
}

// Each product has its own allocation, so the returned reference stays valid while m_items grows,
// until that product is removed. Keys are not checked for duplicates; a lookup by key returns the
// first match.
cProduct& cCRTemplates::Add(const QString& key)
{
    m_items.emplace_back(key, std::make_unique<cProduct>());
    return *m_items.back().second;
}

// Removes the first match and leaves the other numbers alone, so a gap remains until renumber
// runs.
bool cCRTemplates::deleteTemplate(const QString& name)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->second->name.compare(name, Qt::CaseInsensitive) == 0) {
            m_items.erase(it);
            return true;
        }
    return false;
}

// Numbers 1, 3, 4 become 1, 2, 3, in the keys and the products alike.
void cCRTemplates::renumber()
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].first = QString::number(i + 1);
        m_items[i].second->Number = m_items[i].first;
    }
}

int32_t StoredTemplateCount()
{
    const double count = common::Val(platform::ini::getString(settingsFile(), "Template1", "TemplateCount", "0"));
    // Capped before the cast, because converting a double too large for int32_t is undefined. A
    // count below 1 means no templates.
    return count < 1 ? 0 : static_cast<int32_t>(std::min(count, 1.0e6));
}

void ReadTemplateList(cCRTemplates& templates)
{
    const int32_t count = StoredTemplateCount();
    for (int32_t n = 1; n <= count; ++n) {
        const std::string name = storedName(n);
        // An unnamed section is skipped while later ones keep their numbers, so the list can have
        // gaps. Templates are appended, so the caller should pass an empty list.
        if (!name.empty())
            readTemplate(n, name, templates.Add(QString::number(n)));
    }
}

// Needs a renumbered list: the count is written into the first template's section, and
// StoredTemplateCount looks for it in Template1.
void WriteTemplateList(const cCRTemplates& templates, int32_t oldCount)
{
    // Going from 5 templates to 3 would otherwise leave Template4 and Template5 in the file.
    for (int32_t n = 1; n <= oldCount; ++n)
        platform::ini::deleteSection(settingsFile(), section(n));
    for (int32_t i = 1; i <= templates.Count(); ++i) {
        const cProduct& t = *templates.Item(i);
        const int32_t n = t.Number.toInt();
        if (i == 1)
            writeKey(n, "TemplateCount", std::to_string(templates.Count()));
        writeKey(n, "Name", oneLine(StoredText(t.name)));
        writeKey(n, "Width", StoredText(t.crWidth));
        writeKey(n, "Height", StoredText(t.crHeight));
        writeKey(n, "Units", std::to_string(t.units));
        writeKey(n, "Type", std::to_string(t.crType));
        writeKey(n, "Picture", std::to_string(t.pictureType));
        writeKey(n, "cvType1", std::to_string(t.cvType1));
        writeKey(n, "cvType2", std::to_string(t.cvType2));
        writeKey(n, "VersionStamp", std::to_string(t.getCRVer()));
    }
}

bool CheckWordVersion()
{
    // RunCustomReport refuses to work while this mode is below 2.
    results::viewerState().WordReportMode = 2;
    return true;
}

void BuildCustomReportMenu(const CustomReportMenu& menu)
{
    if (!CheckWordVersion()) {
        hideItem(menu.entry);
        return;
    }
    if (menu.entry)
        menu.entry->setVisible(true);
    const int32_t count = std::min(StoredTemplateCount(), kShownTemplates);
    if (count == 0) {
        if (menu.items[0])
            menu.items[0]->setVisible(true);
        return;
    }
    for (int32_t n = 1; n <= count; ++n) {
        const std::string name = storedName(n);
        QAction* item = menu.items[static_cast<std::size_t>(n)];
        // An unnamed first section is taken as a damaged list and hides the whole entry; a later
        // unnamed one hides just its own item.
        if (name.empty() && n == 1) {
            writeCorruptListLog();
            hideItem(menu.entry);
            return;
        }
        if (name.empty())
            hideItem(item);
        else if (FindTemplateFile(name))
            showTemplateItem(item, name);
    }
}

void mnuCustomClick(const CustomReportMenu& menu, int index, QWidget* owner)
{
    if (index != 0) {
        RunCustomReport(menu, index, owner);
        return;
    }
    {
        frmTemplate manager(owner);
        // The manager writes the list as it closes, so the names have to be read again from the
        // file after this call.
        common::runModal(manager);
    }
    // All template items are hidden first, so that after a cut from 5 templates to 4 item 5 does
    // not stay visible.
    for (int n = 1; n <= kShownTemplates; ++n)
        hideItem(menu.items[static_cast<std::size_t>(n)]);
    const int32_t count = std::min(StoredTemplateCount(), kShownTemplates);
    for (int32_t n = 1; n <= count; ++n)
        if (const std::string name = storedName(n); !name.empty())
            showTemplateItem(menu.items[static_cast<std::size_t>(n)], name);
}

} // namespace reports
