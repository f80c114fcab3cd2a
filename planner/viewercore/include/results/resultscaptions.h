#pragma once
// Every caption of the results window by phrase number, kept as data: the menu
// items by menu and index, the controls by name and the toolbar's tool tips by
// button. Phrase 0 marks a separator ("-").

#include <cstdint>
#include <span>

namespace results {

struct CaptionEntry {
    const char* control; // a menu array, a control or "tbargMVG" for a tool tip
    int16_t index; // the item or button; 0 for a control without an index
    int16_t phrase;
};

std::span<const CaptionEntry> ResultsCaptionTable();

// The phrase of a control's caption; 0 when the table has none.
int16_t CaptionPhrase(const char* control, int16_t index);

// File item 17 by how the window was opened, and whether item 18 and Help item 5
// show (the link with the sister program and a stored solution decide).
struct FileMenuCaptions {
    int16_t exitPhrase = 8;
    bool exportAndExitShown = false; // with phrase 2629
    bool helpItem5Shown = true; // with phrase 6257
};
FileMenuCaptions FileMenuCaptionsFor(int16_t openedFromFile, int16_t viewerOnly, bool linkActive);

} // namespace results
