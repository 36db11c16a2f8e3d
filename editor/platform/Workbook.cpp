/*
 * Loads a workbook file into memory, picks a reader by its first bytes and gives back the first
 * sheet's cells within an area. A Worksheet stores just the cells it was given; number() and
 * text() convert them to what the caller wants, or give nothing where that fails. The number
 * helpers serve these conversions and do not depend on the locale.
 */
#include "editor/platform/Workbook.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin {
namespace {

std::optional<std::string> loadWorkbook(const std::string& path, std::string& cause) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxWorkbookSize) {
        cause = "The file is larger than any workbook of pin settings.";
        return std::nullopt;
    }
    // After an error size holds no usable length, so error is tested before it is used.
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
    const auto result = std::from_chars(text.data() + first, end, number);
    // The number must fill the text between the blanks: " 12.5 " passes, "12 mm" and "+5" do not.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return number;
}

std::string numberText(double number) {
    constexpr int kShownDigits = 15;
    if (number == 0)
        number = 0;  // No sheet shows a minus zero.
    char digits[32];
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives "0.3".
    const auto result =
        std::to_chars(digits, std::end(digits), number, std::chars_format::general, kShownDigits);
    return std::string(digits, result.ptr);
}

std::optional<std::string> agreedNumberText(double number) {
    constexpr double kShownLimit = 1e15;
    if (!std::isfinite(number) || std::abs(number) >= kShownLimit)
        return std::nullopt;
    std::string shown = numberText(number);
    // The sum 0.1 + 0.2 is refused, as "0.3" reads back as another number, and so is 0.00001,
    // which is written "1e-05".
    if (shown.find('e') != std::string::npos || parseNumber(shown) != number)
        return std::nullopt;
    return shown;
}

// A cell outside the area is dropped silently, which within() relies on to cut out a part.
void Worksheet::set(int row, int column, Value value) {
    if (m_area.covers(row, column))
        m_cells[{row, column}] = std::move(value);
}

Worksheet Worksheet::within(SheetArea area) const {
    Worksheet part(area);
    for (const auto& [place, value] : m_cells)
        part.set(place.first, place.second, value);
    for (const auto& [row, column] : m_formatted)
        part.setFormatted(row, column);
    return part;
}

void Worksheet::setFormatted(int row, int column) {
    if (m_area.covers(row, column))
        m_formatted.insert({row, column});
}

const Worksheet::Value* Worksheet::find(int row, int column) const {
    const auto cell = m_cells.find({row, column});
    return cell == m_cells.end() ? nullptr : &cell->second;
}

std::optional<double> Worksheet::number(int row, int column) const {
    const Value* cell = find(row, column);
    // A missing cell counts as 0 and so does an empty text, but a text of blanks gives nothing.
    if (!cell)
        return 0;
    if (const auto* number = std::get_if<double>(cell))
        return *number;
    if (const auto* text = std::get_if<std::string>(cell))
        return text->empty() ? 0 : parseNumber(*text);
    if (const auto* boolean = std::get_if<Boolean>(cell))
        return boolean->value ? 1 : 0;
    return std::nullopt;
}

std::optional<std::string> Worksheet::text(int row, int column) const {
    const Value* cell = find(row, column);
    if (!cell)
        return "";
    if (const auto* text = std::get_if<std::string>(cell))
        return *text;
    if (const auto* number = std::get_if<double>(cell))
        return numberText(*number);
    // A Boolean with shownAsNumberToo gives no text, while number() still gives 1 or 0 for it.
    if (const auto* boolean = std::get_if<Boolean>(cell); boolean && !boolean->shownAsNumberToo)
        return boolean->value ? "TRUE" : "FALSE";
    return std::nullopt;
}

std::string cellName(int row, int column) {
    constexpr int kLetters = 26;
    std::string letters;
    // No letter stands for zero, hence the - 1: column 27 starts with rest 28, which gives B, then
    // 1, which gives A. With row 4 the name is "AB5".
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / kLetters)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % kLetters));
    return letters + std::to_string(row + 1);
}

std::optional<Worksheet> readFirstWorksheet(const std::string& path, SheetArea area,
                                            std::string* cause) {
    std::string why;
    const auto file = loadWorkbook(path, why);
    // The content decides, not the file's name: an xlsx is a ZIP archive, which begins with "PK".
    // If loading failed, no reader runs and why keeps the loader's cause.
    auto sheet = !file                     ? std::nullopt
                 : file->starts_with("PK") ? readXlsx(*file, area, why)
                                           : readXls(*file, area, why);
    if (!sheet && cause)
        *cause = why;
    return sheet;
}

}  // namespace vorpin
