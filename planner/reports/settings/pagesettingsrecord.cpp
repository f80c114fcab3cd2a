/*
 * Keeps one page settings record for the whole program, built on first use. A reset assigns
 * defaults into that same object, so references already handed out stay valid.
 */
#include "reports/pagesettingsrecord.h"

namespace reports {

PageSettings& pageSettings()
{
    static PageSettings settings;
    return settings;
}

void resetPageSettings()
{
    pageSettings() = PageSettings{};
}

} // namespace reports
