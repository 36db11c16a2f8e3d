// FreeXL crashes or loops on some damaged files. That must not cost the user an unsaved workspace,
// so it runs in a process of its own, which sends the cells through a pipe.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <freexl.h>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin {
namespace {

constexpr unsigned kTimeLimitSeconds = 5;

// One cell in the pipe. A text's bytes follow it.
struct SentCell {
    int row = 0;
    int column = 0;
    double number = 0;
    size_t textLength = 0;
};

// The child ---------------------------------------------------------------------------------------

void send(std::FILE* pipe, int row, int column, const FreeXL_CellValue& value) {
    SentCell cell{row, column};
    std::string_view text;
    if (value.type == FREEXL_CELL_INT) {
        cell.number = value.value.int_value;
    } else if (value.type == FREEXL_CELL_DOUBLE) {
        cell.number = value.value.double_value;
    } else if (value.type != FREEXL_CELL_NULL && value.value.text_value &&
               *value.value.text_value) {
        text = value.value.text_value;
        cell.textLength = text.size();
    } else {
        return;
    }
    std::fwrite(&cell, sizeof cell, 1, pipe);
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), pipe);
}

// The process ends right after this, so nothing is closed.
bool sendConstants(const std::string& path, int position, std::FILE* pipe) {
    const void* book = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (!pipe || freexl_open(path.c_str(), &book) != FREEXL_OK ||
        freexl_select_active_worksheet(book, static_cast<unsigned short>(position)) != FREEXL_OK ||
        freexl_worksheet_dimensions(book, &rows, &columns) != FREEXL_OK)
        return false;
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(book, row, column, &value) != FREEXL_OK)
                return false;
            send(pipe, static_cast<int>(row), column, value);
        }
    }
    return std::fflush(pipe) == 0 && !std::ferror(pipe);
}

// The parent --------------------------------------------------------------------------------------

// Reads to the end of the pipe and closes it.
bool receiveConstants(int descriptor, Worksheet& sheet) {
    std::FILE* pipe = fdopen(descriptor, "rb");
    if (!pipe) {
        close(descriptor);
        return false;
    }
    SentCell cell;
    while (std::fread(&cell, sizeof cell, 1, pipe) == 1 && cell.textLength <= kMaxWorkbookSize) {
        std::string text(cell.textLength, '\0');
        if (std::fread(text.data(), 1, text.size(), pipe) != text.size())
            break;
        // FreeXL takes an error value, which the sheet has already, for the number 1.
        if (sheet.has(cell.row, cell.column))
            continue;
        if (text.empty())
            sheet.set(cell.row, cell.column, cell.number);
        else
            sheet.set(cell.row, cell.column, std::move(text));
    }
    const bool complete = std::feof(pipe) && !std::ferror(pipe);
    std::fclose(pipe);
    return complete;
}

bool succeeded(pid_t child) {
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status == 0;
}

bool readConstants(const std::string& path, int position, Worksheet& sheet) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        alarm(kTimeLimitSeconds);
        _exit(sendConstants(path, position, fdopen(ends[1], "wb")) ? 0 : 1);
    }
    close(ends[1]);
    const bool received = receiveConstants(ends[0], sheet);
    return child > 0 && succeeded(child) && received;
}

}  // namespace

std::optional<Worksheet> readXls(const std::string& path, std::string_view file) {
    Worksheet sheet;
    const auto position = readXlsFormulas(file, sheet);
    if (!position || !readConstants(path, *position, sheet))
        return std::nullopt;
    return sheet;
}

}  // namespace vorpin
