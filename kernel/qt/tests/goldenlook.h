#pragma once
// Golden pictures that a faster drawing may change only along the edges: the
// pixels on an edge of the golden (one whose neighbour differs from it by more
// than 24 in a channel) and next to one may differ; every other pixel, inside a
// face or on the background, stays within 8 of the golden in each channel.

#include <QImage>

#include <string>

struct EdgeTolerantDifference {
    long offEdge = 0; // pixels off the edges that differ by more than 8
    long onEdge = 0; // pixels on the edges that differ at all
};

EdgeTolerantDifference differenceOffEdges(const QImage& image, const QImage& golden);

// Compares with the golden of the name in the golden folder; with GOLDEN_UPDATE set,
// writes it anew instead (after a wanted change of look).
void expectLookOffEdges(const QImage& drawn, const std::string& name);
