// SPDX-License-Identifier: MIT
// The Day Planner's exports, made in a Qt process whose C locale writes a decimal comma: the CSV
// and SVG are the bytes korvan-plan writes for the same forecast and options, the PNG is the
// chart at twice its size, the PDF is on the locale's paper with the table over several pages,
// and no export writes over the plan's inputs or leaves a file behind when it fails.
#include "planexport.h"

#include "plan/chart.h"
#include "plan/chartpaint.h"
#include "plan/forecast.h"
#include "plan/report.h"
#include "plan/staffing.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <clocale>
#include <fstream>
#include <functional>

namespace {

using Export = bool (*)(const plan::Plan &, const QString &, QString &, const QStringList &);

// The macro has to expand to a string literal, because QStringLiteral builds its data from it at
// compile time.
const QString kExamples = QStringLiteral(KORVAN_EXAMPLES_DIR);

// Works out the expected plan with the library alone. The path serves twice, to open the stream
// and as the source name handed to ReadForecast, and that name is how an exporter can later
// recognise the forecast from the plan.
plan::Plan PlanOf(const QString &path, const plan::PlanOptions &options) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    const plan::Forecast forecast =
        plan::ReadForecast(in, QFile::encodeName(path).toStdString(), 0);
    return plan::PlanForecast(forecast, options);
}

// A file that cannot be opened reads as empty bytes, the same as an empty file, so a test should
// also compare the result with something known to have content.
QByteArray Read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(const std::string &text) {
    return QByteArray::fromStdString(text);
}

// A forecast of `rows` quarter-hours, enough for a table of several pages.
QString WriteLongForecast(const QTemporaryDir &dir, int rows) {
    // The name is fixed, so each call truncates and rewrites the same file. The QFile is closed
    // when the function returns, so the rows are on disk before the caller reads the path.
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("interval,calls,aht_seconds\n");
    // The clock wraps after 96 rows, and the calls and AHT cycle with periods 37 and 11. Row 5 is
    // 01:15,25,185; with 300 rows the last one, 299, is 02:45,23,182, on the fourth pass through
    // the day.
    for (int i = 0; i < rows; ++i)
        file.write(QStringLiteral("%1:%2,%3,%4\n")
                       .arg((i / 4) % 24, 2, 10, QChar(u'0'))
                       .arg(i % 4 * 15, 2, 10, QChar(u'0'))
                       .arg(20 + i % 37)
                       .arg(180 + i % 11)
                       .toLatin1());
    return path;
}

// The pages of a PDF from Qt's writer, each with its media box in points.
QList<QSizeF> PdfPages(const QByteArray &pdf) {
    QList<QSizeF> pages;
    // The word boundary keeps the page tree's /Pages node out, and [^>] stops the search at the
    // end of a dictionary, so a page is never paired with the media box of a later object. The
    // captures are the width and the height.
    static const QRegularExpression page(
        QStringLiteral("/Type /Page\\b(?!s)[^>]*?/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    // Latin-1 maps each byte to one character, so the compressed streams between the page objects
    // cannot upset the decoding.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto match = it.next();
        pages << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return pages;
}

} // namespace

// Lets addColumn and QFETCH carry these types. The macro has to stand outside any namespace, hence
// its place after the anonymous one.
Q_DECLARE_METATYPE(plan::PlanOptions)
Q_DECLARE_METATYPE(Export)

class tst_planexport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameBytesAsTheCommand_data();
    void sameBytesAsTheCommand();
    void pngAtTwiceTheDrawing();
    void pdfOnTheLocalesPaper_data();
    void pdfOnTheLocalesPaper();
    void pageSizeOfPaper_data();
    void pageSizeOfPaper();
    void neverOverAnInput_data();
    void neverOverAnInput();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void printPreviewShowsTheReport();

private:
    // Shared by all the tests and removed with the object. Files of earlier tests and rows are
    // still there when a later one runs, so each test overwrites or removes what it needs fresh.
    QTemporaryDir dir_;
};

// Runs once before the tests; if it fails, Qt Test runs none of them. The locale is set here,
// after QTEST_MAIN has made the application, so that nothing in the application's start-up
// replaces it.
void tst_planexport::initTestCase() {
    QVERIFY(dir_.isValid());
    // A Qt program runs with the user's locale; this one writes 12,5 for twelve and a half.
    QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "the de_DE.UTF-8 locale is not installed");
}

// Each row states the same goals twice, as command-line arguments and as PlanOptions: "90/15"
// stands beside serviceLevelPercent 90 and answerSeconds 15. A change to one side needs the same
// change to the other, or the two plans differ.
void tst_planexport::sameBytesAsTheCommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<plan::PlanOptions>("options");
    plan::PlanOptions goals;
    goals.serviceLevelPercent = 90;
    goals.answerSeconds = 15;
    goals.maxOccupancyPercent = 85;
    // A fraction on purpose: the command gets it as "32.5" with a point, and the decimal comma of
    // this process must not alter how it is written.
    goals.shrinkagePercent = 32.5;
    plan::PlanOptions patience;
    patience.goal = plan::Goal::Asa;
    patience.asaSeconds = 30;
    patience.patienceSeconds = 120;
    patience.maxAbandonPercent = 5;
    patience.fractional = true;
    plan::PlanOptions redials;
    redials.patienceSeconds = 120;
    redials.maxBlockedPercent = 1;
    redials.redialPercent = 50;
    redials.redialBlocked = true;
    QTest::newRow("defaults") << QStringList() << plan::PlanOptions();
    QTest::newRow("service level, occupancy cap, shrinkage")
        << QStringList{"--sl", "90/15", "--max-occupancy", "85", "--shrinkage", "32.5"} << goals;
    QTest::newRow("ASA, patience, abandonment cap, fractional staff")
        << QStringList{"--asa", "30", "--patience", "120", "--max-abandon", "5", "--fractional"}
        << patience;
    QTest::newRow("lines and redials") << QStringList{"--patience", "120", "--max-blocked",   "1",
                                                      "--redial",   "50",  "--redial-blocked"}
                                       << redials;
}

// Compares three makers of the same bytes: the exporter, the library's own functions and the
// command run as a separate process.
void tst_planexport::sameBytesAsTheCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(plan::PlanOptions, options);
    const QString forecast = kExamples + QStringLiteral("/forecast-day.csv");
    const QString commandCsv = dir_.filePath(QStringLiteral("command.csv"));
    const QString commandSvg = dir_.filePath(QStringLiteral("command.svg"));
    QProcess command;
    // The child does not inherit what setlocale did here; it starts with whatever locale its
    // environment and its own code give it.
    command.start(QStringLiteral(KORVAN_PLAN_PROGRAM),
                  arguments + QStringList{"-o", commandCsv, "--chart", commandSvg, forecast});
    // The exit code means something only once the process has ended, so the wait is checked first.
    QVERIFY(command.waitForFinished());
    QCOMPARE(command.exitCode(), 0);

    const plan::Plan plan = PlanOf(forecast, options);
    const QString csv = dir_.filePath(QStringLiteral("window.csv"));
    const QString svg = dir_.filePath(QStringLiteral("window.svg"));
    QString error;
    QVERIFY2(planwin::ExportPlanCsv(plan, csv, error), qPrintable(error));
    QVERIFY2(planwin::ExportChartSvg(plan, svg, error), qPrintable(error));
    // Against the library first: a difference here lies in how the exporter writes the file. If
    // only the comparison with the command fails, the arguments and the options do not describe
    // the same plan.
    QCOMPARE(Read(csv), Bytes(plan::PlanCsv(plan)));
    QCOMPARE(Read(csv), Read(commandCsv));
    QCOMPARE(Read(svg), Bytes(plan::ChartSvg(plan::DrawPlanChart(plan))));
    QCOMPARE(Read(svg), Read(commandSvg));
    // In SVG a comma separates two numbers, so 12.5 written with a decimal comma would be read as
    // 12 and 5.
    QVERIFY(!Read(svg).contains("12,5"));
}

// The size is checked before the pixels, so a wrong scale is reported as two sizes and not merely
// as two unequal images.
void tst_planexport::pngAtTwiceTheDrawing() {
    const plan::Plan plan = PlanOf(kExamples + QStringLiteral("/forecast-day.csv"), {});
    const QString png = dir_.filePath(QStringLiteral("chart.png"));
    QString error;
    QVERIFY2(planwin::ExportChartPng(plan, png, error), qPrintable(error));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    const plan::ChartDrawing drawing = plan::DrawPlanChart(plan);
    QCOMPARE(image.size(), QSize(int(drawing.width) * 2, int(drawing.height) * 2));
    // QImage's equality also compares the pixel format, and the PNG reader picks its own, so the
    // expected image is converted to that format first.
    QCOMPARE(image, plan::ChartImage(drawing, 2).convertToFormat(image.format()));
}

void tst_planexport::pdfOnTheLocalesPaper_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QSizeF>("paper"); // in points
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.28 x 841.89, rounded to 595 x 842.
    QTest::newRow("de_DE: A4") << QByteArray("de_DE.UTF-8") << QSizeF(595, 842);
    QTest::newRow("C: A4") << QByteArray("C") << QSizeF(595, 842);
}

void tst_planexport::pdfOnTheLocalesPaper() {
    QFETCH(QByteArray, locale);
    QFETCH(QSizeF, paper);
    // Only the paper category changes; numbers keep the German notation set in initTestCase.
    QVERIFY(std::setlocale(LC_PAPER, locale.constData()));
    // QVERIFY and QCOMPARE return from the function when they fail, so the guard is what puts the
    // German paper back for the tests after this one.
    const auto restore = qScopeGuard([] { std::setlocale(LC_PAPER, "de_DE.UTF-8"); });
    QCOMPARE(planwin::LocalePageSize().sizePoints(), paper.toSize());

    const plan::Plan plan = PlanOf(WriteLongForecast(dir_, 300), {});
    const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(planwin::ExportPlanPdf(plan, pdf, error), qPrintable(error));
    const QByteArray bytes = Read(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    const QList<QSizeF> pages = PdfPages(bytes);
    // 300 rows do not fit on one page; the chart and totals follow the table.
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    // toSize rounds to whole points, so a media box written with a fraction still matches.
    for (const QSizeF &page : pages)
        QCOMPARE(page.toSize(), paper.toSize());
}

// Letter is 215.9 x 279.4 mm and Legal 215.9 x 355.6 mm, while the rows give whole millimetres.
// Taken literally, 216 x 279 mm would be 612 x 791 points and not Letter's 612 x 792, so a near
// match has to count. An empty size falls back to A4.
void tst_planexport::pageSizeOfPaper_data() {
    QTest::addColumn<QSizeF>("millimetres");
    QTest::addColumn<QPageSize>("page");
    QTest::newRow("A4") << QSizeF(210, 297) << QPageSize(QPageSize::A4);
    QTest::newRow("Letter, as glibc rounds it") << QSizeF(216, 279) << QPageSize(QPageSize::Letter);
    QTest::newRow("Legal") << QSizeF(216, 356) << QPageSize(QPageSize::Legal);
    QTest::newRow("no standard page")
        << QSizeF(100, 100) << QPageSize(QSizeF(100, 100), QPageSize::Millimeter);
    QTest::newRow("none") << QSizeF(0, 0) << QPageSize(QPageSize::A4);
}

void tst_planexport::pageSizeOfPaper() {
    QFETCH(QSizeF, millimetres);
    QFETCH(QPageSize, page);
    // isEquivalentTo compares the sizes and ignores the names.
    QVERIFY(planwin::PageSizeOfPaper(millimetres).isEquivalentTo(page));
}

void tst_planexport::neverOverAnInput_data() {
    QTest::addColumn<Export>("exporter");
    QTest::addColumn<bool>("asProfile"); // the target is the shrinkage profile, not the forecast
    QTest::addColumn<bool>("throughLink");
    // The pairs are typed as Export so that each function is streamed into its column as that very
    // type, which the metatype and QFETCH require.
    const std::pair<const char *, Export> exporters[] = {{"CSV", planwin::ExportPlanCsv},
                                                         {"SVG", planwin::ExportChartSvg},
                                                         {"PNG", planwin::ExportChartPng},
                                                         {"PDF", planwin::ExportPlanPdf}};
    for (const auto &[name, exporter] : exporters) {
        QTest::addRow("%s over the forecast", name) << exporter << false << false;
        QTest::addRow("%s over a link to the forecast", name) << exporter << false << true;
        QTest::addRow("%s over the profile", name) << exporter << true << false;
    }
}

// Works on copies in the temporary folder, so a failing exporter cannot damage the examples
// themselves.
void tst_planexport::neverOverAnInput() {
    QFETCH(Export, exporter);
    QFETCH(bool, asProfile);
    QFETCH(bool, throughLink);
    const QString forecast = dir_.filePath(QStringLiteral("forecast.csv"));
    const QString profile = dir_.filePath(QStringLiteral("profile.csv"));
    // QFile::copy refuses to replace an existing file, and the previous row left its copies
    // behind.
    QFile::remove(forecast);
    QFile::remove(profile);
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/forecast-day.csv"), forecast));
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/shrinkage-profile.csv"), profile));
    const QString input = asProfile ? profile : forecast;
    const QByteArray before = Read(input);
    QString target = input;
    if (throughLink) {
        target = dir_.filePath(QStringLiteral("link.csv"));
        // Removes the link of an earlier row, not the file it points to. With the link as target
        // the two paths differ as text, so the exporter has to find out that they lead to the same
        // file.
        QFile::remove(target);
        QVERIFY(QFile::link(input, target));
    }
    const plan::Plan plan = PlanOf(forecast, {});
    QString error;
    // The exporter is told only of the profile as a further input; the forecast it has to know
    // from the plan. The two cases are worded differently in the error.
    QVERIFY(!exporter(plan, target, error, {profile}));
    QVERIFY2(error.contains(
                 QStringLiteral("would replace the %1").arg(asProfile ? "input file" : "forecast")),
             qPrintable(error));
    QCOMPARE(Read(input), before);
}

// The folder "missing" is never created, while "folder.png" is made as a directory by the test, so
// one kind of row fails for want of a parent and the other because the target is no file.
void tst_planexport::failedWriteLeavesNoFile_data() {
    QTest::addColumn<Export>("exporter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // The reason itself is the system's, in the user's language.
    QTest::newRow("CSV in a missing folder") << Export(planwin::ExportPlanCsv) << "missing/plan.csv"
                                             << "cannot write";
    QTest::newRow("PDF in a missing folder") << Export(planwin::ExportPlanPdf) << "missing/plan.pdf"
                                             << "cannot write";
    QTest::newRow("PNG over a folder") << Export(planwin::ExportChartPng) << "folder.png"
                                       << "folder";
}

void tst_planexport::failedWriteLeavesNoFile() {
    QFETCH(Export, exporter);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Made before the first listing, so that it counts as present both times. mkpath also succeeds
    // when the folder is already there from an earlier row.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder.png")));
    // Hidden entries are listed too, since a temporary file's name may start with a dot.
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const plan::Plan plan = PlanOf(kExamples + QStringLiteral("/forecast-day.csv"), {});
    QString error;
    QVERIFY(!exporter(plan, dir_.filePath(name), error, {}));
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    // Neither the file nor a temporary beside it.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QVERIFY(QFileInfo(dir_.filePath(QStringLiteral("folder.png"))).isDir());
}

// The preview is modal and PrintPlan returns only after it closes, so the checks inside it run
// from a timer queued beforehand, which fires in the dialog's own event loop.
void tst_planexport::printPreviewShowsTheReport() {
    const plan::Plan plan = PlanOf(WriteLongForecast(dir_, 300), {});
    const QString pdf = dir_.filePath(QStringLiteral("preview.pdf"));
    QString error;
    QVERIFY2(planwin::ExportPlanPdf(plan, pdf, error), qPrintable(error));
    // Stays -1 if no preview or no preview widget is found, which no page count can equal.
    int previewPages = -1;
    QString previewName;
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview) return;
        previewName = preview->objectName();
        if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
            previewPages = widget->pageCount();
        // Closes the dialog, without which PrintPlan would wait for a user. The page count has to
        // be read before this.
        preview->reject();
    });
    planwin::PrintPlan(plan, nullptr);
    QCOMPARE(previewName, QStringLiteral("printPreview"));
    // Preview and PDF come from the same plan, so they have to break into the same number of
    // pages.
    QCOMPARE(previewPages, PdfPages(Read(pdf)).size());
}

QTEST_MAIN(tst_planexport)
#include "tst_planexport.moc"
