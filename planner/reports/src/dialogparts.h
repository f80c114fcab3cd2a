#pragma once
// Small pieces the report dialogs share: captions by phrase, stored text shown
// in a control, and the caption panels that show where the focus is.

#include <QString>

#include <string>

class QLabel;

namespace reports {

QString phraseText(int number);
// Stored Windows-1252 bytes for a control, and a control's text for storing.
QString shownText(const std::string& bytes);
std::string storedText(const QString& text);
// White on navy while its field has the focus, black on grey otherwise.
void setPanelColours(QLabel* label, bool focused);

} // namespace reports
