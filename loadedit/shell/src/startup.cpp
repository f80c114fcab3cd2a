#include "loadedit/startup.h"

#include "loadedit/messages.h"

#include <loadedit/colortable.h>
#include <loadedit/commandline.h>

#include <QApplication>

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

int RunLoadEditor(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<LoadEditorCommandLine> line = ParseCommandLine(commandText(argc, argv));
    if (!line) {
        ShowErrorCode(2700);
        return 0;
    }
    InitDictionary(line->profileFile);
    colorTable().ReadColors(line->profileFile, ShowErrorCode);
    // The document with its frames and views opens the load from here on.
    return 0;
}

} // namespace loadedit
