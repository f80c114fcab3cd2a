// The calculation's test program: one application object for the windows, and
// the built English dictionary open, so captions and messages read as shipped.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "platform/dict.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* stage = std::getenv("CV_STAGE_DIR");
    const std::string dictionary = std::string(stage ? stage : "stage") + "/zqlang1.lan";
    platform::dict::SetLangFile(dictionary.c_str());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
