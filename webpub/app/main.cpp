// webpublisher: publishes stored solutions into web catalogues. Started by the
// main program or the solution viewer on a publishing request (204"<id>), or
// interactively (203"<id>).

#include "webpub/publishermain.h"

#include "common/programend.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("webpublisher");
    try {
        webpub::PublisherStart start = webpub::Main(std::vector<std::string>(argv + 1, argv + argc));
        if (start.exitCode >= 0)
            return start.exitCode;
        return QApplication::exec();
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
}
