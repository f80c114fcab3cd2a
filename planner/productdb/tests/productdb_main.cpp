// The product database's test program: one application object for the windows,
// and the built English dictionary open, so messages read as shipped.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::dict::SetLangFile(testsupport::shippedDictionary().c_str());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
