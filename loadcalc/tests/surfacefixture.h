#pragma once
// Small pieces to build surfaces with: a vehicle, box types and requests in
// the model's units, made without a problem core.

#include "containertype.h"
#include "loadinputs.h"
#include "surface.h"
#include "whatrequesttype.h"

#include <memory>

struct SurfaceFixture {
    // A vehicle of 20 m x 3 m x 3 m with 100 t payload unless told otherwise.
    explicit SurfaceFixture(double payloadKg = 100000.0)
        : trailer(vehicleRecord(20000, 3000, 3000, payloadKg)), where(trailer.newWhere())
    {
    }

    // Dimensions in mm, weight in kg; the model sees tenths and hundredths.
    static std::unique_ptr<CustomCode::WhatRequestType> boxType(double l, double w, double h, double kg,
                                                                int32_t stackRestriction = 0, int32_t lagr5 = 0)
    {
        loadcalc::BoxTypeInput in = boxTypeInput(l, w, h, kg);
        in.Lagr[4] = lagr5;
        return std::make_unique<CustomCode::WhatRequestType>(in, 1, "Box", false, stackRestriction);
    }

    std::unique_ptr<VLoader::Surface> surface(int32_t length, int32_t width, int32_t height, int32_t z = 0,
                                              double tolerance = 0.0)
    {
        return std::make_unique<VLoader::Surface>(*where, length, width, height, z, tolerance, "Surface");
    }

    CustomCode::TrailerType trailer;
    std::unique_ptr<VLoader::WhereA> where;
};
