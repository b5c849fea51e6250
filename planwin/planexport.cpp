// SPDX-License-Identifier: MIT
#include "planexport.h"

#include "plan/chartfile.h"
#include "plan/chartpaint.h"
#include "plan/inputfiles.h"
#include "plan/outputfiles.h"
#include "plan/report.h"

#include "korvan_version.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <langinfo.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace planwin {
namespace {

std::string LocalPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

// Writes what `bytes` makes to path through the planner's all-or-nothing writer, after
// refusing a path that is one of the plan's inputs. The bytes are made after that check, so a
// refused export draws nothing.
bool WriteExport(const plan::Plan &plan, const QStringList &inputs, const char *role,
                 const QString &path, const std::function<std::string()> &bytes, QString &error) {
    try {
        const std::string target = LocalPath(path);
        std::vector<plan::NamedFile> named;
        const auto addInput = [&named](const char *what, const std::string &file) {
            if (!file.empty() && file != plan::kStandardInputName)
                named.push_back({what, file, plan::IdentityOfPath(file)});
        };
        addInput("forecast", plan.source);
        for (const QString &input : inputs)
            addInput("input file", LocalPath(input));
        plan::RefuseSharedFiles(named, {{role, target, plan::IdentityOfPath(target)}});
        plan::OutputFiles files;
        files.Stage(target, bytes());
        files.Commit();
        return true;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
}

bool ExportChart(const plan::Plan &plan, const QString &path, plan::ChartFormat format,
                 QString &error, const QStringList &inputs) {
    return WriteExport(
        plan, inputs, "chart", path,
        [&] {
            return plan::ChartFileBytes(plan::DrawPlanChart(plan), format, LocalPath(path),
                                        plan::ChartPngBytes);
        },
        error);
}

QString Text(const std::string &text) {
    return QString::fromStdString(text);
}

// The name a page shows for the forecast: its file name, or none for one typed or pasted.
QString SourceName(const plan::Plan &plan) {
    if (plan.source.empty() || plan.source == plan::kStandardInputName) return {};
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(plan.source))).fileName();
}

QFont ReportFont(int size, bool bold = false, bool fixed = false) {
    QFont font(fixed ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    font.setPixelSize(size);
    font.setBold(bold);
    // The same widths on a screen's preview as in the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The report laid out on pages of a size in points. run() lays it out and, given a painter,
// paints it: the first run counts the pages, which every page's footer names.
class Report {
public:
    Report(const plan::Plan &plan, QSizeF page)
        : plan_(plan)
        , page_(page)
        , headings_(plan::PlanTableHeadings(plan))
        , rows_(plan::PlanTableRows(plan)) {
        fitTable();
    }

    int pageCount() {
        run(nullptr, nullptr);
        return page_index_ + 1;
    }

    void paint(QPainter &painter, QPagedPaintDevice &device) {
        pages_ = pageCount();
        run(&painter, &device);
    }

private:
    static constexpr int kTitleSize = 14;
    static constexpr int kBodySize = 9;
    static constexpr int kFooterSize = 7;
    static constexpr int kLargestTableSize = 8;
    static constexpr int kSmallestTableSize = 5;
    static constexpr double kCellPadding = 6; // points between columns
    static constexpr double kGap = 10;        // points between blocks

    // The table's font: the largest size at which every column fits the page's width.
    void fitTable() {
        for (table_size_ = kLargestTableSize; table_size_ > kSmallestTableSize; --table_size_)
            if (measureColumns() <= page_.width()) return;
        measureColumns();
    }

    double measureColumns() {
        const QFontMetricsF bold(ReportFont(table_size_, true));
        const QFontMetricsF plain(ReportFont(table_size_));
        double total = 0;
        widths_.assign(headings_.size(), 0);
        for (std::size_t c = 0; c < headings_.size(); ++c) {
            double width = bold.horizontalAdvance(Text(headings_[c]));
            for (const plan::PlanRow &row : rows_)
                width = std::max(width, plain.horizontalAdvance(Text(row[c])));
            widths_[c] = width + kCellPadding;
            total += widths_[c];
        }
        return total;
    }

    double bodyHeight() const {
        return page_.height() - QFontMetricsF(ReportFont(kFooterSize)).height() - kGap;
    }

    // Starts a new page when `height` more points do not fit under y_ on this one.
    void room(double height) {
        if (y_ + height <= bodyHeight() || y_ == 0) return;
        footer();
        if (painter_) device_->newPage();
        ++page_index_;
        y_ = 0;
    }

    void footer() {
        if (!painter_) return;
        const QFont font = ReportFont(kFooterSize);
        painter_->setFont(font);
        painter_->setPen(Qt::darkGray);
        const QRectF line(0, page_.height() - QFontMetricsF(font).height(), page_.width(),
                          QFontMetricsF(font).height());
        QString left = QStringLiteral("Korvan " KORVAN_VERSION " Day Planner");
        if (const QString name = SourceName(plan_); !name.isEmpty()) left += " \u2014 " + name;
        painter_->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
        painter_->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("Page %1 of %2").arg(page_index_ + 1).arg(pages_));
    }

    // A block of text wrapped to the page's width.
    void paragraph(const QString &text, const QFont &font, const QColor &colour = Qt::black) {
        const QRectF box = QFontMetricsF(font).boundingRect(QRectF(0, 0, page_.width(), 1e6),
                                                            Qt::TextWordWrap | Qt::AlignLeft, text);
        room(box.height());
        if (painter_) {
            painter_->setFont(font);
            painter_->setPen(colour);
            painter_->drawText(QRectF(0, y_, page_.width(), box.height()),
                               Qt::TextWordWrap | Qt::AlignLeft, text);
        }
        y_ += box.height();
    }

    void tableRow(const plan::PlanRow &cells, bool heading, bool shaded) {
        const QFont font = ReportFont(table_size_, heading);
        const double height = QFontMetricsF(font).height() * 1.3;
        if (painter_) {
            if (shaded)
                painter_->fillRect(QRectF(0, y_, tableWidth(), height), QColor(240, 240, 240));
            painter_->setFont(font);
            painter_->setPen(Qt::black);
            double x = 0;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Text left, numbers right, as the terminal's table has them.
                const QRectF cell(x, y_, widths_[c] - kCellPadding / 2, height);
                painter_->drawText(cell,
                                   (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                                   Text(cells[c]));
                x += widths_[c];
            }
            if (heading)
                painter_->drawLine(QPointF(0, y_ + height), QPointF(tableWidth(), y_ + height));
        }
        y_ += height;
    }

    double tableWidth() const {
        double total = 0;
        for (const double w : widths_)
            total += w;
        return std::min(total, page_.width());
    }

    void table() {
        const double rowHeight = QFontMetricsF(ReportFont(table_size_)).height() * 1.3;
        const double headingHeight = QFontMetricsF(ReportFont(table_size_, true)).height() * 1.3;
        // The header stays with at least one row; on each new page it comes first again.
        room(headingHeight + rowHeight);
        tableRow(headings_, true, false);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (y_ + rowHeight > bodyHeight()) {
                room(bodyHeight());
                tableRow(headings_, true, false);
            }
            tableRow(rows_[i], false, i % 2 == 1);
        }
    }

    void chart() {
        const plan::ChartDrawing drawing = plan::DrawPlanChart(plan_);
        const double scale = page_.width() / drawing.width;
        const double height = drawing.height * scale;
        room(height);
        if (painter_) {
            painter_->save();
            painter_->setRenderHint(QPainter::Antialiasing);
            painter_->translate(0, y_);
            painter_->scale(scale, scale);
            plan::PaintChart(*painter_, drawing);
            painter_->restore();
        }
        y_ += height;
    }

    void run(QPainter *painter, QPagedPaintDevice *device) {
        painter_ = painter;
        device_ = device;
        page_index_ = 0;
        y_ = 0;
        QString title = QStringLiteral("Day plan");
        if (const QString name = SourceName(plan_); !name.isEmpty()) title += ": " + name;
        paragraph(title, ReportFont(kTitleSize, true));
        y_ += kGap / 2;
        paragraph(Text(plan::PlanHeading(plan_)).trimmed(), ReportFont(kBodySize));
        y_ += kGap;
        table();
        y_ += kGap;
        chart();
        y_ += kGap;
        paragraph(Text(plan::PlanTotalsText(plan_)).trimmed(), ReportFont(kBodySize, false, true));
        footer();
    }

    const plan::Plan &plan_;
    QSizeF page_;
    plan::PlanRow headings_;
    std::vector<plan::PlanRow> rows_;
    std::vector<double> widths_;
    int table_size_ = kLargestTableSize;

    QPainter *painter_ = nullptr;
    QPagedPaintDevice *device_ = nullptr;
    int page_index_ = 0;
    int pages_ = 0;
    double y_ = 0;
};

// The report's page layout: the locale's paper, upright, with margins of 15 mm.
QPageLayout ReportLayout() {
    return QPageLayout(LocalePageSize(), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QString ReportTitle(const plan::Plan &plan) {
    const QString name = SourceName(plan);
    return name.isEmpty() ? QStringLiteral("Day plan") : QStringLiteral("Day plan: ") + name;
}

} // namespace

bool ExportPlanCsv(const plan::Plan &plan, const QString &path, QString &error,
                   const QStringList &inputs) {
    return ExportPlanCsv(plan, path, error, inputs, ',');
}

bool ExportPlanCsv(const plan::Plan &plan, const QString &path, QString &error,
                   const QStringList &inputs, char delimiter) {
    return WriteExport(
        plan, inputs, "plan", path, [&] { return plan::PlanCsv(plan, delimiter); }, error);
}

bool ExportChartSvg(const plan::Plan &plan, const QString &path, QString &error,
                    const QStringList &inputs) {
    return ExportChart(plan, path, plan::ChartFormat::Svg, error, inputs);
}

bool ExportChartPng(const plan::Plan &plan, const QString &path, QString &error,
                    const QStringList &inputs) {
    return ExportChart(plan, path, plan::ChartFormat::Png, error, inputs);
}

bool ExportPlanPdf(const plan::Plan &plan, const QString &path, QString &error,
                   const QStringList &inputs) {
    return WriteExport(
        plan, inputs, "report", path,
        [&] {
            // Made in memory and written whole, like every other file of the planner.
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            {
                QPdfWriter writer(&buffer);
                writer.setCreator(QStringLiteral("Korvan " KORVAN_VERSION));
                writer.setTitle(ReportTitle(plan));
                writer.setPageLayout(ReportLayout());
                PaintPlanReport(plan, writer);
            }
            return bytes.toStdString();
        },
        error);
}

void PaintPlanReport(const plan::Plan &plan, QPagedPaintDevice &device) {
    QPainter painter(&device);
    // Laid out in points from the top left corner of the area inside the margins.
    const double scale = painter.device()->logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Report report(plan, device.pageLayout().paintRect(QPageLayout::Point).size());
    report.paint(painter, device);
}

void PrintPlan(const plan::Plan &plan, QWidget *parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ReportTitle(plan));
    printer.setPageLayout(ReportLayout());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&plan](QPrinter *target) { PaintPlanReport(plan, *target); });
    preview.exec();
}

QPageSize LocalePageSize() {
    // glibc keeps each locale's paper in LC_PAPER, in whole millimetres; Qt has set the C
    // locale from the user's environment when the application started.
    // The number is handed back in the pointer's place: its low 32 bits are the word.
    const auto millimetres = [](nl_item item) {
        return static_cast<double>(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(item))));
    };
    return PageSizeOfPaper(QSizeF(millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT)));
}

QPageSize PageSizeOfPaper(QSizeF millimetres) {
    if (!(millimetres.width() > 0 && millimetres.height() > 0)) return QPageSize(QPageSize::A4);
    const QPageSize::PageSizeId id =
        QPageSize::id(millimetres, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    return id == QPageSize::Custom ? QPageSize(millimetres, QPageSize::Millimeter) : QPageSize(id);
}

} // namespace planwin
