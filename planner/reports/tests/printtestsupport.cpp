#include "printtestsupport.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace reports_tests {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

common::PrintDialogAnswer PdfPrintDialog::show(QWidget*, QPrinter& printer, const common::PrintDialogRequest& request)
{
    ++shown;
    lastRequest = request;
    copiesSeen = printer.copyCount();
    common::PrintDialogAnswer answer;
    answer.accepted = m_accept;
    answer.fromPage = answerFrom != 0 ? answerFrom : request.fromPage;
    answer.toPage = answerTo != 0 ? answerTo : request.toPage;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(m_path));
    return answer;
}

int pdfPageCount(const std::string& path)
{
    const QString info = run("pdfinfo", {QString::fromStdString(path)});
    const QRegularExpressionMatch match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::string pdfText(const std::string& path)
{
    return run("pdftotext", {QString::fromStdString(path), "-"}).toStdString();
}

int pdfImageCount(const std::string& path)
{
    const QStringList lines = run("pdfimages", {"-list", QString::fromStdString(path)}).split('\n', Qt::SkipEmptyParts);
    return std::max<int>(0, static_cast<int>(lines.size()) - 2); // two heading lines
}

} // namespace reports_tests
