#include "core/input/Workspace.h"

#include "core/input/ChipValues.h"
#include "core/input/WorkspaceLayout.h"
#include "core/model/Chips.h"

namespace vorpin {
namespace {

std::nullopt_t refuse(std::string* error, std::string cause) {
    *error = std::move(cause);
    return std::nullopt;
}

template <class Change>
void changeApplicationLists(DrvData& board, Change change) {
    const size_t count = std::clamp(board.m_nPMICAppCount, 0, kMaxChipCount);
    for (CLDO_save_data& ldo : board.m_pmic_ldo_data)
        change(ldo.m_vecPMICApp, count);
    for (CLDO_save_data_internal& ldo : board.m_pmic_ldo_interData)
        change(ldo.m_vecPMICApp, count);
}

void setProcessState(const WorkspaceLayout::Format& format, const DrvData& board) {
    ver_main = format.major;
    ver_sub = format.minor;
    isSmartPhone = format.smartPhone;
    isAndroidPhone = format.androidPhone;
    g_bChip5G77 = kHasSplitEints.matches(board.m_chip_str);
    if (board.m_gModeNum != 0)
        gModeNum = board.m_gModeNum;
}

bool isUntouched(const CLDO_save_data& ldo) {
    CLDO_save_data fresh;
    fresh.m_ldo_name = ldo.m_ldo_name;
    fresh.m_vecPMICApp.resize(ldo.m_vecPMICApp.size(), {kNoApplication, 0});
    return ldo == fresh;
}

// Whether the board's PMIC is just what the reconciliation gives a board that names none.
bool hasDefaultPmic(const DrvData& board, const ChipFile& fig) {
    return (board.m_pmic_id.empty() || board.m_pmic_id == fig.text("PMIC", "DEFAULT_PMIC_ID")) &&
           std::all_of(board.m_pmic_ldo_data.begin(), board.m_pmic_ldo_data.end(), isUntouched);
}

// Why a reader would take a board that has passed the layout for another; empty when it would not.
std::string ambiguity(const DrvData& board, const ChipFile& fig, int modeCount) {
    // The mode count is also the code of "NC".
    if (board.m_gModeNum != 0 && board.m_gModeNum != modeCount) {
        return formatText("the board's pins have %d modes, those of %s have %d", board.m_gModeNum,
                          fig.path().c_str(), modeCount);
    }
    if (board.m_PMIC_Config && !isPmicId(board.m_pmic_id) && !hasDefaultPmic(board, fig))
        return "the name of the PMIC part \"" + board.m_pmic_id + "\" must contain \"PMU\"";
    if (board.m_GPIO_Extend_Config && isPmicId(board.m_gpioExt_id))
        return "the name of the extender \"" + board.m_gpioExt_id + "\" must not contain \"PMU\"";
    return {};
}

// Whether all that was written up to the buses is found again. The counts in digits can defeat a
// reader, and a save is the last moment to find that out.
bool readsBack(const std::string& bytes, ChipFiles& files) {
    DrvData board;
    WorkspaceCursor reader(bytes);
    WorkspaceLayout(reader, board, files).pass();
    if (!reader.ok())
        return false;
    WorkspaceCursor writer;
    WorkspaceLayout(writer, board, files).pass();
    return writer.written().starts_with(bytes.substr(0, bytes.size() - reader.unread().size()));
}

}  // namespace

std::optional<DrvData> readWorkspace(std::string_view bytes, ChipFiles& files, std::string* error) {
    DrvData board;
    WorkspaceCursor cursor(bytes);
    WorkspaceLayout layout(cursor, board, files);
    layout.pass();
    setProcessState(layout.format(), board);
    // Without the .fig file the layout was a guess: an offset would only mislead, and a board that
    // passed would be another one.
    if (std::string fault = chipFileFault(bytes, files); !fault.empty())
        return refuse(error, std::move(fault));
    if (!cursor.ok())
        return refuse(error, cursor.error());
    changeApplicationLists(board, [](auto& list, size_t count) {
        list.resize(std::max(list.size(), count), {kNoApplication, 0});
    });
    return board;
}

std::optional<std::string> workspaceChip(std::string_view bytes, ChipFiles& files) {
    DrvData board;
    WorkspaceCursor cursor(bytes);
    WorkspaceLayout(cursor, board, files).passHeader();
    return cursor.ok() ? std::optional(board.m_chip_str_sub) : std::nullopt;
}

std::string chipFileFault(std::string_view bytes, ChipFiles& files) {
    const auto chip = workspaceChip(bytes, files);
    return chip ? files.fig(*chip).fault() : "";
}

std::optional<std::string> writeWorkspace(const DrvData& board, ChipFiles& files,
                                          std::string* error) {
    DrvData stored = board;
    changeApplicationLists(
        stored, [](auto& list, size_t count) { list.resize(std::min(list.size(), count)); });
    WorkspaceCursor cursor;
    WorkspaceLayout layout(cursor, stored, files);
    layout.pass();
    if (!cursor.ok())
        return refuse(error, cursor.error());
    const ChipFile& fig = files.fig(stored.m_chip_str_sub);
    if (std::string fault = fig.fault(); !fault.empty())
        return refuse(error, std::move(fault));
    if (std::string why = ambiguity(stored, fig, layout.format().modeCount); !why.empty())
        return refuse(error, std::move(why));
    if (!readsBack(cursor.written(), files))
        return refuse(error, "the workspace would not read back as the same board");
    return cursor.written();
}

}  // namespace vorpin
