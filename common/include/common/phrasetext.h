#pragma once
// A phrase of the dictionary (Windows-1252 bytes) as a window's text.

#include "common/phrases.h"

#include <platform/text.h>

#include <QString>

namespace common {

inline QString PhraseText(int number)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(GetPhrase(number)));
}

} // namespace common
