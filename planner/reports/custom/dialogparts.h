#pragma once
// Small pieces the report dialogs share: the caption panels that show where the
// focus is.

class QLabel;

namespace reports {

// White on navy while its field has the focus, black on grey otherwise.
void setPanelColours(QLabel* label, bool focused);

} // namespace reports
