// The results window's publisher commands: the web publisher opened for the
// user, and the current solution published into a chosen or a new catalogue.

#include "results/frmmvg.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <utility>

#include "reports/publisherrequest.h"

namespace results {

void frmMVG::wirePublisher()
{
    // Each command ends with the focus back on the window the publisher hid.
    auto publish = [this](std::function<void()> command) {
        return [this, command = std::move(command)] {
            command();
            activateWindow();
        };
    };
    if (QAction* publisher = menuItem("mnuWPP", 2); publisher != nullptr && publisher->menu() == nullptr)
        wireAction(publisher, publish([] { reports::WebPublisherCommand(); }));
    for (int16_t index = 2; index <= 4; ++index)
        wireAction(menuItem("mnuCatalog", index), publish([this, index] {
                       reports::AddToCatalogueCommand(static_cast<int16_t>(index - 1), this);
                   }));
    for (int16_t type = 1; type <= 3; ++type)
        wireAction(menuItem("mnuCatalogNew", type),
                   publish([this, type] { reports::NewCatalogueCommand(type, this); }));
}

} // namespace results
