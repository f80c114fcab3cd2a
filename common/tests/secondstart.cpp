// A second start of a program: runs the single-instance guard for the program name
// and folder it is given. Exits 0 when it found the first instance and ended, 3
// when it became the first instance itself.
#include <QCoreApplication>

#include "common/programend.h"
#include "common/singleinstance.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    try {
        common::ActivatePrevInstance(argv[1], argv[2]);
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
    return 3;
}
