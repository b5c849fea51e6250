// SPDX-License-Identifier: MIT
#include "plan/xlsxread.h"

#include "plan/cellformat.h"
#include "plan/csvwrite.h"
#include "plan/inputerror.h"
#include "plan/safetext.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

namespace plan {
namespace {

// The largest part of a workbook read, unpacked: far above a year of intervals, and a bound on
// what an archive that unpacks to gigabytes can take.
constexpr zip_uint64_t kMaxPartBytes = 512u << 20;
// The piece of a part unpacked and parsed at a time.
constexpr std::size_t kChunkBytes = 1u << 16;
// A sheet's bounds, as spreadsheets have them.
constexpr long kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// Names and texts of the workbook in messages: escaped and cut, as they are the file's words.
std::string PartName(const std::string &part) {
    return SafeText(part, 2 * kQuotedChars);
}
std::string Quoted(std::string_view text) {
    return "\"" + SafeText(text, kQuotedChars) + "\"";
}

// The parts of the workbook, unpacked on demand.
class Archive {
public:
    Archive(std::string_view bytes, const std::string &source)
        : source_(source) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (src) {
            zip_ = zip_open_from_source(src, ZIP_RDONLY, &error);
            if (!zip_) zip_source_free(src);
        }
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (!zip_) Fail("not a readable .xlsx workbook (" + reason + ")");
    }
    ~Archive() { zip_discard(zip_); }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // Hands the part's bytes to `chunk` as they unpack, a piece at a time, so a large sheet is
    // never held whole; false when the archive has no such part. The bytes are counted as they
    // come, whatever the archive's directory claims, against kMaxPartBytes.
    bool Unpack(const std::string &name,
                const std::function<void(std::string_view, bool last)> &chunk) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(zip_, name.c_str(), 0, &stat) != 0) return false;
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(zip_, name.c_str(), 0),
                                                                &zip_fclose);
        if (!file) Fail("cannot unpack the part " + PartName(name) + ": " + zip_strerror(zip_));
        std::vector<char> buffer(kChunkBytes);
        zip_uint64_t done = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0)
                Fail("cannot unpack the part " + PartName(name) + ": " +
                     zip_file_strerror(file.get()));
            done += static_cast<zip_uint64_t>(n);
            if (done > kMaxPartBytes)
                Fail("the part " + PartName(name) + " is larger than " +
                     std::to_string(kMaxPartBytes >> 20) + " MiB unpacked");
            chunk(std::string_view(buffer.data(), static_cast<std::size_t>(n)), n == 0);
            if (n == 0) return true;
        }
    }

    [[noreturn]] void Fail(const std::string &what) const { throw InputError(source_, 0, 0, what); }

private:
    zip_t *zip_ = nullptr;
    std::string source_;
};

// An element's name without its namespace, which the parser joins to it with '|'.
std::string_view LocalName(const XML_Char *name) {
    std::string_view n(name);
    const auto bar = n.rfind('|');
    return bar == std::string_view::npos ? n : n.substr(bar + 1);
}

// The value of the attribute with that local name; null when there is none.
const char *Attribute(const XML_Char **attributes, std::string_view name) {
    for (const XML_Char **a = attributes; *a; a += 2)
        if (LocalName(a[0]) == name) return a[1];
    return nullptr;
}

// What a part's parse reports to its reader.
struct XmlHandlers {
    std::function<void(std::string_view, const XML_Char **)> start;
    std::function<void(std::string_view)> end;
    std::function<void(std::string_view)> text; // only while `wantText` is set
    bool wantText = false;
    bool doctype = false; // a document type declaration was met
    // A handler's exception, held while expat stops: it must not unwind through expat's frames,
    // which would leave the parse's own allocations behind.
    std::exception_ptr failure;
    XML_Parser parser = nullptr;

    template <class Call> static void Guarded(void *data, Call &&call) {
        auto &h = *static_cast<XmlHandlers *>(data);
        if (h.failure) return;
        try {
            call(h);
        } catch (...) {
            h.failure = std::current_exception();
            XML_StopParser(h.parser, XML_FALSE);
        }
    }
};

// Parses a part with expat as it unpacks, names with their namespaces joined by '|'; false when
// the archive has no such part. Throws InputError for XML that is not well-formed or declares a
// document type.
bool ParseXml(const Archive &archive, const std::string &part, XmlHandlers &handlers) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreateNS("UTF-8", '|'), &XML_ParserFree);
    if (!parser) throw std::bad_alloc();
    handlers.parser = parser.get();
    XML_SetUserData(parser.get(), &handlers);
    XML_SetElementHandler(
        parser.get(),
        [](void *data, const XML_Char *name, const XML_Char **attributes) {
            XmlHandlers::Guarded(data, [&](XmlHandlers &h) {
                if (h.start) h.start(LocalName(name), attributes);
            });
        },
        [](void *data, const XML_Char *name) {
            XmlHandlers::Guarded(data, [&](XmlHandlers &h) {
                if (h.end) h.end(LocalName(name));
            });
        });
    XML_SetCharacterDataHandler(parser.get(), [](void *data, const XML_Char *text, int length) {
        XmlHandlers::Guarded(data, [&](XmlHandlers &h) {
            if (h.wantText && h.text)
                h.text(std::string_view(text, static_cast<std::size_t>(length)));
        });
    });
    XML_SetStartDoctypeDeclHandler(
        parser.get(), [](void *data, const XML_Char *, const XML_Char *, const XML_Char *, int) {
            static_cast<XmlHandlers *>(data)->doctype = true;
        });
    // A document type declaration, which no workbook part has, ends the parse: no entity can be
    // declared.
    return archive.Unpack(part, [&](std::string_view bytes, bool last) {
        const XML_Status status =
            XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), last);
        if (handlers.failure) std::rethrow_exception(handlers.failure);
        if (status != XML_STATUS_OK || handlers.doctype)
            archive.Fail("the part " + PartName(part) +
                         (handlers.doctype
                              ? std::string(" declares a document type, which a workbook has not")
                              : " is not well-formed XML (line " +
                                    std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                                    "): " + XML_ErrorString(XML_GetErrorCode(parser.get()))));
    });
}

// Parses a part that must be there.
void ParseRequiredXml(const Archive &archive, const std::string &part, XmlHandlers &handlers) {
    if (!ParseXml(archive, part, handlers))
        archive.Fail("no part " + PartName(part) + ": not an .xlsx workbook");
}

// A relationship's target as a part's name: relative to the folder of the part that holds it,
// or from the archive's root when it starts with '/'.
std::string ResolveTarget(const std::string &folder, std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    std::string path = folder;
    while (target.rfind("../", 0) == 0) {
        target.remove_prefix(3);
        const auto slash = path.find_last_of('/', path.empty() ? 0 : path.size() - 2);
        path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    return path + std::string(target);
}

std::string FolderOf(const std::string &part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The targets of a relationships part by id, each with the last word of its type
// ("worksheet", "styles", "officeDocument").
struct Relation {
    std::string type;
    std::string target;
};
std::map<std::string, Relation> ReadRelations(const Archive &archive, const std::string &owner) {
    const std::string folder = FolderOf(owner);
    const std::string name = folder + "_rels/" + owner.substr(folder.size()) + ".rels";
    std::map<std::string, Relation> relations;
    XmlHandlers h;
    h.start = [&](std::string_view element, const XML_Char **attributes) {
        if (element != "Relationship") return;
        const char *id = Attribute(attributes, "Id");
        const char *type = Attribute(attributes, "Type");
        const char *target = Attribute(attributes, "Target");
        const char *mode = Attribute(attributes, "TargetMode");
        if (!id || !type || !target || (mode && std::string_view(mode) == "External")) return;
        std::string_view t(type);
        relations[id] = {std::string(t.substr(t.rfind('/') + 1)), ResolveTarget(folder, target)};
    };
    ParseXml(archive, name, h); // a part without relationships has no such part
    return relations;
}

// Each cell style's format, by the style's index (a cell's s attribute).
std::vector<CellFormat> ReadStyles(const Archive &archive, const std::string &part) {
    std::vector<CellFormat> formats;
    std::map<int, std::string> codes;
    std::vector<int> styleFormats;
    bool inCellXfs = false;
    XmlHandlers h;
    h.start = [&](std::string_view element, const XML_Char **attributes) {
        const char *id = Attribute(attributes, "numFmtId");
        if (element == "numFmt") {
            const char *code = Attribute(attributes, "formatCode");
            if (id && code) codes[std::atoi(id)] = code;
        } else if (element == "cellXfs") {
            inCellXfs = true;
        } else if (element == "xf" && inCellXfs) {
            styleFormats.push_back(id ? std::atoi(id) : 0);
        }
    };
    h.end = [&](std::string_view element) {
        if (element == "cellXfs") inCellXfs = false;
    };
    ParseXml(archive, part, h);
    for (const int id : styleFormats) {
        const auto own = codes.find(id);
        formats.push_back(
            CellFormatOfCode(own != codes.end() ? own->second : BuiltInFormatCode(id)));
    }
    return formats;
}

// The shared strings in their order; the phonetic runs (rPh) of East Asian text are left out.
std::vector<std::string> ReadSharedStrings(const Archive &archive, const std::string &part) {
    std::vector<std::string> strings;
    int phonetic = 0;
    XmlHandlers h;
    h.start = [&](std::string_view element, const XML_Char **) {
        if (element == "si") strings.emplace_back();
        if (element == "rPh") ++phonetic;
        if (element == "t") h.wantText = phonetic == 0 && !strings.empty();
    };
    h.end = [&](std::string_view element) {
        if (element == "rPh") --phonetic;
        if (element == "t") h.wantText = false;
    };
    h.text = [&](std::string_view text) { strings.back() += text; };
    ParseXml(archive, part, h);
    return strings;
}

// The workbook: its sheets in order with their parts, and its date system.
struct Workbook {
    std::vector<std::pair<std::string, std::string>> sheets; // name, part
    bool date1904 = false;
    std::string stylesPart;
    std::string stringsPart;
};

Workbook ReadWorkbook(const Archive &archive) {
    std::string workbookPart;
    for (const auto &[id, relation] : ReadRelations(archive, ""))
        if (relation.type == "officeDocument") workbookPart = relation.target;
    if (workbookPart.empty()) archive.Fail("no workbook in the archive: not an .xlsx workbook");
    const std::map<std::string, Relation> relations = ReadRelations(archive, workbookPart);
    Workbook book;
    for (const auto &[id, relation] : relations) {
        if (relation.type == "styles") book.stylesPart = relation.target;
        if (relation.type == "sharedStrings") book.stringsPart = relation.target;
    }
    XmlHandlers h;
    h.start = [&](std::string_view element, const XML_Char **attributes) {
        if (element == "workbookPr") {
            const char *d = Attribute(attributes, "date1904");
            book.date1904 = d && (std::string_view(d) == "1" || std::string_view(d) == "true");
        } else if (element == "sheet") {
            const char *name = Attribute(attributes, "name");
            const char *id = Attribute(attributes, "id");
            const auto relation = id ? relations.find(id) : relations.end();
            if (name && relation != relations.end() && relation->second.type == "worksheet")
                book.sheets.emplace_back(name, relation->second.target);
        }
    };
    ParseRequiredXml(archive, workbookPart, h);
    return book;
}

// A cell reference's column ("C7": 3) and row (7); false if it is none.
bool CellReference(std::string_view ref, int &column, long &row) {
    std::size_t i = 0;
    column = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])) &&
           column <= kMaxColumns)
        column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i++])) - 'A' + 1);
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return column >= 1 && column <= kMaxColumns && i > 0 && ec == std::errc() &&
           end == ref.data() + ref.size() && row >= 1 && row <= kMaxRows;
}

// Reads the sheet's cells into lines, row by row.
class SheetReader {
public:
    SheetReader(const Archive &archive, const Workbook &book, std::vector<CellFormat> formats,
                std::vector<std::string> strings)
        : archive_(archive)
        , book_(book)
        , formats_(std::move(formats))
        , strings_(std::move(strings)) {}

    SheetLines Read(const std::string &part) {
        XmlHandlers h;
        h.start = [&](std::string_view element, const XML_Char **attributes) {
            Start(element, attributes, h);
        };
        h.end = [&](std::string_view element) { End(element, h); };
        h.text = [&](std::string_view text) { value_ += text; };
        ParseRequiredXml(archive_, part, h);
        return std::move(lines_);
    }

private:
    void Start(std::string_view element, const XML_Char **attributes, XmlHandlers &h) {
        if (element == "row") {
            const char *r = Attribute(attributes, "r");
            long number = row_ + 1;
            if (r && (std::from_chars(r, r + std::strlen(r), number).ec != std::errc() ||
                      number < 1 || number > kMaxRows))
                archive_.Fail("a row numbered " + Quoted(r) + "; expected 1 to " +
                              std::to_string(kMaxRows));
            if (number <= row_)
                archive_.Fail("row " + std::to_string(number) + " follows row " +
                              std::to_string(row_) + "; expected the rows in order");
            for (long blank = row_ + 1; blank < number; ++blank)
                EndLine(); // the rows the sheet leaves out are blank
            row_ = number;
            cells_.clear();
            column_ = 0;
        } else if (element == "c") {
            const char *r = Attribute(attributes, "r");
            int column = column_ + 1;
            long row = row_;
            if (r && (!CellReference(r, column, row) || row != row_))
                archive_.Fail("a cell " + Quoted(r) + " in row " + std::to_string(row_));
            if (column <= column_ || column > kMaxColumns)
                archive_.Fail("the cells of row " + std::to_string(row_) + " are not in order");
            column_ = column;
            const char *t = Attribute(attributes, "t");
            type_ = t ? t : "n";
            const char *s = Attribute(attributes, "s");
            style_ = s ? std::atoi(s) : 0;
            value_.clear();
            inline_ = 0;
        } else if (element == "v") {
            h.wantText = true;
        } else if (element == "is") {
            ++inline_;
        } else if (element == "rPh") {
            inline_ += 1000; // phonetic runs are left out
        } else if (element == "t" && inline_ > 0 && inline_ < 1000) {
            h.wantText = true;
        }
    }

    void End(std::string_view element, XmlHandlers &h) {
        if (element == "v" || element == "t") h.wantText = false;
        if (element == "rPh") inline_ -= 1000;
        if (element == "c") cells_.emplace_back(column_, CellText());
        if (element == "row") EndLine();
    }

    std::string CellText() const {
        if (type_ == "s") {
            long index = -1;
            std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (index < 0 || static_cast<std::size_t>(index) >= strings_.size())
                archive_.Fail("a cell in row " + std::to_string(row_) +
                              " names a shared string that is not there");
            return strings_[static_cast<std::size_t>(index)];
        }
        if (type_ == "b") return value_ == "1" ? "TRUE" : "FALSE";
        if (type_ != "n" || value_.empty()) return value_; // text, an error such as #N/A
        double number = 0;
        const auto [end, ec] =
            std::from_chars(value_.data(), value_.data() + value_.size(), number);
        if (ec != std::errc() || end != value_.data() + value_.size()) return value_;
        const CellFormat format = style_ >= 0 && static_cast<std::size_t>(style_) < formats_.size()
                                      ? formats_[static_cast<std::size_t>(style_)]
                                      : CellFormat{};
        return CellNumberText(number, format, book_.date1904);
    }

    // Writes the row's cells as one line, empty cells where the row leaves columns out.
    void EndLine() {
        std::vector<int> starts;
        std::string line;
        int column = 1;
        for (auto &[at, text] : cells_) {
            for (; column < at; ++column) {
                starts.push_back(static_cast<int>(line.size()) + 1);
                line += ',';
            }
            starts.push_back(static_cast<int>(line.size()) + 1);
            // A line break in a cell would split its line; the reader takes none in a cell.
            std::replace(text.begin(), text.end(), '\n', ' ');
            std::replace(text.begin(), text.end(), '\r', ' ');
            line += CsvQuoted(text);
            line += ',';
            ++column;
        }
        if (!line.empty()) line.pop_back();
        starts.push_back(static_cast<int>(line.size()) + 1);
        lines_.text += line;
        lines_.text += '\n';
        lines_.cellStarts.push_back(std::move(starts));
        cells_.clear();
    }

    const Archive &archive_;
    const Workbook &book_;
    std::vector<CellFormat> formats_;
    std::vector<std::string> strings_;
    SheetLines lines_;
    std::vector<std::pair<int, std::string>> cells_;
    long row_ = 0;
    int column_ = 0;
    std::string type_;
    int style_ = 0;
    std::string value_;
    int inline_ = 0;
};

// The column number of a character position in a line of the sheet (one past the last cell
// for a position past its end).
int CellNumber(const SheetLines &lines, int line, int position) {
    if (line < 1 || static_cast<std::size_t>(line) > lines.cellStarts.size() || position < 1)
        return position;
    const std::vector<int> &starts = lines.cellStarts[static_cast<std::size_t>(line) - 1];
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), position) -
                            starts.begin());
}

// The whole of a stream, its read errors reported as the line reader reports them.
std::string ReadAll(std::streambuf &buffer, const std::string &source) {
    std::string bytes;
    try {
        std::array<char, 1 << 16> chunk;
        std::streamsize n = 0;
        while ((n = buffer.sgetn(chunk.data(), chunk.size())) > 0) {
            bytes.append(chunk.data(), static_cast<std::size_t>(n));
            if (bytes.size() > kMaxPartBytes)
                throw InputError(source, 0, 0,
                                 "larger than " + std::to_string(kMaxPartBytes >> 20) + " MiB");
        }
    } catch (const std::system_error &e) {
        throw InputError(source, 0, 0, "read error: " + e.code().message());
    }
    return bytes;
}

} // namespace

bool IsWorkbook(std::string_view bytes) {
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

SheetLines ReadSheetLines(std::string_view bytes, const std::string &source,
                          const std::string &sheet) {
    const Archive archive(bytes, source);
    const Workbook book = ReadWorkbook(archive);
    if (book.sheets.empty()) archive.Fail("the workbook has no worksheet");
    auto chosen = book.sheets.begin();
    if (!sheet.empty()) {
        chosen = std::find_if(book.sheets.begin(), book.sheets.end(),
                              [&](const auto &s) { return s.first == sheet; });
        if (chosen == book.sheets.end()) {
            // The first few sheets' names, so that a workbook of thousands keeps the message short.
            constexpr std::size_t kNamesShown = 5;
            std::string names;
            for (std::size_t i = 0; i < book.sheets.size() && i < kNamesShown; ++i)
                names += (i > 0 ? ", " : "") + Quoted(book.sheets[i].first);
            if (book.sheets.size() > kNamesShown)
                names += " and " + std::to_string(book.sheets.size() - kNamesShown) + " more";
            archive.Fail("no sheet named " + Quoted(sheet) + "; the workbook's sheets are " +
                         names);
        }
    }
    SheetReader reader(archive, book,
                       book.stylesPart.empty() ? std::vector<CellFormat>{}
                                               : ReadStyles(archive, book.stylesPart),
                       book.stringsPart.empty() ? std::vector<std::string>{}
                                                : ReadSharedStrings(archive, book.stringsPart));
    return reader.Read(chosen->second);
}

Forecast ReadForecastInput(std::istream &in, const std::string &source,
                           std::int32_t intervalMinutes, const ReadOptions &read,
                           const std::string &sheet) {
    const auto notWorkbook = [&] {
        if (!sheet.empty())
            throw InputError(source, 0, 0,
                             "--sheet " + Quoted(sheet) +
                                 ": the forecast is a CSV file, not a workbook");
    };
    int first = std::char_traits<char>::eof();
    try {
        first = in.rdbuf()->sgetc();
    } catch (const std::system_error &) {
        // The line reader reports the failure with its reason.
    }
    // Only a file that starts with 'P' may be a workbook; the others are read as they come.
    if (first != 'P') {
        notWorkbook();
        return ReadForecast(in, source, intervalMinutes, read);
    }
    const std::string bytes = ReadAll(*in.rdbuf(), source);
    if (!IsWorkbook(bytes)) {
        notWorkbook();
        std::istringstream text(bytes);
        return ReadForecast(text, source, intervalMinutes, read);
    }
    const SheetLines lines = ReadSheetLines(bytes, source, sheet);
    std::istringstream text(lines.text);
    ReadOptions cells = read;
    cells.delimiter = ',';
    try {
        return ReadForecast(text, source, intervalMinutes, cells);
    } catch (const InputError &error) {
        const std::string &what = error.what();
        const std::string prefix =
            InputError(error.file(), error.line(), error.column(), "").what();
        throw InputError(error.file(), error.line(),
                         CellNumber(lines, error.line(), error.column()),
                         what.substr(prefix.size()));
    }
}

} // namespace plan
