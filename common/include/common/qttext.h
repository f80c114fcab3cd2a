#pragma once
// Text between its stored form (Windows-1252 bytes: the dictionary, the records,
// the settings files) and Qt's. Converted here, at the Qt boundary, so that a
// non-ASCII character of another language shows whole in every window.

#include <platform/text.h>

#include <QFile>
#include <QString>

#include <string>

namespace common {

inline QString QtText(const std::string& cp1252)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(cp1252));
}

// A character Windows-1252 cannot hold is stored as the code page's "?".
inline std::string StoredText(const QString& text)
{
    return platform::text::utf8ToCp1252(text.toStdString());
}

// A path between its stored form (the file system's bytes, never recoded as
// Windows-1252) and Qt's.
inline QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string StoredPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace common
