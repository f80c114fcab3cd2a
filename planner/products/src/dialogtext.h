#pragma once
// Texts between the dictionary's and the records' Windows-1252 bytes and the
// widgets of the product forms.

#include <QString>

#include <string>

#include "common/phrases.h"
#include "platform/text.h"

namespace products {

inline QString qt(const std::string& text)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(text));
}

inline std::string bytes(const QString& text)
{
    return platform::text::utf8ToCp1252(text.toStdString());
}

inline QString phrase(int number)
{
    return qt(common::GetPhrase(number));
}

} // namespace products
