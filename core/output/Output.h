#pragma once

#include "core/input/ChipFiles.h"
#include "core/model/RunContext.h"

namespace vorpin {

enum class LineEnd { Lf, CrLf };

// The text of one generated file, and the run that it is made for.
class Output {
public:
    explicit Output(const RunContext& run, LineEnd lineEnd = LineEnd::Lf);

    bool isEditor() const { return m_run.isEditor(); }
    ChipFiles& files() const { return m_run.files; }
    Messages& messages() const { return m_run.messages; }

    // Adds text in which "\n" stands for the file's line end.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Adds bytes as they are.
    void write(std::string_view bytes) { m_text += bytes; }

    // Copies a section of a block file, without the empty line that OutputSection adds.
    void copySection(const ChipFile& file, std::string_view section);

    // Copies a section of a block file, then an empty line. A missing section leaves only that.
    void OutputSection(const ChipFile& file, std::string_view section);

    const std::string& text() const { return m_text; }

private:
    void convertLineEnds(size_t start);

    RunContext m_run;
    LineEnd m_lineEnd;
    std::string m_text;
};

}  // namespace vorpin
