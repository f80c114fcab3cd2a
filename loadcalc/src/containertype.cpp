/*
 * Turns a loader record into the vehicle's measures and payload, and makes the wheres to be
 * filled. Only the current length changes after construction; the shell and inner shape keep the
 * full one.
 */
#include "containertype.h"

#include "units.h"

#include <ostream>

namespace CustomCode {

Shell::Shell(int32_t length, int32_t width, int32_t height, int32_t weight, std::string name)
    : VLoader::Object(std::move(name)), m_length(length), m_width(width), m_height(height), m_weight(weight)
{
}

// The height limit goes to the shell alone; height() and the inner shape use the inside height.
ContainerType::ContainerType(std::string name, int32_t length, int32_t width, int32_t heightLimit, int32_t insideHeight,
                             int32_t emptyWeight, int32_t payload)
    : VLoader::WhereTypeA(std::move(name)), m_currentLength(length), m_fullLength(length), m_typeWidth(width),
      m_typeHeight(insideHeight), m_payload(payload), m_shell(length, width, heightLimit, emptyWeight, "Shell"),
      m_innerShape(length, width, insideHeight, "Shape")
{
}

bool ContainerType::isLoadable() const
{
    // Tests the full length, so narrowing the current one does not change the answer.
    return m_fullLength > 0 && m_typeWidth > 0 && m_typeHeight > 0 && m_payload > 0;
}

std::unique_ptr<VLoader::WhereA> ContainerType::newWhere()
{
    return std::make_unique<VLoader::Where>(this, "Where");
}

std::ostream& ContainerType::dump(std::ostream& out) const
{
    return out << name() << '\n'
               << " length=" << length() << " width=" << width() << " max height=" << height()
               << " max weight=" << weight();
}

// A maximum of 1000 kg and an empty weight of 300 kg give a payload of 70000.
TrailerType::TrailerType(const loadcalc::LoaderRecord& record)
    : ContainerType("T", tenthsOfMm(record.TrailerLength), tenthsOfMm(record.TrailerWidth),
                    tenthsOfMm(record.MaxTrailerHeight), tenthsOfMm(record.TrailerHeight),
                    truncated(record.TrailerWeight * 10 * 10),
                    truncated((record.MaxTrailerWeight - record.TrailerWeight) * 10 * 10))
{
}

} // namespace CustomCode
