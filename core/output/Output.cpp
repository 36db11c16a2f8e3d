#include "core/output/Output.h"

namespace vorpin {

void Output::print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    addLines(formatTextV(format, arguments));
    va_end(arguments);
}

void Output::copySection(const ChipFile& file, std::string_view section) {
    addLines(file.body(section));
}

void Output::OutputSection(const ChipFile& file, std::string_view section) {
    copySection(file, section);
    addLines("\n\n");
}

void Output::addLines(std::string_view lines) {
    if (m_lineEnd == LineEnd::Lf) {
        write(lines);
        return;
    }
    for (const char c : lines) {
        if (c == '\n')
            m_text += '\r';
        m_text += c;
    }
}

}  // namespace vorpin
