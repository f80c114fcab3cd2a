#include "loadedit/startup.h"

#include "loadedit/messages.h"

#include <loadedit/colortable.h>
#include <loadedit/commandline.h>
#include <loadedit/loadfile.h>
#include <loadedit/settings.h>

#include <QApplication>
#include <QLocale>

#include <optional>
#include <string>

namespace loadedit {
namespace {

std::string commandText(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

} // namespace

char ReadDecimalSign()
{
    const QString point = QLocale::system().decimalPoint();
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

int RunLoadEditor(int argc, char** argv)
{
    QApplication app(argc, argv);
    editorSettings().DecimalSign = ReadDecimalSign();
    const std::optional<LoadEditorCommandLine> line = ParseCommandLine(commandText(argc, argv));
    if (!line) {
        ShowErrorCode(2700);
        return 0;
    }
    editorSettings().ProfileFilePath = line->profileFile;
    editorSettings().ForceEnglish = line->forceEnglish;
    editorSettings().ForceMetric = line->forceMetric;
    InitDictionary(line->profileFile);
    colorTable().ReadColors(line->profileFile, ShowErrorCode);
    CLoadModel load;
    if (!OpenLoadFile(load, line->loadFile))
        return 0;
    // The document with its frames and views takes the load from here on.
    return 0;
}

} // namespace loadedit
