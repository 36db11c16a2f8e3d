#include <memory>

#include <freexl.h>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin {
namespace {

void store(Worksheet& sheet, int row, int column, const FreeXL_CellValue& cell) {
    if (cell.type == FREEXL_CELL_INT)
        sheet.set(row, column, static_cast<double>(cell.value.int_value));
    else if (cell.type == FREEXL_CELL_DOUBLE)
        sheet.set(row, column, cell.value.double_value);
    else if (cell.type != FREEXL_CELL_NULL && cell.value.text_value)
        sheet.set(row, column, cell.value.text_value);
}

bool readConstants(const void* book, int position, Worksheet& sheet) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book, static_cast<unsigned short>(position)) != FREEXL_OK ||
        freexl_worksheet_dimensions(book, &rows, &columns) != FREEXL_OK) {
        return false;
    }
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(book, row, column, &cell) != FREEXL_OK)
                return false;
            store(sheet, static_cast<int>(row), column, cell);
        }
    }
    return true;
}

}  // namespace

std::optional<Worksheet> readXls(const std::string& path, std::string_view file) {
    Worksheet sheet;
    const auto position = readXlsFormulas(file, sheet);
    if (!position)
        return std::nullopt;
    const void* handle = nullptr;
    const int status = freexl_open(path.c_str(), &handle);
    const std::unique_ptr<const void, decltype(&freexl_close)> book(handle, freexl_close);
    if (status != FREEXL_OK || !readConstants(book.get(), *position, sheet))
        return std::nullopt;
    return sheet;
}

}  // namespace vorpin
