#pragma once
// The faces report designers name, on the fonts a Linux installation has:
// "Arial", "Times New Roman" and "Courier New" are the metric-compatible
// Liberation faces; the designers' other sans-serif faces are DejaVu Sans.

#include "platform/reportdocument.h"

#include <QFont>
#include <QString>

namespace platform::report {

QString resolveFace(const QString& face);
// The style as a font whose pixel is one twip, for measuring and for painting
// through a painter scaled to twips.
QFont twipsFont(const TextStyle& style);

} // namespace platform::report
