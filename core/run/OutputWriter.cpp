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
    : m_run(run), m_board(board), m_fig(fig), m_request(std::move(request)) {}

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
    if (!row.generate(m_board, m_container->out, m_fig)) {
        tell(row, Moment::CannotGenerate);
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
        tell(row, Moment::CannotCreate);
        return m_run.messages.fail(error);
    }
    if (!isFragment)
        tell(row, Moment::Starting);

    Output out(m_run, row.lineEnd);
    if (!print(row, out) || !(file.commit(out.text(), &error) || m_run.messages.fail(error))) {
        tell(row, Moment::CannotGenerate);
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
    m_run.messages.error(message);
    return m_run.messages.fail(cause);
}

// The one place that says where each of a row's texts goes. Only the command line's
// container holds fragments, and their rows have no texts for the logs.
void OutputWriter::tell(const OutputRow& row, Moment moment) {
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
        return messages.error(row.cannotCreate);
    case Moment::CannotGenerate:
        messages.error(row.cannotGenerate);
        return messages.log(row.loggedFailure);
    }
}

void OutputWriter::announce(const std::string& line) {
    if (!line.empty())
        m_run.messages.status(line);
}

}  // namespace vorpin
