#include "planner/calculation.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "calc/calculationdriver.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/records.h"

namespace planner {

namespace {

// The calculation's view of the program: the frame the calculate command came
// from (the active window then), enabled, hidden and shown around the run.
class FrameHost : public calc::CalculationHost {
public:
    void setFrame(QWidget* frame) { m_frame = frame; }
    void setFrameEnabled(bool enabled) override
    {
        if (m_frame)
            m_frame->setEnabled(enabled);
    }
    void setFrameVisible(bool visible) override
    {
        if (m_frame)
            m_frame->setVisible(visible);
    }
    void closeMainWindow() override
    {
        // The frame is hidden while the results show, so closing it is no last
        // window closing: the program ends here, as closing it visible would.
        if (m_frame && m_frame->close())
            QCoreApplication::quit();
    }

private:
    QPointer<QWidget> m_frame;
};

} // namespace

bool RunCalculation()
{
    static FrameHost host;
    static calc::CalculationDriver driver(host);
    if (QWidget* active = QApplication::activeWindow())
        host.setFrame(active->window());
    driver.RunCalculation();
    return true;
}

} // namespace planner
