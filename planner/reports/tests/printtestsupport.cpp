/*
 * Sends a print job to a PDF file in place of a real dialog, then reads the file back by running
 * command-line tools and parsing what they write. The readers share one helper that returns an
 * empty string when a tool does not finish, and each turns that into its own empty answer. A test
 * therefore prints first, with the path it gave the dialog, and then passes the same path to the
 * readers.
 */
#include "printtestsupport.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace reports_tests {

namespace {

// Blocks until the program ends; one that cannot start or runs past 30 seconds gives an empty
// string. The exit code is not looked at, so callers judge by the output.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

// The printer is pointed at the PDF file even when the answer is a refusal. Each end of the range
// is overridden separately: with pages 1 to 5 offered, answerFrom 2 and answerTo 0 give 2 to 5.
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

std::string pdfInfo(const std::string& path)
{
    return run("pdfinfo", {QString::fromStdString(path)}).toStdString();
}

std::string pdfText(const std::string& path)
{
    return run("pdftotext", {QString::fromStdString(path), "-"}).toStdString();
}

int pdfImageCount(const std::string& path)
{
    const QStringList lines = run("pdfimages", {"-list", QString::fromStdString(path)}).split('\n', Qt::SkipEmptyParts);
    // Five lines mean three images; empty output would give -2, so the result is held at 0.
    return std::max<int>(0, static_cast<int>(lines.size()) - 2); // two heading lines
}

std::vector<std::string> pdfJpegs(const std::string& path, const std::string& folder)
{
    const std::string stem = folder + "/picture";
    run("pdfimages", {"-j", QString::fromStdString(path), QString::fromStdString(stem)});
    std::vector<std::string> pictures;
    // Numbers are padded to three digits, from picture-000.jpg, and the first one without a file
    // ends the loop. Each file is removed once read, so a later call with the same folder does not
    // pick it up.
    for (int i = 0;; ++i) {
        const QString name = QString::fromStdString(stem) + QString("-%1.jpg").arg(i, 3, 10, QChar('0'));
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            break;
        pictures.push_back(file.readAll().toStdString());
        file.close();
        file.remove();
    }
    return pictures;
}

QImage pdfPageImage(const std::string& path, int page, int dpi, const std::string& folder)
{
    const QString stem = QString::fromStdString(folder) + QString("/page%1").arg(page);
    // With -singlefile the tool adds no page number to the name, so the picture is found at the
    // stem plus .png.
    run("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-png",
                     "-singlefile", QString::fromStdString(path), stem});
    QImage image(stem + ".png");
    QFile::remove(stem + ".png");
    return image;
}

} // namespace reports_tests
