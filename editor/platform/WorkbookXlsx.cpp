// An .xlsx file is a zip archive of XML parts, which find each other through relationships.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <pugixml.hpp>
#include <zip.h>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin {
namespace {

using Node = pugi::xml_node;
using Path = std::filesystem::path;

// Counted from 1, as references in the file are: 1,048,576 rows, and 16,384 columns up to XFD.
constexpr int kMaxRows = 1 << 20;
constexpr int kMaxColumns = 1 << 14;

// XML ---------------------------------------------------------------------------------------------

// Each program chooses its own namespace prefixes.
std::string_view localName(std::string_view name) {
    // Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "x:row" gives "row".
    return name.substr(name.find(':') + 1);
}

std::vector<Node> children(Node parent, std::string_view name) {
    std::vector<Node> found;
    for (const Node node : parent.children()) {
        if (localName(node.name()) == name)
            found.push_back(node);
    }
    return found;
}

Node child(Node parent, std::string_view name) {
    // A null node when there is none. Its own children, attributes and text are empty too, so
    // calls can be chained without a test between them.
    return parent.find_child([=](Node node) { return localName(node.name()) == name; });
}

std::string_view attribute(Node node, std::string_view name) {
    // Empty when the attribute is missing. The view points into the document, so it must not
    // outlive it.
    return node.find_attribute([=](auto found) { return localName(found.name()) == name; }).value();
}

// The archive -------------------------------------------------------------------------------------

class Package {
public:
    explicit Package(std::string_view file) {
        // The 0 leaves the bytes with the caller: they are neither copied nor freed here, so they
        // must outlive the package.
        zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, nullptr);
        m_archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
        // An opened archive owns the source; after a failure it is still ours to free.
        if (!m_archive)
            zip_source_free(source);
    }

    bool isOpen() const { return m_archive != nullptr; }

    // False when the part is missing or damaged.
    bool load(const Path& part, pugi::xml_document& document) const {
        // By default the parser drops text that is only blanks. parse_ws_pcdata_single keeps it
        // where it is an element's only content, so a cell text of one space survives.
        const auto bytes = unpack(part);
        return bytes && document.load_buffer(bytes->data(), bytes->size(),
                                             pugi::parse_default | pugi::parse_ws_pcdata_single);
    }

    // The part to which a part has a relationship of this type and, if one is given, this id.
    std::optional<Path> related(const Path& part, std::string_view type,
                                std::optional<std::string_view> id = {}) const {
        // The links of "/xl/workbook.xml" are in "/xl/_rels/workbook.xml.rels". For "/", the
        // package itself, the file name is empty, which gives "/_rels/.rels".
        const Path folder = part.parent_path();
        pugi::xml_document links;
        if (!load(folder / "_rels" / (part.filename().string() + ".rels"), links))
            return std::nullopt;
        for (const Node link : children(links.document_element(), "Relationship")) {
            // Only the end of the type is compared, as the address before it differs between the
            // strict and transitional forms of the format. A relative target counts from the
            // part's folder, while one that starts with "/" replaces the folder.
            if (attribute(link, "Type").ends_with(type) && (!id || attribute(link, "Id") == *id))
                return (folder / attribute(link, "Target")).lexically_normal();
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> unpack(const Path& part) const {
        if (!m_archive)
            return std::nullopt;
        // Names in the archive have no leading slash, so relative_path takes it off.
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen(m_archive.get(), part.relative_path().c_str(), ZIP_FL_NOCASE), zip_fclose);
        std::string bytes;
        char block[16384];
        // The size is tested as the bytes arrive, so a small archive that unpacks to something
        // huge is given up after at most one block beyond the limit.
        while (file && bytes.size() <= kMaxWorkbookSize) {
            // The checksum is tested by the read that finds the end.
            const zip_int64_t count = zip_fread(file.get(), block, sizeof block);
            if (count < 0)
                break;
            // The only way out with a result; a read error, a missing part or one that is too
            // large ends in nothing.
            if (count == 0)
                return bytes;
            bytes.append(block, count);
        }
        return std::nullopt;
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> m_archive{nullptr, zip_discard};
};

// Cells -------------------------------------------------------------------------------------------

// "_x005F_" stands for the character of that code.
std::string unescape(std::string text) {
    // "_x", four hexadecimal digits and "_".
    constexpr size_t kLength = 7;
    // The search goes on behind the character just put in, so that it cannot start another escape:
    // "_x005F_x0041_" becomes "_x0041_", not "A".
    for (size_t at = text.find("_x"); at != std::string::npos; at = text.find("_x", at + 1)) {
        if (at + kLength > text.size() || text[at + kLength - 1] != '_')
            continue;
        const char* const end = &text[at + kLength - 1];
        unsigned code = 0;
        // All four digits must be read. Codes from 0x80 would take more than one byte in UTF-8,
        // and they stay as written, as does 0.
        if (std::from_chars(&text[at + 2], end, code, 16).ptr == end && code > 0 && code < 0x80)
            text.replace(at, kLength, 1, static_cast<char>(code));
    }
    return text;
}

// A plain text, or the runs of a formatted one.
std::string richText(Node item) {
    // Only the item's own "t" and those of its runs count, so phonetic readings, which stand in
    // "rPh", stay out.
    std::string text = child(item, "t").child_value();
    for (const Node run : children(item, "r"))
        text += child(run, "t").child_value();
    return unescape(std::move(text));
}

using SharedTexts = std::vector<std::string>;

// Nothing when the cell is damaged.
std::optional<Worksheet::Value> cellValue(Node cell, const SharedTexts& sharedTexts) {
    const std::string_view type = attribute(cell, "t");
    const Node value = child(cell, "v");
    const std::string_view text = value.child_value();
    if (type == "inlineStr")
        return richText(child(cell, "is"));
    // Without a "v" such a cell falls through to the tests for an empty text below.
    if (value && (type == "str" || type == "d"))
        return unescape(std::string(text));
    if (type == "e")
        return Worksheet::Error{Worksheet::Error::Kind::Shown, std::string(text)};
    // This must come before the next test, which would make an empty text of a formula without a
    // saved result.
    if (text.empty() && child(cell, "f"))
        return Worksheet::Error{Worksheet::Error::Kind::Unsaved, ""};
    if (text.empty())
        return "";
    // Any other content of a Boolean cell is refused below, even if it is a number.
    if (type == "b" && (text == "0" || text == "1"))
        return Worksheet::Boolean{text == "1"};
    const auto number = parseNumber(text);
    if (!number || type == "b")
        return std::nullopt;
    if (type != "s")
        return number;
    // The range is tested before the cast, which is undefined for a double that size_t cannot
    // hold. With three texts, 0 to 2 pass.
    if (*number >= 0 && *number < static_cast<double>(sharedTexts.size()))
        return sharedTexts[static_cast<size_t>(*number)];
    return std::nullopt;
}

// The column of a reference such as "AB12", from 1.
int columnOf(std::string_view reference) {
    int column = 0;
    for (const char letter : reference) {
        // The test of the column stops a long run of letters before the int can overflow. A
        // reference that does not start with a capital letter gives 0, which readCells refuses.
        if (letter < 'A' || letter > 'Z' || column > kMaxColumns)
            break;
        // For "AB12", A gives 1, B gives 1 * 26 + 2 = 28, and the digit ends the loop.
        column = column * 26 + (letter - 'A' + 1);
    }
    return column;
}

// Whether each cell format of the workbook shows a number in the digits of the general format,
// which some programs give a number of their own, by its name. Empty when the workbook has no
// styles, so that every cell shows so.
using GeneralFormats = std::vector<bool>;

// A row or cell without a reference follows the one before it.
std::optional<Worksheet> readCells(Node sheetData, const SharedTexts& sharedTexts,
                                   const GeneralFormats& general, SheetArea area) {
    Worksheet sheet(area);
    int row = 0;
    for (const Node rowNode : children(sheetData, "row")) {
        // A reference that is no number reads as 0 and is refused below.
        row = rowNode.attribute("r").as_int(row + 1);
        if (row < 1 || row > kMaxRows)
            return std::nullopt;
        int column = 0;
        for (const Node cell : children(rowNode, "c")) {
            // Only the letters of the reference are used; the row comes from the row element.
            column = cell.attribute("r") ? columnOf(attribute(cell, "r")) : column + 1;
            auto value = cellValue(cell, sharedTexts);
            // One bad cell gives up the whole sheet, also when it lies outside the area.
            if (!value || column < 1 || column > kMaxColumns)
                return std::nullopt;
            const auto format = cell.attribute("s").as_ullong(0);
            // A format number beyond the list counts as not general. This looks at the value
            // before it is moved away below.
            if (std::holds_alternative<double>(*value) && !general.empty() &&
                (format >= general.size() || !general[format]))
                sheet.setFormatted(row - 1, column - 1);
            sheet.set(row - 1, column - 1, std::move(*value));
        }
    }
    return sheet;
}

// The workbook ------------------------------------------------------------------------------------

std::optional<Path> findFirstWorksheet(const Package& package, const Path& workbookPart,
                                       std::string& cause) {
    pugi::xml_document workbook;
    // Set beforehand, as it holds for each early return, also when the sheet's relationship is not
    // found.
    cause = kDamagedFile;
    if (!package.load(workbookPart, workbook))
        return std::nullopt;
    for (const Node sheet : children(child(workbook.document_element(), "sheets"), "sheet")) {
        // This is the "r:id" of the relationship; "sheetId" has another local name and does not
        // match.
        const std::string_view id = attribute(sheet, "id");
        if (!package.related(workbookPart, "/chartsheet", id))
            return package.related(workbookPart, "/worksheet", id);
    }
    cause = kNoWorksheet;
    return std::nullopt;
}

// Empty when they are damaged, so that every cell which needs one is.
SharedTexts readSharedTexts(const Package& package, const Path& workbookPart) {
    SharedTexts texts;
    pugi::xml_document table;
    const auto part = package.related(workbookPart, "/sharedStrings");
    if (part && package.load(*part, table)) {
        // Cells name a text by its position, so empty items are kept as well.
        for (const Node item : children(table.document_element(), "si"))
            texts.push_back(richText(item));
    }
    return texts;
}

GeneralFormats readGeneralFormats(const Package& package, const Path& workbookPart) {
    const auto isGeneral = [](std::string_view name) {
        constexpr std::string_view kGeneral = "general";
        // Setting bit 0x20 makes a capital ASCII letter small, so "GENERAL" matches too. The
        // lengths must be equal.
        return std::equal(name.begin(), name.end(), kGeneral.begin(), kGeneral.end(),
                          [](char a, char b) { return (a | 0x20) == b; });
    };
    GeneralFormats general;
    pugi::xml_document styles;
    const auto part = package.related(workbookPart, "/styles");
    if (!part || !package.load(*part, styles))
        return general;
    // 0 is the built-in id of the general format, and "" is what a cell format without an id
    // gives.
    std::set<std::string, std::less<>> generalIds{"", "0"};
    for (const Node format : children(child(styles.document_element(), "numFmts"), "numFmt")) {
        if (isGeneral(attribute(format, "formatCode")))
            generalIds.emplace(attribute(format, "numFmtId"));
    }
    // In file order, because a cell's "s" is a position in this list.
    for (const Node format : children(child(styles.document_element(), "cellXfs"), "xf"))
        general.push_back(generalIds.contains(attribute(format, "numFmtId")));
    return general;
}

}  // namespace

std::optional<Worksheet> readXlsx(std::string_view file, SheetArea area, std::string& cause) {
    const Package package(file);
    const auto workbookPart = package.related("/", "/officeDocument");
    if (!workbookPart) {
        // An archive that opens but names no main part is told apart from one that does not open.
        cause = package.isOpen() ? kNoWorkbook : kDamagedFile;
        return std::nullopt;
    }
    const auto sheetPart = findFirstWorksheet(package, *workbookPart, cause);
    if (!sheetPart)
        return std::nullopt;
    pugi::xml_document sheet;
    // The node only points into the document, which therefore has to live until the cells are
    // read.
    const Node sheetData =
        package.load(*sheetPart, sheet) ? child(sheet.document_element(), "sheetData") : Node();
    auto cells = sheetData ? readCells(sheetData, readSharedTexts(package, *workbookPart),
                                       readGeneralFormats(package, *workbookPart), area)
                           : std::nullopt;
    if (!cells)
        cause = kDamagedFile;
    return cells;
}

}  // namespace vorpin
