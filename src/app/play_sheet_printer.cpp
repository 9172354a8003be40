#include "play_sheet_printer.h"

#include "generator/character_input.h"
#include "qt_text.h"
#include "sheet/texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>

namespace duskarn::app {
namespace {

// A font every system the program installs on has (fonts-liberation2), so that a page prints
// the same everywhere.
const QString kFontFamily = QStringLiteral("Liberation Sans");
constexpr double kLineWidth = 0.25; // mm

void paintPage(QPainter& painter, const layout::PrintedPage& page, double perMm) {
    painter.setPen(QPen(Qt::black, kLineWidth * perMm));
    painter.setBrush(Qt::NoBrush);
    for (const layout::PrintLine& l : page.lines)
        painter.drawLine(QPointF(l.x1 * perMm, l.y1 * perMm), QPointF(l.x2 * perMm, l.y2 * perMm));
    for (const layout::PrintFrame& f : page.frames)
        painter.drawRect(QRectF(f.x * perMm, f.y * perMm, f.width * perMm, f.height * perMm));
    for (const layout::PrintText& t : page.texts) {
        QFont font(kFontFamily);
        font.setPointSizeF(t.size);
        font.setBold(t.bold);
        painter.setFont(font);
        const QString text = qText(t.text);
        double x = t.x * perMm;
        if (t.align == layout::PrintText::Align::Right)
            x -= QFontMetricsF(font, painter.device()).horizontalAdvance(text);
        painter.drawText(QPointF(x, t.y * perMm), text);
    }
}

} // namespace

bool paintPlaySheets(QPagedPaintDevice& device, const std::vector<layout::PrintedPage>& pages) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double perMm = device.width() / double(layout::PrintedPage::kWidth);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) return false;
        paintPage(painter, pages[i], perMm);
    }
    return painter.end();
}

QString writePlaySheetsPdf(const QString& path, const std::vector<layout::PrintedPage>& pages) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("A PDF nem írható ide: %1 (%2)").arg(path, file.errorString());
    bool painted = false;
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
        pdf.setCreator(qText(kProgramCaption));
        pdf.setTitle(QStringLiteral("Karakterlapok"));
        painted = paintPlaySheets(pdf, pages);
    }
    if (!painted) return QStringLiteral("A PDF nem készült el: %1").arg(path);
    if (!file.flush() || !file.commit())
        return QStringLiteral("A PDF nem írható ide: %1 (%2)").arg(path, file.errorString());
    return {};
}

namespace {

// Why the PDF may not go to `out`, in Hungarian, or "": a PDF is written only over a PDF, and
// never over one of its own inputs or into a folder (the name of the PDF forgotten, say).
QString refusedPdfTarget(const QString& out, const QStringList& inputs) {
    const QFileInfo target(out);
    if (target.isDir()) return QStringLiteral("%1 egy mappa, nem PDF-fájl neve.").arg(out);
    for (const QString& input : inputs)
        if (QFileInfo(input).exists() && target.exists() &&
            target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
            return QStringLiteral("%1 a bemenetek egyike: a PDF nem kerülhet a helyére.").arg(out);
    if (!target.exists()) return {};
    QFile file(out);
    constexpr qint64 kMagicBytes = 5;
    if (!file.open(QIODevice::ReadOnly) || file.read(kMagicBytes) != QByteArrayLiteral("%PDF-"))
        return QStringLiteral("%1 már létezik, és nem PDF: a program nem írja felül. Elsőként "
                              "a készülő PDF nevét add meg: --pdf LAPOK.pdf FÁJL…")
            .arg(out);
    return {};
}

} // namespace

int runPdfCommand(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "használat: %s --pdf KIMENET.pdf FÁJL|LINK...\n", argv[0]);
        return 2;
    }
    // No display is needed to write a file, whatever platform the environment names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1; // the inputs are no options of Qt's
    QGuiApplication app(qtArgc, argv);
    const QString out = QFile::decodeName(argv[2]);
    // A name that does not come back as it was given (not UTF-8) would write another file.
    if (QFile::encodeName(out) != QByteArray(argv[2])) {
        std::fprintf(stderr, "%s: nem készült PDF: a kimenet neve nem érvényes UTF-8.\n", argv[0]);
        return 1;
    }
    QStringList inputs;
    for (int i = 3; i < argc; ++i) inputs.append(QString::fromLocal8Bit(argv[i]));
    if (const QString refused = refusedPdfTarget(out, inputs); !refused.isEmpty()) {
        std::fprintf(stderr, "%s: nem készült PDF: %s\n", argv[0], qPrintable(refused));
        return 1;
    }
    // Every page it can, in the order given: an input refused is named with its reason, and the
    // others are printed all the same. A file or a message may hold several characters.
    std::vector<layout::PrintedPage> pages;
    int refusedInputs = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string input = argv[i];
        std::string contents = input;
        std::string error;
        if (!isCharacterLink(input)) error = readCharacterFile(input, contents);
        for (const std::string_view character : characterInputs(contents)) {
            SilentView view;
            Generator generator(view);
            if (error.empty()) error = openCharacterInput(generator, character);
            if (!error.empty()) break;
            pages.push_back(layout::playSheet(generator.sheet()));
        }
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[i], error.c_str());
            ++refusedInputs;
        }
    }
    if (pages.empty()) {
        std::fprintf(stderr, "%s: nem készült PDF: egyik bemenet sem nyitható meg.\n", argv[0]);
        return 1;
    }
    if (const QString error = writePlaySheetsPdf(out, pages); !error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(error));
        return 1;
    }
    std::printf("%s: %zu oldal, karakterenként egy\n", argv[2], pages.size());
    // Some inputs were refused: the PDF holds the others, and the status says it is not all.
    if (refusedInputs > 0) return 3;
    std::printf("%s: %zu oldal, karakterenként egy\n", argv[2], pages.size());
    return 0;
}

} // namespace duskarn::app
