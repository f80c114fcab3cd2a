#pragma once
// The loading-sequence stepper's pictures: a vehicle's stops and the vehicle
// drawn up to one of them, through a clone of its outer in the current load.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

class QImage;

namespace results {

// The stops of a vehicle: the trimmed values of its stop list (3274), each opened
// by "@" as the vehicle builder writes them, or each ended by one (text after the
// last "@" then being no stop).
std::vector<std::string> ParseStopList(const std::string& list);

// A stop value or an item count as the whole number the vehicle builder wrote;
// one stored beyond 16 bits (a damaged or edited load) is held at the end of the
// range, its fraction dropped.
int16_t StepWholeNumber(const std::string& value);
// The sequence number a stop value is drawn up to (the stop itself included).
int32_t DrawnStopOf(const std::string& value);

// Draws the vehicle up to (not including) sequence number stop into the picture
// through a clone and a context of the given keys, both deleted afterwards
// unless keep. A null picture only counts. The clone's drawn count, or 0
// without a vehicle.
int16_t DrawStepPicture(GkHandle vehicle, const std::string& cloneKey, const std::string& contextKey, int32_t stop,
                        QImage& picture, bool keep = false);

// A vehicle's stops and, for each, the items drawn up to it (as text, as the
// stepper shows them). Step k (from 1) is entry k - 1.
struct StepList {
    GkHandle truck = 0;
    std::vector<std::string> stops;
    std::vector<std::string> counts;
    int16_t size() const { return static_cast<int16_t>(stops.size()); }
    const std::string& stop(int16_t step) const { return stops[static_cast<std::size_t>(step - 1)]; }
    const std::string& count(int16_t step) const { return counts[static_cast<std::size_t>(step - 1)]; }
};

// The vehicle's stops from its stop list (3274), each counted by drawing it off
// screen; empty without a vehicle or stops.
StepList CountedSteps(GkHandle truck);

// Deletes the current load's outer or context of that key, where there is one.
void DeleteKeyedOuter(const std::string& key);
void DeleteKeyedContext(const std::string& key);

} // namespace results
