// SPDX-License-Identifier: MIT
// Fuzz target for the workbook reader. A template workbook (shared strings, a time format, a
// sheet of three intervals) is unpacked once; each input replaces one of its parts, chosen by
// the first byte, and the archive is packed again (stored, so the XML arrives as mutated). The
// reader either returns a forecast that keeps the readers' promises or throws InputError with a
// message that is safe to print; nothing else may happen (no other exception, no sanitizer
// report).
#include "forecast_checks.h"
#include "mutation_loop.h"

#include "plan/inputerror.h"
#include "plan/xlsxread.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr char kSource[] = "fuzz.xlsx";

struct Part {
    std::string name, data;
};
std::vector<Part> parts; // the template's
// Those the reader reads (relations, workbook, styles, strings, the first sheet), the ones an
// input may replace; the second sheet takes the first's place when the sheet is named.
std::vector<std::size_t> readParts;
std::size_t firstSheet = 0, secondSheet = 0;

// The template: written by libxlsxwriter keeping rows in memory, so that its strings are
// shared, with starts as times and a second sheet named "Plan".
std::string TemplateWorkbook() {
    std::string name =
        (std::filesystem::temp_directory_path() / "korvan-fuzz-XXXXXX.xlsx").string();
    const int fd = mkstemps(name.data(), 5);
    if (fd < 0) return {};
    close(fd);
    const char *path = name.c_str();
    lxw_workbook *book = workbook_new(path);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Forecast");
    lxw_worksheet *second = workbook_add_worksheet(book, "Plan");
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    const char *header[] = {"Intervall", "Anrufe", "AHT", "patience_seconds"};
    for (lxw_col_t c = 0; c < 4; ++c) {
        worksheet_write_string(sheet, 0, c, header[c], nullptr);
        worksheet_write_string(second, 0, c, header[c], nullptr);
    }
    for (lxw_row_t r = 1; r <= 3; ++r) {
        lxw_datetime when{0, 0, 0, 8, static_cast<int>(15 * (r - 1)), 0};
        worksheet_write_datetime(sheet, r, 0, &when, time);
        worksheet_write_number(sheet, r, 1, 10.5 * r, nullptr);
        worksheet_write_number(sheet, r, 2, 180, nullptr);
        if (r == 2) worksheet_write_number(sheet, r, 3, 90, nullptr);
        worksheet_write_string(second, r, 0, "08:00", nullptr);
    }
    const bool written = workbook_close(book) == LXW_NO_ERROR;
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::remove(path);
    return written ? bytes : std::string();
}

std::vector<Part> Unpack(const std::string &bytes) {
    std::vector<Part> out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_file_t *file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !file) continue;
        std::string data(stat.size, '\0');
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        out.push_back({stat.name, std::move(data)});
    }
    zip_discard(zip);
    return out;
}

// The parts packed into an archive in memory, stored without compression.
std::string Pack(const std::vector<Part> &contents) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer) fuzz::Fail("cannot make the archive's buffer");
    zip_source_keep(buffer);
    zip_t *zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!zip) fuzz::Fail("cannot open the archive's buffer");
    for (const Part &part : contents) {
        zip_source_t *data = zip_source_buffer(zip, part.data.data(), part.data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, part.name.c_str(), data, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(data);
            continue;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0) fuzz::Fail("cannot pack the archive");
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

} // namespace

// The first byte: the part the rest replaces (its low bits, among those the reader reads), the
// interval (bits 4-5) and whether the sheet is named (bit 6: "Plan"; bit 7: one that is not
// there).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0 || readParts.empty()) return 0;
    const unsigned choice = data[0];
    static constexpr std::int32_t kIntervals[] = {0, 15, 60, 0};
    const std::int32_t interval = kIntervals[(choice >> 4) & 3];
    const std::string sheet = choice & 0x80 ? "Missing" : choice & 0x40 ? "Plan" : "";
    std::vector<Part> contents = parts;
    std::size_t part = readParts[(choice & 0x0F) % readParts.size()];
    if (part == firstSheet && sheet == "Plan") part = secondSheet;
    contents[part].data.assign(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::istringstream in(Pack(contents));
    try {
        fuzz::CheckForecast(plan::ReadForecastInput(in, kSource, interval, {}, sheet), interval);
        fuzz::KeepInput();
    } catch (const plan::InputError &e) {
        fuzz::CheckMessage(e, kSource);
    }
    return 0;
}

int main(int argc, char **argv) {
    parts = Unpack(TemplateWorkbook());
    if (parts.empty()) {
        std::fprintf(stderr, "cannot make the template workbook\n");
        return 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string &name = parts[i].name;
        if (name == "xl/worksheets/sheet2.xml") {
            secondSheet = i;
            continue;
        }
        if (name == "xl/worksheets/sheet1.xml") firstSheet = i;
        for (const char *word :
             {".rels", "workbook.xml", "styles.xml", "sharedStrings.xml", "worksheets/"})
            if (name.find(word) != std::string::npos) {
                readParts.push_back(i);
                break;
            }
    }
    if (firstSheet == 0 || secondSheet == 0) {
        std::fprintf(stderr, "the template workbook lacks its two sheets\n");
        return 1;
    }
    // Each part the reader reads as the template has it; the second sheet named, with an
    // interval; the shared strings with an interval.
    std::vector<std::string> seeds;
    for (std::size_t k = 0; k < readParts.size(); ++k) {
        const std::size_t i = readParts[k];
        seeds.push_back(std::string(1, static_cast<char>(k)) + parts[i].data);
        if (i == firstSheet)
            seeds.push_back(std::string(1, static_cast<char>(k | 0x50)) + parts[secondSheet].data);
        if (parts[i].name.find("sharedStrings") != std::string::npos)
            seeds.push_back(std::string(1, static_cast<char>(k | 0x10)) + parts[i].data);
    }
    const fuzz::Dictionary dictionary{{
        "<row r=\"3\">",
        "</row>",
        "<c r=\"A2\" t=\"s\"><v>7</v></c>",
        "<c r=\"ZZZZ9\">",
        "<c r=\"B1048576\">",
        "<v>1e308</v>",
        "<v>-1</v>",
        "<v>2958466</v>",
        "<v>0.999999</v>",
        "<!DOCTYPE x [<!ENTITY a \"b\">]>",
        "&amp;",
        "&#0;",
        "<is><t>x</t></is>",
        "<rPh><t>y</t></rPh>",
        " t=\"inlineStr\"",
        " t=\"b\"",
        " t=\"e\"",
        " s=\"99\"",
        " s=\"-1\"",
        " r=\"1048577\"",
        "<numFmt numFmtId=\"164\" formatCode=\"[h]:mm:ss\"/>",
        " numFmtId=\"46\"",
        " numFmtId=\"14\"",
        "<si><t>Summe</t></si>",
        "<si><t>calls</t></si>",
        " date1904=\"1\"",
        "Target=\"/xl/worksheets/sheet2.xml\"",
        "Target=\"../../x\"",
        " TargetMode=\"External\"",
        "<![CDATA[",
        "]]>",
        "x:",
        "\xEF\xBB\xBF",
        "\xFF\xFE",
        "\"",
        "<",
        ">",
    }};
    return fuzz::MutationLoopMain(argc, argv, seeds, dictionary, 200'000);
}
