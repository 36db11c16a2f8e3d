#include "editor/platform/Workbook.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin {
namespace {

std::optional<std::string> loadWorkbook(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxWorkbookSize)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        return std::nullopt;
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
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return number;
}

std::optional<double> Worksheet::number(int row, int column) const {
    const auto cell = m_cells.find({row, column});
    if (cell == m_cells.end())
        return 0;
    if (const auto* number = std::get_if<double>(&cell->second))
        return *number;
    if (const auto* text = std::get_if<std::string>(&cell->second))
        return text->empty() ? 0 : parseNumber(*text);
    return std::nullopt;
}

std::optional<std::string> Worksheet::text(int row, int column) const {
    const auto cell = m_cells.find({row, column});
    if (cell == m_cells.end())
        return "";
    if (const auto* text = std::get_if<std::string>(&cell->second))
        return *text;
    if (const auto* number = std::get_if<double>(&cell->second)) {
        constexpr int kShownDigits = 15;
        char digits[32];
        const auto result = std::to_chars(digits, std::end(digits), *number,
                                          std::chars_format::general, kShownDigits);
        return std::string(digits, result.ptr);
    }
    return std::nullopt;
}

std::optional<Worksheet> readFirstWorksheet(const std::string& path) {
    const auto file = loadWorkbook(path);
    if (!file)
        return std::nullopt;
    return file->starts_with("PK") ? readXlsx(*file) : readXls(path, *file);
}

}  // namespace vorpin
