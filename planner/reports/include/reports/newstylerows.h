#pragma once
// The rows the new-style report walks: one cZQLoad per container (the standard
// report) or per loading-sequence step, and one cProduct per listed product;
// each kept in a collection keyed by its row number written as text.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace reports {

struct cZQLoad {
    int16_t LoadID = 0; // container number, or the step's row number
    int16_t SeqIndex = 0; // the step's loading-sequence stop
    int16_t SeqCount = 0; // items loaded up to that stop
};

// A keyed collection; Add replaces a row stored under the same key.
template <class Row> class KeyedRows {
public:
    Row& Add(const QString& key)
    {
        auto& slot = m_rows[key];
        slot = std::make_unique<Row>();
        return *slot;
    }
    // nullptr for a key never added.
    Row* Item(const QString& key) const
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : it->second.get();
    }
    int32_t Count() const { return static_cast<int32_t>(m_rows.size()); }
    // The row fetch of the reports: the counter goes up by one and names the
    // next row; nullptr once it has passed the last.
    const Row* Next(int32_t& counter) const
    {
        ++counter;
        return counter > Count() ? nullptr : Item(QString::number(counter));
    }

private:
    std::map<QString, std::unique_ptr<Row>> m_rows;
};

using cZQLoads = KeyedRows<cZQLoad>;

// One listed product; also the record of a custom report template.
class cProduct {
public:
    QString name, ProductPerLoad, ItemPerPallet, ItemPerLoad, OrderQty, length, Width, Height, weight, Number;
    int32_t Colour = 0xFFFFFF;
    QString Description, Label, BoxType, Location, SKU, ProductRatio, PiecesPerPrd, PiecesPerLoad;
    int16_t units = 0, crType = 0, cvType1 = 0, cvType2 = 0, pictureType = 0;
    QString crWidth, crHeight;

    int16_t getCRVer() const { return m_crVer; }
    // Only versions 1 and 2 exist; anything else is stored as 1.
    void setCRVer(int16_t version) { m_crVer = version == 1 || version == 2 ? version : 1; }

private:
    int16_t m_crVer = 1;
};

using cProducts = KeyedRows<cProduct>;

} // namespace reports
