/*
 * Small independent helpers for entry boxes, texts and printing. They select, remove or trim
 * characters, turn codes into letters, compose a toolbar hint and send report pages to the current
 * printer. They keep no state of their own here.
 */
#include "planner/entryfields.h"

#include "reports/classicprint.h"
#include "reports/pagesettings.h"
#include "reports/pagesettingsrecord.h"
#include "reports/reportpage.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"

#include "platform/text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace planner {

namespace {

bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// A number of zero or more with a decimal point is selected without its last character, so "12.5"
// has "12." selected. Texts such as "125", "-1.5" or "abc" are selected whole.
void SelectFieldText(QLineEdit& field)
{
    const QString text = field.text();
    field.setCursorPosition(0);
    if (text.contains('.') && isNumeric(text) && text.trimmed().toDouble() >= 0)
        field.setSelection(0, static_cast<int>(text.size()) - 1);
    else
        field.setSelection(0, static_cast<int>(text.size()));
}

// Removes the first occurrence of the character, wherever it stands: key 1 turns "2121" into
// "221". If the character is not in the text, the box is emptied.
void RemoveTypedCharacter(QComboBox& box, int keyCode)
{
    QString text = box.currentText();
    const auto at = text.indexOf(QChar(keyCode));
    if (at < 0)
        text.clear();
    else
        text.remove(at, 1);
    box.setEditText(text);
}

// Only nulls at the end go; those between other characters stay.
std::string TrimNulls(const std::string& text)
{
    const auto end = text.find_last_not_of('\0');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string ControlFaceLetter(int16_t code)
{
    switch (code) {
    case 1: return "A";
    case 2: return "B";
    case 6: return "C";
    default: return "None";
    }
}

std::string ToolbarHintText()
{
    return common::GetPhrase(1243) + "? - " + common::GetPhrase(48);
}

void PrintReportPages(int16_t first, int16_t last)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reports::LoadPageSettings(1); // the printing settings, with their print quality
    const bool printed = reports::PrintReportPages(common::currentPrinter(), reports::reportPage().CurrentReport, first,
                                                   last, reports::pageSettings().PrintQuality);
    // Restored before the error box, which would otherwise show under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!printed) {
        constexpr int kPrinterError = 482;
        common::ShowRunTimeError(kPrinterError, "the printer could not be opened");
    }
}

} // namespace planner
