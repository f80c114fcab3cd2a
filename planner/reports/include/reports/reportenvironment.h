#pragma once
// What the output code takes from the machine: today's date and the regional
// signs. Both can be replaced, so a test fixes the date and the locale.

#include <functional>
#include <string>

#include <QDate>

#include "common/startup.h"

namespace reports {

using TodaySource = std::function<QDate()>;
using RegionalSource = std::function<common::RegionalInput()>;

// An empty function puts the machine's own back.
void setTodaySource(TodaySource source);
void setRegionalSource(RegionalSource source);

QDate today();
// Today's date in the long date format of the default locale, Windows-1252.
std::string todayLongDate();
// Reads the regional signs afresh into RegionalSymbols.
void refreshRegionalSymbols();

} // namespace reports
