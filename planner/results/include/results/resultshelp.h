#pragma once
// The results window's Help and Internet menus: the help pages by item, the
// window's own topic kept as the program's help file afterwards, the About box,
// and the installation's product page.

#include <cstdint>

class QWidget;

namespace results {

// Help item 1-2 the help's contents and index, 3 the window's topic, 4-6 the
// topics of the calculation, the reports and the publisher, 8 the About box.
void ShowResultsHelp(int16_t index, QWidget* parent);

// The product's web page is the installation's: [Internet] ProductPage of the
// site set-up file. Without one nothing opens.
void OpenProductPage();

} // namespace results
