#pragma once
// A mouse pointer pushed for a guard's life and taken off after, however the work
// ends (private to the import library); nothing without a running application
// (the fuzz targets).

#include <QCursor>
#include <QGuiApplication>

namespace palletimport {

class PointerShape {
public:
    explicit PointerShape(Qt::CursorShape shape)
        : m_pushed(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_pushed)
            QGuiApplication::setOverrideCursor(QCursor(shape));
    }
    ~PointerShape()
    {
        if (m_pushed)
            QGuiApplication::restoreOverrideCursor();
    }
    PointerShape(const PointerShape&) = delete;
    PointerShape& operator=(const PointerShape&) = delete;

private:
    bool m_pushed;
};

} // namespace palletimport
