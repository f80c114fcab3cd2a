/*
 * Keeps one program-wide chooser callback and forwards requests to it; until one is installed, a
 * request simply answers false.
 */
#include "products/palletloadchooser.h"

#include <utility>

namespace products {

namespace {

PalletLoadChooser& installed()
{
    static PalletLoadChooser chooser;
    return chooser;
}

} // namespace

void setPalletLoadChooser(PalletLoadChooser chooser)
{
    installed() = std::move(chooser);
}

bool ShowPalletLoadChooser(QWidget* parent, int16_t iMode)
{
    return installed() && installed()(parent, iMode);
}

} // namespace products
