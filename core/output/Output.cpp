#include "core/output/Output.h"

namespace vorpin {

Output::Output(const RunContext& run, LineEnd lineEnd) : m_run(run), m_lineEnd(lineEnd) {
    // Room for the largest outputs. Growing to it step by step would touch twice the memory.
    m_text.reserve(512 << 10);
}

void Output::print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const size_t start = m_text.size();
    appendFormatted(m_text, format, arguments);
    va_end(arguments);
    convertLineEnds(start);
}

void Output::copySection(const ChipFile& file, std::string_view section) {
    const size_t start = m_text.size();
    write(file.body(section));
    convertLineEnds(start);
}

void Output::OutputSection(const ChipFile& file, std::string_view section) {
    copySection(file, section);
    print("\n\n");
}

void Output::convertLineEnds(size_t start) {
    if (m_lineEnd == LineEnd::Lf)
        return;
    for (size_t at = m_text.find('\n', start); at != m_text.npos; at = m_text.find('\n', at + 2))
        m_text.insert(at, 1, '\r');
}

}  // namespace vorpin
