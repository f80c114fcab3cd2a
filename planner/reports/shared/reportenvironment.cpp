/*
 * Supplies the date and the regional symbols from a replaceable source, or from the system while
 * none is set. The date source is asked on each call of today(), but a new regional source has no
 * effect until refreshRegionalSymbols runs.
 */
#include "reports/reportenvironment.h"

#include "common/qttext.h"

#include <QLocale>

namespace reports {

namespace {

TodaySource& todaySource()
{
    static TodaySource source;
    return source;
}

RegionalSource& regionalSource()
{
    static RegionalSource source;
    return source;
}

} // namespace

void setTodaySource(TodaySource source)
{
    todaySource() = std::move(source);
}
void setRegionalSource(RegionalSource source)
{
    regionalSource() = std::move(source);
}

QDate today()
{
    return todaySource() ? todaySource()() : QDate::currentDate();
}

std::string todayLongDate()
{
    return common::StoredText(QLocale().toString(today(), QLocale::LongFormat));
}

void refreshRegionalSymbols()
{
    common::CheckRegionalSettings(regionalSource() ? regionalSource()() : common::systemRegionalInput());
}

} // namespace reports
