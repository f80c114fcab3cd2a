#pragma once
// The document's windows: the plan view (the first made, where editing happens)
// and the main view (the whole load), each in a frame of the MDI area whose
// close box runs the editor's Exit. The pictures come with the views' drawing;
// here a view keeps its place and its hints.

#include "loadedit/jwdoc.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace loadedit {

class CJwView : public QWidget, public DocumentView {
    Q_OBJECT
public:
    CJwView(CJwDoc& document, bool planView, QWidget* parent = nullptr);
    ~CJwView() override;

    void OnUpdate(int hint) override;
    bool isPlanView() const { return m_planView; }
    int lastHint() const { return m_lastHint; }
    CJwDoc& document() { return m_document; }

private:
    CJwDoc& m_document;
    bool m_planView;
    int m_lastHint = 0;
};

class CJwViewFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CJwViewFrame(CJwDoc& document, QWidget* parent = nullptr);
    void allowClose() { m_closing = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CJwDoc& m_document;
    bool m_closing = false;
};

} // namespace loadedit
