#pragma once
// Small helpers the results window's files share: texts to Qt (the common
// library's), the hourglass and the ControlsUpdating gate, each held for as long
// as the object lives.

#include "results/viewerstate.h"

#include <common/phrasetext.h>
#include <common/qttext.h>
#include <common/waitcursor.h>

#include <QApplication>

namespace results {

using common::PhraseText;
using common::QtText;
using common::StoredText;
using common::WaitCursor;

// The handlers of the view list and the option boxes do nothing meanwhile.
class Updating {
public:
    Updating() : m_old(ControlsUpdating()) { ControlsUpdating() = -1; }
    ~Updating() { ControlsUpdating() = m_old; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    int16_t m_old;
};

} // namespace results
