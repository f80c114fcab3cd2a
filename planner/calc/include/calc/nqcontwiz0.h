#pragma once
// The built-in container wizard: each product in turn, in one orientation, in
// full walls of the vehicle's cross-section placed one behind the other from the
// far end. It works on its own copy of the current records and leaves one result
// file per vehicle, FileName + ".C001", ".C002", ... (at most 99 vehicles).
//
// Lengths are whole numbers of 1/s mm (s the input's length scale): a vehicle
// value v is the integer part of v * s, a product dimension d that of
// d * s + 0.4999999. The vehicle's values 0 and 1 hold the maximum load length and
// width while the wizard runs; the height is the inside height.

#include <cstdint>
#include <string>
#include <vector>

#include "loadrecords/records.h"

namespace calc {

class nqCONTWIZ0 {
public:
    // The stem of the result files: a full path without extension.
    void setFileName(const std::string& stem) { m_fileName = stem; }
    // Runs on the current records; with no products it shows the message and
    // writes nothing. A file that cannot be written is reported and ends the run.
    void calculateTruck();

private:
    struct WorkRow {
        int product = 0; // 1-based; 0 for a row never loaded
        int quantity = 0;
        int sequence = 0;
        int orientCode = 0;
        bool longDimension = false;
        int chosen = 0; // 0 none yet or a new vehicle needed, -1 cannot be loaded, else 1-12
        int placed = 0;
    };
    struct Fit {
        int64_t count = 0;
        int64_t length = INT64_MAX;
    };
    struct Extents {
        int64_t x = 0, y = 0, z = 0;
    };

    void ReadTruckInfo();
    void BuildWorkTable();
    bool FillVehicles();
    int64_t ChooseOrientation(WorkRow& row, int64_t free, bool firstTry);
    Fit FitWalls(const Extents& e, int64_t free, int64_t n) const;
    void PlaceWallItems(const WorkRow& row, int64_t count, const Extents& e);
    void AddTruckStopSeq();
    void ResetVehicle();
    bool SaveLoadFile(int vehicle);
    bool closeVehicle(int vehicle);

    std::vector<int> candidates(const WorkRow& row) const;
    Extents extents(int product, int orientation) const;
    double unitWeight(int product) const;
    double dimension(int product, int axis) const; // 0 L, 1 W, 2 H in mm
    int64_t scaled(double productDimension) const;

    std::string m_fileName;
    loadrecords::LoadRecords m_r;
    std::vector<WorkRow> m_rows;
    bool m_followSequence = false, m_obeyOrientation = false, m_buildAll = false;
    double m_scale = 1;
    int64_t m_length = 0, m_width = 0, m_height = 0; // scaled vehicle
    double m_emptyWeight = 0, m_grossWeight = 0;
    double m_loadWeight = 0;
    int64_t m_free = 0;
};

} // namespace calc
