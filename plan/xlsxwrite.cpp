// SPDX-License-Identifier: MIT
#include "plan/xlsxwrite.h"

#include "plan/csvline.h"
#include "plan/digits.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <locale.h>

namespace plan {
namespace {

// A start as the spreadsheet's date-time: HH:MM[:SS] (a time alone, date fields 0) or
// YYYY-MM-DD[T| ]HH:MM[:SS] with no zone. False for anything else.
bool StartDateTime(std::string_view text, lxw_datetime &when) {
    when = {};
    std::size_t pos = 0;
    if (text.size() >= 10 && text[4] == '-') {
        if (!Digits(text, pos, 4, when.year) || text[pos++] != '-' ||
            !Digits(text, pos, 2, when.month) || text[pos++] != '-' ||
            !Digits(text, pos, 2, when.day) || pos >= text.size() ||
            (text[pos] != 'T' && text[pos] != ' '))
            return false;
        ++pos;
    }
    int second = 0;
    if (!Digits(text, pos, 2, when.hour) || pos >= text.size() || text[pos++] != ':' ||
        !Digits(text, pos, 2, when.min))
        return false;
    if (pos < text.size() && text[pos] == ':')
        if (!Digits(text, ++pos, 2, second)) return false;
    when.sec = second;
    return pos == text.size() && when.hour < 24 && when.min < 60 && second < 60;
}

// A private folder for the library's temporary files and the workbook, removed on every path.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string name = (ec ? std::filesystem::path("/tmp") : base) / "korvan-xlsx-XXXXXX";
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make a temporary folder for the workbook: " +
                                     std::error_code(errno, std::generic_category()).message());
        path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// libxlsxwriter writes numbers with printf, which follows the C locale's decimal mark: a
// program that took its locale from the environment (a Qt window does) would write "12,5" into
// the sheet, which spreadsheets read as text or not at all. The guard gives this thread the
// "C" numbers while it lives and restores the thread's own locale after.
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread()
        : c_(::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (!c_) throw std::runtime_error("cannot make the C locale for the workbook's numbers");
        previous_ = ::uselocale(c_);
    }
    ~CNumbersOnThisThread() {
        ::uselocale(previous_);
        ::freelocale(c_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread &) = delete;
    CNumbersOnThisThread &operator=(const CNumbersOnThisThread &) = delete;

private:
    locale_t c_;
    locale_t previous_ = nullptr;
};

// Calls `row` with each line of the CSV split into cells, in order.
template <class Row> void ForEachCsvRow(std::string_view csv, Row &&row) {
    CsvLine line;
    for (std::size_t r = 0; !csv.empty(); ++r) {
        const auto end = csv.find('\n');
        const std::string_view text = csv.substr(0, end);
        csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
        if (!SplitCsvLine(text, ',', kMaxLineBytes, line))
            throw std::logic_error("the plan's CSV does not split into cells");
        row(r, line.cells);
    }
}

} // namespace

bool IsWorkbookName(std::string_view path) {
    constexpr std::string_view kExtension = ".xlsx";
    return path.size() > kExtension.size() &&
           std::equal(
               kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string WorkbookOfCsv(std::string_view csv) {
    const ScratchFolder scratch;
    const CNumbersOnThisThread cNumbers;
    const std::string path = scratch.path() + "/plan.xlsx";
    lxw_workbook_options options{};
    options.constant_memory = 1; // rows go out as they are written
    options.tmpdir = const_cast<char *>(scratch.path().c_str());
    // Freed here if a row throws; workbook_close frees it otherwise.
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> owned(
        workbook_new_opt(path.c_str(), &options), &lxw_workbook_free);
    lxw_workbook *book = owned.get();
    if (!book) throw std::runtime_error("cannot make the workbook in " + scratch.path());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Plan");
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm");

    std::vector<std::size_t> widths;
    ForEachCsvRow(csv, [&](std::size_t r, const std::vector<CsvCell> &cells) {
        const auto row = static_cast<lxw_row_t>(r);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string &text = cells[c].text;
            const auto column = static_cast<lxw_col_t>(c);
            if (widths.size() <= c) widths.resize(c + 1, 0);
            widths[c] = std::max(widths[c], text.size());
            lxw_datetime when;
            double number = 0;
            if (text.empty()) continue;
            if (r == 0)
                worksheet_write_string(sheet, row, column, text.c_str(), heading);
            else if (c == 0 && StartDateTime(text, when))
                worksheet_write_datetime(sheet, row, column, &when, when.year ? dateTime : time);
            else if (ParseDecimal(text, number, true))
                worksheet_write_number(sheet, row, column, number, nullptr);
            else
                worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
        }
    });
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             static_cast<double>(widths[c]) + 2, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    const lxw_error closed = workbook_close(owned.release());
    if (closed != LXW_NO_ERROR)
        throw std::runtime_error(std::string("cannot make the workbook: ") + lxw_strerror(closed));
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file && !file.eof())
        throw std::runtime_error("cannot read back the workbook made in " + scratch.path());
    return bytes;
}

} // namespace plan
