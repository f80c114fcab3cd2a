/*
 * Chooses the font for a text style: common face names are mapped to substitute families, and the
 * size is set so that one font pixel equals one twip.
 */
#include "platform/reportfonts.h"

#include <array>
#include <cmath>
#include <utility>

namespace platform::report {

namespace {

// Names here must be lower case, because resolveFace lowers the wanted face before comparing.
constexpr std::array<std::pair<const char*, const char*>, 8> kFaces { {
    { "arial", "Liberation Sans" },
    { "helvetica", "Liberation Sans" },
    { "times new roman", "Liberation Serif" },
    { "courier new", "Liberation Mono" },
    { "tahoma", "DejaVu Sans" },
    { "ms sans serif", "DejaVu Sans" },
    { "microsoft sans serif", "DejaVu Sans" },
    { "verdana", "DejaVu Sans" },
} };

} // namespace

QString resolveFace(const QString& face)
{
    const QString key = face.trimmed().toLower();
    if (key.isEmpty())
        return "Liberation Sans";
    for (const auto& [name, resolved] : kFaces)
        if (key == QLatin1String(name))
            return resolved;
    // An unlisted face is passed on as written, not in its trimmed, lowered form.
    return face;
}

QFont twipsFont(const TextStyle& style)
{
    QFont font(resolveFace(style.face));
    // A point is 20 twips, so 10 points give a pixel size of 200. The minimum of 1 is there
    // because Qt rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.points * 20.0))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Outlines without hinting, so that measuring in twips and painting at any
    // resolution agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

} // namespace platform::report
