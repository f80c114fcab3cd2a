// The calculation's test program: one application object for the windows, and
// the built English dictionary open, so captions and messages read as shipped.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::dict::SetLangFile(testsupport::shippedDictionary().c_str());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
