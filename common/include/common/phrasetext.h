#pragma once
// A phrase of the dictionary (Windows-1252 bytes) as a window's text.

#include "common/phrases.h"
#include "common/qttext.h"

#include <QString>

namespace common {

inline QString PhraseText(int number)
{
    return QtText(GetPhrase(number));
}

} // namespace common
