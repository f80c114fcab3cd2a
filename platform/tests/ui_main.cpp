// The test program of platform_ui. Started with "--child" it plays the program
// that the process tests start (see childMain), so those tests never need a shell.
#include "childprogram.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], kChildSwitch) == 0)
        return childMain(argc - 2, argv + 2);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
