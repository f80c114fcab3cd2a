/*
 * Supplies the system's decimal sign and reads a load file into the model, showing the user the
 * error or notice that results.
 */
#include "loadedit/startup.h"

#include "loadedit/messages.h"

#include <loadedit/loadfile.h>

#include <QLocale>

#include <string>

namespace loadedit {

char ReadDecimalSign()
{
    const QString point = QLocale::system().decimalPoint();
    // A sign longer than one unit or outside ASCII becomes a point, because the result has to fit
    // in one char.
    const char sign = point.size() == 1 && point[0].unicode() < 0x80 ? char(point[0].unicode()) : '.';
    return sign == ' ' ? '.' : sign;
}

bool OpenLoadFile(CLoadModel& load, const std::string& path)
{
    const ArchiveError error = ReadLoadFile(load, path);
    if (error) {
        if (error.fileError)
            ShowFileError(error);
        else
            ShowArchiveError(error);
        return false;
    }
    if (!load.bindingNotice.empty())
        ShowPlainMessage(load.bindingNotice);
    return true;
}

} // namespace loadedit
