#include "planner/entryfields.h"

#include "reports/reportpage.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <scenecore_qt/qtpainter.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>

#include <scenecore/painter.h>

namespace planner {

namespace {

bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void SelectFieldText(QLineEdit& field)
{
    const QString text = field.text();
    field.setCursorPosition(0);
    if (text.contains('.') && isNumeric(text) && text.trimmed().toDouble() >= 0)
        field.setSelection(0, static_cast<int>(text.size()) - 1);
    else
        field.setSelection(0, static_cast<int>(text.size()));
}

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
    const int quality =
        static_cast<int>(platform::ini::getInt(common::pathTable().UserSettingsPath, "Printing", "PrintQuality", 0));
    QPrinter& printer = common::currentPrinter();
    try {
        gk::QtPainter painter(printer);
        const GkDevice device = gk::attachDevice(painter);
        for (int page = first; page <= last; ++page) {
            QApplication::processEvents();
            common::LastKernelStatus() = GkRptOnPrint(reports::reportPage().CurrentReport, device, page, quality);
            if (page < last)
                printer.newPage();
        }
        GkDeviceDetach(device);
    } catch (const std::exception& error) {
        common::ShowRunTimeError(1, error.what());
    }
    QApplication::restoreOverrideCursor();
}

} // namespace planner
