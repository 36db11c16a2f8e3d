/*
 * Keeps the cells of one sheet, turns their values into numbers and texts, and reads the first
 * sheet of a file. A file is loaded whole, and its first two bytes choose the reader that builds
 * the sheet. The cells lie in a map ordered by row and then column, on which adding, cutting out a
 * part and the test for blanks rely. Marks for formats and for cells that are numbers only are
 * kept beside the values.
 */
#include "editor/workbook/Workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin {
namespace {

std::optional<std::string> loadWorkbook(const std::string& path, std::string& cause) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxWorkbookSize) {
        cause = "The file is larger than any workbook of pin settings.";
        return std::nullopt;
    }
    // file_size gives the largest possible number when it fails, so the size is used only after an
    // error is ruled out.
    std::string bytes(error ? 0 : size, '\0');
    if (error || !std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        cause = "The file cannot be read.";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const char* const end = text.data() + text.find_last_not_of(' ') + 1;
    double number = 0;
    // from_chars follows no locale and has to end at the last character that is not a space: "1,5"
    // stops at the comma and gives nothing, as does "+5".
    const auto result = std::from_chars(text.data() + first, end, number);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return number;
}

GeneralForm generalForm(std::string_view formatCode) {
    // The locales whose decimal separator, which LibreOffice shows for them, is a point.
    constexpr uint32_t kPointLocales[] = {0x0409, 0x0809, 0x0C09, 0x1009,
                                          0x0411, 0x0804, 0x0404, 0x0412};
    constexpr uint32_t kLocaleBits = 0xFFFF;
    std::optional<uint32_t> locale;
    if (formatCode.starts_with("[$-")) {
        const size_t end = formatCode.find(']');
        uint32_t tag = 0;
        // "[$-407]General" gives the tag 0x407, which is not in the list, so the answer is
        // WhenWhole; with 409 it is Always. Without a "]" the check returns before from_chars is
        // called.
        const char* const last = formatCode.data() + std::min(end, formatCode.size());
        if (end == std::string_view::npos ||
            std::from_chars(formatCode.data() + 3, last, tag, 16).ptr != last)
            return GeneralForm::Never;
        // Higher bits choose a calendar or other digits.
        if ((tag & ~kLocaleBits) != 0)
            return GeneralForm::Never;
        locale = tag;
        formatCode.remove_prefix(end + 1);
    }
    if (!sameLetters(formatCode, "general") && formatCode != "@")
        return GeneralForm::Never;
    return !locale || std::find(std::begin(kPointLocales), std::end(kPointLocales), *locale) !=
                          std::end(kPointLocales)
               ? GeneralForm::Always
               : GeneralForm::WhenWhole;
}

bool showsAsGeneral(GeneralForm form, std::optional<double> number) {
    const auto isWhole = [](double shown) { return std::trunc(shown) == shown; };
    // A number is judged as it is shown: 0.9999999999999998 shows as 1 and counts as whole, 0.5
    // does not.
    return form == GeneralForm::Always ||
           (form == GeneralForm::WhenWhole && number && isWhole(shownNumber(*number)));
}

std::string numberText(double number) {
    if (number == 0)
        number = 0;  // No sheet shows a minus zero.
    char digits[32];
    const auto result =
        std::to_chars(digits, std::end(digits), number, std::chars_format::general, kShownDigits);
    return std::string(digits, result.ptr);
}

double shownNumber(double number) {
    // The largest double rounds up to 1.79769313486232e+308, which no double can hold; parsing
    // then fails and the number itself is returned.
    return parseNumber(numberText(number)).value_or(number);
}

std::optional<std::string> agreedNumberText(double number) {
    constexpr double kShownLimit = 1e15;
    if (!std::isfinite(number) || std::abs(number) >= kShownLimit)
        return std::nullopt;
    // 0.00001 comes with an exponent, "1e-05", and gives nothing. So does the sum 0.1 + 0.2, which
    // shows as 0.3 but does not parse back to the same number.
    std::string shown = numberText(number);
    if (shown.find('e') != std::string::npos || parseNumber(shown) != number)
        return std::nullopt;
    return shown;
}

void Worksheet::set(int row, int column, Value value) {
    if (!m_area.covers(row, column))
        return;
    // Files hold their cells row by row, as the map keeps them.
    const std::pair place{row, column};
    // emplace_hint would keep an old value at the same place, so a place that is not past the last
    // one goes to insert_or_assign, where the later value wins.
    if (m_cells.empty() || m_cells.rbegin()->first < place)
        m_cells.emplace_hint(m_cells.end(), place, std::move(value));
    else
        m_cells.insert_or_assign(place, std::move(value));
    // The mark was for the value now replaced, so setNumberOnly has to follow set for the same
    // cell.
    if (!m_numberOnly.empty())
        m_numberOnly.erase(place);
}

Worksheet Worksheet::within(SheetArea area) const {
    Worksheet part(area);
    part.m_name = m_name;
    // The first row past the area ends the walk, and set drops the columns past it. The marks come
    // after the cells, for set would erase those of numbers only.
    for (auto cell = m_cells.begin(); cell != m_cells.end() && cell->first.first < area.rows;
         ++cell)
        part.set(cell->first.first, cell->first.second, cell->second);
    for (const auto& [row, column] : m_formatted)
        part.setFormatted(row, column);
    for (const auto& [place, cause] : m_numberOnly)
        part.setNumberOnly(place.first, place.second, cause);
    return part;
}

void Worksheet::setFormatted(int row, int column) {
    if (m_area.covers(row, column))
        m_formatted.insert({row, column});
}

void Worksheet::setNumberOnly(int row, int column, std::string cause) {
    if (m_area.covers(row, column))
        m_numberOnly[{row, column}] = std::move(cause);
}

const std::string* Worksheet::numberOnlyCause(int row, int column) const {
    const auto marked = m_numberOnly.find({row, column});
    return marked == m_numberOnly.end() ? nullptr : &marked->second;
}

const Worksheet::Value* Worksheet::find(int row, int column) const {
    const auto cell = m_cells.find({row, column});
    return cell == m_cells.end() ? nullptr : &cell->second;
}

bool Worksheet::isBlank(SheetArea area, int firstRow, int firstColumn) const {
    // From row 2 and column 3 on, the walk also meets columns 0 to 2 of the rows after, which is
    // why the column is tested again.
    return std::all_of(
        m_cells.lower_bound({firstRow, firstColumn}), m_cells.end(), [&](const auto& cell) {
            const auto [row, column] = cell.first;
            const auto* text = std::get_if<Text>(&cell.second);
            return column < firstColumn || !area.covers(row, column) || (text && text->empty());
        });
}

std::optional<double> Worksheet::number(int row, int column) const {
    const Value* cell = find(row, column);
    if (!cell)
        return 0;
    if (const auto* number = std::get_if<double>(cell))
        return *number;
    if (const auto* text = std::get_if<Text>(cell))
        return text->empty() ? 0 : parseNumber(text->str());
    if (const auto* boolean = std::get_if<Boolean>(cell))
        return boolean->value ? 1 : 0;
    return std::nullopt;
}

std::optional<std::string> Worksheet::text(int row, int column) const {
    const Value* cell = find(row, column);
    if (!cell)
        return "";
    if (numberOnlyCause(row, column))
        return std::nullopt;
    if (const auto* text = std::get_if<Text>(cell))
        return text->str();
    // The format is not looked at: a number marked with setFormatted comes as its digits too.
    if (const auto* number = std::get_if<double>(cell))
        return numberText(*number);
    if (const auto* boolean = std::get_if<Boolean>(cell); boolean && !boolean->shownAsNumberToo)
        return boolean->value ? "TRUE" : "FALSE";
    return std::nullopt;
}

std::string cellName(int row, int column) {
    constexpr int kLetters = 26;
    std::string letters;
    // No letter stands for zero, hence the "- 1": column 25 gives "Z", and column 26 starts with
    // rest 27, "A", then rest 1, "A", so "AA".
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / kLetters)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % kLetters));
    return letters + std::to_string(row + 1);
}

std::optional<Worksheet> readFirstWorksheet(const std::string& path, SheetArea area,
                                            std::string* cause) {
    std::string why;
    const auto file = loadWorkbook(path, why);
    // "PK" starts a ZIP archive, which is what an .xlsx file is. Anything else is left to readXls
    // to accept or refuse.
    auto sheet = !file                     ? std::nullopt
                 : file->starts_with("PK") ? readXlsx(*file, area, why)
                                           : readXls(*file, area, why);
    if (!sheet && cause)
        *cause = why;
    return sheet;
}

}  // namespace vorpin
