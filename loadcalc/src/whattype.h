#pragma once
// The interface of a type of thing to load: a box type or a column of boxes.

#include "object.h"
#include "orientation.h"

namespace VLoader {

// A load limit of this size or more means "no limit".
constexpr double kNoLoadLimit = 9999999.0;

class WhatTypeA : public BoxA, public Object {
public:
    explicit WhatTypeA(std::string name = "Object") : Object(std::move(name)) {}

    // A plain box type is its own element; a column answers its box type.
    virtual const WhatTypeA* elementType() const { return this; }
    // Asked of the type to be placed, with the supporting type as argument.
    virtual bool mayStackOn(const WhatTypeA& /*other*/) const { return true; }
    virtual OrientationSet allowedOrientations() const = 0;
    // The pressure the top face bears, hundredths of a kg per square tenth of a mm.
    virtual double maxLoadOnTop(BoxOrientation /*orientation*/) const { return kNoLoadLimit; }
    // Extents in an orientation; an orientation outside 0..5 throws
    // "orientation value error".
    int32_t extentX(BoxOrientation orientation) const;
    int32_t extentY(BoxOrientation orientation) const;
    int32_t extentZ(BoxOrientation orientation) const;
    virtual int32_t typeNumber() const { return 0; }
    virtual bool longSideRule() const { return false; }
    virtual bool setLongSideRule(bool value, bool /*alsoDefault*/) { return value; }
    virtual bool restoreLongSideRule() { return false; }
};

} // namespace VLoader
