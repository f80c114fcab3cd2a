/*
 * Keeps one process-wide services pointer, null until it is set, in a function-local static shared
 * by setter and getter.
 */
#include "reports/resultsservices.h"

namespace reports {

namespace {

ResultsServices*& registered()
{
    static ResultsServices* services = nullptr;
    return services;
}

} // namespace

ResultsServices* resultsServices()
{
    return registered();
}
void setResultsServices(ResultsServices* services)
{
    registered() = services;
}

} // namespace reports
