#pragma once
// The vehicle type the component fills, in whole tenths of a mm and
// hundredths of a kg. Its usable length can be narrowed between passes.

#include "loadcalc/loaderrecord.h"
#include "where.h"

namespace CustomCode {

// The outer shell: length, width, height limit and empty weight.
class Shell : public VLoader::Object, public VLoader::BoxA {
public:
    Shell(int32_t length, int32_t width, int32_t height, int32_t weight, std::string name);
    int32_t length() const override { return m_length; }
    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    int32_t weight() const override { return m_weight; }

private:
    int32_t m_length;
    int32_t m_width;
    int32_t m_height;
    int32_t m_weight;
};

class ContainerType : public VLoader::WhereTypeA {
public:
    // Any values are taken; isLoadable says whether a load fits at all.
    ContainerType(std::string name, int32_t length, int32_t width, int32_t heightLimit, int32_t insideHeight,
                  int32_t emptyWeight, int32_t payload);

    int32_t length() const override { return m_currentLength; }
    int32_t width() const override { return m_typeWidth; }
    int32_t height() const override { return m_typeHeight; }
    // The weight a vehicle of this type may carry.
    int32_t weight() const override { return m_payload; }
    const VLoader::BoxA* shell() const override { return &m_shell; }
    const VLoader::ShapeA* innerShape() const override { return &m_innerShape; }
    std::unique_ptr<VLoader::WhereA> newWhere() override;
    int32_t setLength(int32_t value) override { return m_currentLength = value; }
    int32_t restoreLength() override { return m_currentLength = m_fullLength; }
    int32_t fullLength() const { return m_fullLength; }
    // A length, width, inside height and payload above 0: with an empty
    // weight above the maximum weight no box could ever be loaded.
    bool isLoadable() const;
    std::ostream& dump(std::ostream& out) const override;

private:
    int32_t m_currentLength;
    int32_t m_fullLength;
    int32_t m_typeWidth;
    int32_t m_typeHeight;
    int32_t m_payload;
    Shell m_shell;
    VLoader::Shape m_innerShape;
};

// The vehicle "T" of a record, converted from mm and kg.
class TrailerType : public ContainerType {
public:
    explicit TrailerType(const loadcalc::LoaderRecord& record);
};

} // namespace CustomCode
