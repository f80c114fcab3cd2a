// pathinfo: writes the installation's path report and opens it. Started from the
// program folder; it takes no command line. Without a display its one message
// goes to the error stream.

#include "pathinfo/pathreport.h"

#include "common/messagebox.h"
#include "common/registryaccess.h"

#include "platform/text.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

class ConsoleMessageBox : public common::MessageBoxBackend {
public:
    void beep(int) override {}
    int show(const common::MessageRequest& request) override
    {
        std::cerr << "pathinfo: " << platform::text::cp1252ToUtf8(request.prompt) << '\n';
        return common::IDOK;
    }
};

bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (hasDisplay()) {
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
        common::setMessageBoxBackend(std::make_shared<ConsoleMessageBox>());
    }
    QCoreApplication::setApplicationName("pathinfo");
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();
    return pathinfo::PathReport(common::GetProgramFolder(), current, pathinfo::currentSystemFacts(),
                                [](const std::string& path) { return pathinfo::OpenWithDesktopHandler(path); });
}
