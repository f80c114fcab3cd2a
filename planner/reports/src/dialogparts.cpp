/*
 * Converts text between stored Windows-1252 bytes and the Unicode of Qt controls, and colours
 * caption labels by focus.
 */
#include "dialogparts.h"

#include "common/phrases.h"

#include "platform/text.h"

#include <QLabel>
#include <QPalette>

namespace reports {

QString phraseText(int number)
{
    return QString::fromStdString(common::GetPhrase(number));
}

QString shownText(const std::string& bytes)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(bytes));
}

std::string storedText(const QString& text)
{
    return platform::text::utf8ToCp1252(text.toStdString());
}

void setPanelColours(QLabel* label, bool focused)
{
    // Starting from the label's own palette changes just these two roles and keeps its other
    // colours.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, focused ? QColor(0, 0, 128) : QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, focused ? Qt::white : Qt::black);
    label->setPalette(palette);
}

} // namespace reports
