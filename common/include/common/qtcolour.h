#pragma once
// A colour as the kernel and the stored files keep it (red + 256 x green +
// 65536 x blue; the top byte is ignored) as Qt's.

#include <QColor>

#include <cstdint>

namespace common {

inline QColor QtColour(uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
                  static_cast<int>((colour >> 16) & 0xff));
}

} // namespace common
