#pragma once
// The tree of what one drawing of a context shows, in the view frame.
//
// Rules: an outer with its own faces off (1069 = 0), or a bag or bottle held
// up by its sections, shows only its inners, which join its parent's list. A
// faced outer draws its faces; it shows its inners when it is the focus, when
// something of it is open, or when its 217 is 1 and neither it nor an outer
// above it up to the focus hides contents (3239); shown that way its faces
// become outlines. The focus's 3234 keeps only its inners numbered below it.

#include "draw/geometry.h"

#include "core/model.h"

#include <vector>

namespace gk::draw {

struct SceneNode {
    COuter* outer = nullptr;
    CInner* inner = nullptr; // what placed it; null for the focus
    Rigid toView; // the outer's frame to the view frame
    Box3 box; // its L x W x H block in the view frame
    bool showsInners = false; // drawn open round its contents
    bool outline = false; // closed faces drawn as outlines
    std::vector<SceneNode> children;
};

struct Scene {
    std::vector<SceneNode> roots; // the focus, or its inners when it has no faces
    Box3 bounds; // everything drawn and the frame outer's block
    int innersDrawn = 0; // direct inners of the focus, kernel parts left out
};

// Outers deeper than this are not drawn, whatever a file holds.
constexpr int kMaxDepth = 64;

// view: the view orientation's turn applied to the focus frame.
Scene buildScene(COuter& focus, const COuter* frame, const Rigid& view);

} // namespace gk::draw
