// solutionviewer: opens stored container solutions in the results window.
// Started by the launcher (201"<id>[<file>]) or the web publisher (205"<id>"<file>).

#include "viewer/solutionviewer.h"

#include "common/programend.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("solutionviewer");
    try {
        if (!viewer::Main(std::vector<std::string>(argv + 1, argv + argc)))
            return 0;
        return QApplication::exec();
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
}
