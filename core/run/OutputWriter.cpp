#include "core/run/OutputWriter.h"

#include <unistd.h>

#include "core/model/Lists.h"

namespace vorpin {

bool OutputRow::isSelectedBy(const std::string& spec) const {
    if (spec == kFullBuild)
        return true;
    if (!specPart.empty())
        return contains(spec, specPart);
    return specs.empty() || hasEntry(specs, spec);
}

OutputWriter::OutputWriter(const RunContext& run, DrvData& board, const FigData& fig,
                           OutputRequest request)
    : m_causes(run.messages, run.face),
      m_run{run.face, run.files, m_causes},
      m_board(board),
      m_fig(fig),
      m_request(std::move(request)) {}

void OutputWriter::CauseKeeper::send(Kind kind, std::string_view text) {
    if (kind == Kind::Cause)
        m_last = text;
    pass(m_messages, kind, text);
}

// The editor shows the failure that follows with its cause, so there the refusal is that cause
// alone. The command line's console has it as a report, and its standard error as the cause.
bool OutputWriter::CauseKeeper::sendRefusal(std::string_view text) {
    m_last = text;
    return m_face == Face::Editor ? m_messages.fail(text) : m_messages.refusal(text);
}

int OutputWriter::write(const OutputTable& table) {
    for (const OutputRow& row : table) {
        if (!row.wanted || !row.isSelectedBy(m_request.spec))
            continue;
        if (!(m_container && hasEntry(row.specs, kContainerBuild) ? writeFragment(row)
                                                                  : writeFile(row)))
            return row.failureResult;
    }
    return kRunSucceeded;
}

bool OutputWriter::openContainer() {
    Container& container = m_container.emplace(m_run);
    printBanner(container.out, Banner::Standard, m_board.m_chip_str);
    std::string error;
    if (container.file.create(m_request.folder + "cust.dtsi", &error))
        return true;
    m_container.reset();
    return fail("Fail to gen cust.dtsi!", error);
}

bool OutputWriter::closeContainer() {
    std::string error;
    const bool written = !m_container || m_container->file.commit(m_container->out.text(), &error);
    m_container.reset();
    return written || fail("Fail to gen cust.dtsi!", error);
}

bool OutputWriter::writeFragment(const OutputRow& row) {
    tell(row, Moment::Starting);
    m_causes.forget();
    if (!row.generate(m_board, m_container->out, m_fig)) {
        tell(row, Moment::CannotGenerate, m_causes.last());
        m_container.reset();
        return false;
    }
    m_container->out.print("\n\n");
    tell(row, Moment::Written);
    return true;
}

bool OutputWriter::writeFile(const OutputRow& row) {
    const bool isFragment = row.name.ends_with(".dtsi");
    if (isFragment)
        tell(row, Moment::Starting);
    NewFile file;
    std::string error;
    if (!file.create(clearPathFor(row), &error)) {
        tell(row, Moment::CannotCreate, error);
        return false;
    }
    if (!isFragment)
        tell(row, Moment::Starting);

    m_causes.forget();
    Output out(m_run, row.lineEnd);
    if (!print(row, out)) {
        tell(row, Moment::CannotGenerate, m_causes.last());
        return false;
    }
    if (!file.commit(out.text(), &error)) {
        tell(row, Moment::CannotGenerate, error);
        return false;
    }
    tell(row, Moment::Written);
    return true;
}

std::string OutputWriter::clearPathFor(const OutputRow& row) const {
    const bool temporary = row.takesTmp && m_request.command == kCustCommand;
    std::string path = m_request.folder + row.name + (temporary ? ".tmp" : "");
    for (const std::string& name : row.obsoletes)
        unlink((m_request.folder + name).c_str());
    if (row.unlinksFirst)
        unlink(path.c_str());
    return path;
}

bool OutputWriter::print(const OutputRow& row, Output& out) {
    const auto copy = [&](const std::string& section) {
        if (!row.frame.blockFile.empty())
            out.OutputSection(m_run.files.open(row.frame.blockFile), section);
    };
    printBanner(out, m_run.isEditor() ? row.editorBanner : row.banner, m_board.m_chip_str);
    copy(row.frame.header);
    if (!row.generate(m_board, out, m_fig))
        return false;
    copy(row.frame.trailer);
    return true;
}

bool OutputWriter::fail(const std::string& message, const std::string& cause) {
    return m_run.messages.failure(message, cause);
}

// The one place that says where each of a row's texts goes. Only the command line's
// container holds fragments, and their rows have no texts for the logs.
void OutputWriter::tell(const OutputRow& row, Moment moment, std::string_view cause) {
    Messages& messages = m_run.messages;
    switch (moment) {
    case Moment::Starting:
        return announce(row.startLine);
    case Moment::Written:
        announce(row.successLine);
        if (m_run.isEditor())
            return messages.log(row.outcome + row.loggedSuccess);
        if (!row.outcome.empty())
            messages.outcome(row.outcome);
        return;
    case Moment::CannotCreate:
        messages.failure(row.cannotCreate, cause);
        return;
    case Moment::CannotGenerate:
        messages.failure(row.cannotGenerate, cause);
        return messages.log(row.loggedFailure);
    }
}

void OutputWriter::announce(const std::string& line) {
    if (!line.empty())
        m_run.messages.status(line);
}

}  // namespace vorpin
