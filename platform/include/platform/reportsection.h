#pragma once
// The bands of a report and the controls placed on them. Positions and sizes
// are twips relative to the section's top-left corner (x from the report's
// left margin). A section owns its controls; a sub-report frame owns the child
// report put into it until the frame releases it.

#include "platform/reportdocument.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class Report;

class Control {
public:
    enum class Kind { Label, TextBox, Line, Rect, Image, SubReport, PageBreak, Canvas };
    Control(Kind kind, QString name, QRect twips);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    const QRect& rect() const { return m_rect; }
    void setRect(const QRect& twips) { m_rect = twips; }
    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }

private:
    Kind m_kind;
    QString m_name;
    QRect m_rect;
    bool m_visible = true;
};

// A label or a text box: text wrapped at word boundaries inside the control's
// width; lines past its height are cut unless the control may grow.
class TextControl : public Control {
public:
    using Control::Control;
    QString text;
    TextStyle style;
    Qt::Alignment align = Qt::AlignLeft;
    QColor backColour = Qt::white;
    bool opaque = false; // paints backColour behind the text
    bool canGrow = false;
};

class Label : public TextControl {
public:
    Label(QString name, QRect twips, QString caption = {});
};

class TextBox : public TextControl {
public:
    TextBox(QString name, QRect twips, QString boundField = {});
    QString dataField; // filled from the report's field of that name on each row
    PageField pageField = PageField::None;
};

class Line : public Control {
public:
    Line(QString name, QPoint from, QPoint to);
    QPoint from, to;
    QColor colour = Qt::black;
    int width = 15;
};

class Rect : public Control {
public:
    Rect(QString name, QRect twips);
    QColor lineColour = Qt::black;
    QColor backColour = Qt::white;
    bool opaque = true;
    int lineWidth = 15;
};

class Image : public Control {
public:
    // Clip: the picture at its own size (96 dpi) from the top-left corner;
    // Stretch: filling the frame; Zoom: as large as fits, keeping its shape.
    enum class SizeMode { Clip, Stretch, Zoom };
    Image(QString name, QRect twips);
    QImage picture; // null: an empty frame
    SizeMode sizeMode = SizeMode::Zoom;
};

// A frame running a child report where it stands. The frame grows and shrinks
// with what the child prints; a frame without a report takes no height.
class SubReport : public Control {
public:
    SubReport(QString name, QRect twips);
    ~SubReport() override;
    void setReport(std::unique_ptr<Report> report);
    std::unique_ptr<Report> releaseReport();
    Report* report() const { return m_report.get(); }

private:
    std::unique_ptr<Report> m_report;
};

// While enabled, what follows starts on a new page (no page is left empty).
class PageBreak : public Control {
public:
    PageBreak(QString name, int top);
    bool enabled = true;
};

// A drawing surface: the callback paints into an image of the control's pixel
// size (15 twips a pixel unless set), cleared to the background first.
class Canvas : public Control {
public:
    Canvas(QString name, QRect twips, QSize pixels = {});
    QSize pixelSize() const { return m_pixels; }
    QColor background = Qt::white;
    std::function<void(QImage&)> draw;

private:
    QSize m_pixels;
};

class Section {
public:
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
    Section(Kind kind, QString name, int height);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    int height = 0;
    bool canGrow = true;
    bool canShrink = false;
    bool visible = true;
    // Runs each time the section is about to be laid out, after the row's
    // fields are in its text boxes; it may change or hide controls.
    std::function<void(Section&)> beforePrint;

    template <class T, class... Args> T& add(Args&&... args)
    {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *control;
        m_controls.push_back(std::move(control));
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    Control* find(const QString& name) const;
    template <class T> T* findAs(const QString& name) const { return dynamic_cast<T*>(find(name)); }

private:
    Kind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace platform::report
