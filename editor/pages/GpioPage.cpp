/*
 * Lays out and runs the table of the chip's GPIO pins. InitColumns builds one of two layouts,
 * picked by the chip, then sets widths by position and last hides the columns that the chip does
 * not show. A picked mode goes through OnModeSelection, which asks for confirmation, warns about
 * pin groups, stores the mode and spreads mode 1 to related pins. An import reads a worksheet,
 * applies it to the pin data and refills the rows.
 */
#include "editor/pages/GpioPage.h"

#include <algorithm>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "editor/pages/PinImport.h"
#include "editor/platform/FileDialog.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr PinFlag kR0Flag{"R0", "R0", &GPIO_Data::R0};
constexpr PinFlag kR1Flag{"R1", "R1", &GPIO_Data::R1};

// Widths go by a column's position, whichever layout fills it.
struct Widths {
    int name;
    int mode;
    std::array<int, 14> afterModes;
};
constexpr Widths kSmartPhoneWidths{4, 8, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 5}};
constexpr Widths kOtherWidths{5, 6, {5, 8, 5, 3, 3, 3, 4, 12, 12, 12, 3, 5, 3, 4}};
constexpr int kWidenedColumn = 16;
constexpr int kWidenedWidth = 5;

// Stands for the width that setWidths gives.
constexpr Width kByPosition = 1;

bool hasResistorLayout(const FigData& fig) {
    return kHasAnalogDie.matches(fig.m_chip_str);
}

// Fixes the first two columns from the front and the last 14 from the back, so the mode columns
// between them keep their own width, however many there are. The vector must hold at least those
// 14. The R0 and R1 columns of one layout take the place of the two SMT columns of the other, so
// both have the same number of columns after the modes.
void setWidths(std::vector<Column>& columns) {
    const Widths& widths = isSmartPhone ? kSmartPhoneWidths : kOtherWidths;
    columns[0].width = widths.name;
    columns[1].width = widths.mode;
    auto column = columns.end() - countOf(widths.afterModes);
    for (const int width : widths.afterModes)
        column++->width = width;
    // Counts from the front, unlike the widths above. With 8 mode columns the last 14 start at
    // index 10, so index 16 is the seventh of them and its 4 becomes 5.
    if (!isSmartPhone && hasIndex(columns, kWidenedColumn))
        columns[kWidenedColumn].width = kWidenedWidth;
}

// Must follow setWidths, which would overwrite the hidden width. The columns are emptied rather
// than erased, so the others keep their positions. The "SMT" prefix catches both the group column
// and its check box.
void hideColumns(std::vector<Column>& columns, std::string_view chip) {
    for (Column& column : columns) {
        if ((column.header == kInversionFlag.header && kHidesInversionColumn.matches(chip)) ||
            (column.header == kUemGpioHeader && kHidesUemColumn.matches(chip)) ||
            (column.header.starts_with("SMT") && !kShowsSmtColumns.matches(chip))) {
            column.header.clear();
            column.width = kHidden;
        }
    }
}

// Warns when the row is in the group and the default mode of another of its pins is not `word`.
void checkGroup(const Strings& modeNames, int row, PinRange group, const char* word) {
    if (!group.has(row))
        return;
    // The row itself is skipped because its new mode is not stored yet. The first pin that differs
    // gives the one warning for the group.
    for (int other = group.first; other <= group.last; ++other) {
        if (other != row && !contains(textAt(modeNames, other), word)) {
            MessageBox(formatText("The GPIO%d~GPIO%d should be set to %s at the same time!",
                                  group.first, group.last, word),
                       "WARNING", BoxButtons::Ok, BoxIcon::Exclamation);
            return;
        }
    }
}

// Takes the names by value because it blanks every entry that is not exactly the mode, so that the
// text search in checkGroup cannot match a longer name.
void CheckEsigGroup(Strings modeNames, int row) {
    // A signal that merely has ESIG in its name is not the mode.
    std::replace_if(
        modeNames.begin(), modeNames.end(), [](const auto& name) { return name != kEsigMode; }, "");
    for (const PinRange& group : kEsigGroups)
        checkGroup(modeNames, row, group, kEsigMode);
}

void CheckCsiDsiGroup(const Strings& modeNames, int row) {
    for (const NamedPinGroup& group : kAnalogGroups)
        checkGroup(modeNames, row, group.pins, group.name);
}

}  // namespace

CProPage_GPIO::CProPage_GPIO(FigData& fig, DrvData& drv, Messages* log)
    : GpioPageBase(fig, drv, 1009, applyGpioRowRules,
                   {PinBlock::Gpio, PinBlock::Gpo,
                    hasResistorLayout(fig) ? PinBlock::ADie : PinBlock::PmicGpio}),
      m_log(log) {
    m_loadExcel.ShowWindow(fig.m_loadExcel_config);
    m_resizer.Add(m_loadExcel, kAnchorLeft | kAnchorBottom);
    // The list gives up room for the button only when the button is shown.
    if (fig.m_loadExcel_config)
        m_list.MoveWindow(pinListRectAbove(m_loadExcel));
}

void CProPage_GPIO::InitColumns() {
    std::vector<Column> columns = layoutColumns();
    setWidths(columns);
    hideColumns(columns, m_fig.m_chip_str);
    m_list.SetColumns(std::move(columns));
}

std::vector<Column> CProPage_GPIO::layoutColumns() {
    std::vector<Column> columns{m_list.nameColumn(kByPosition), modeColumn(kByPosition)};
    const auto addFlags = [&](std::initializer_list<PinFlag> flags) {
        for (const PinFlag& flag : flags)
            columns.push_back(flagColumn(flag, kByPosition));
    };
    addModeColumns(columns, gModeNum);
    addFlags({kPullFlag, kPullSelectFlag});
    if (hasResistorLayout(m_fig))
        addFlags({kR0Flag, kR1Flag});
    columns.push_back(directionColumn(kByPosition));
    addFlags({kInFlag, kOutFlag, kInversionFlag, kOutHighFlag});
    addNameColumns(columns, kByPosition);
    columns.push_back(uemColumn(kByPosition));
    if (!hasResistorLayout(m_fig))
        addSmtColumns(columns, kByPosition, kByPosition);
    columns.push_back(m_list.nameColumn(kByPosition));
    return columns;
}

// In the resistor layout all pins share the chip's own list for the slot; otherwise the per-pin
// lists of the base apply. FindOrAddVarName must make the same choice, or an added name would not
// be among those offered.
const Strings& CProPage_GPIO::varNames(int row, int slot) const {
    return hasResistorLayout(m_fig) ? chipVarNames(m_fig, slot) : GpioPageBase::varNames(row, slot);
}

void CProPage_GPIO::FindOrAddVarName(int row, int slot, const std::string& name) {
    if (hasResistorLayout(m_fig))
        findOrAddOption(chipVarNames(m_fig, slot), name);
    else
        GpioPageBase::FindOrAddVarName(row, slot, name);
}

void CProPage_GPIO::OnModeSelection(int row, const Option& mode) {
    // A refusal leaves the pin as it was.
    if (!confirmMode(row, mode))
        return;
    // The group checks only warn; the mode is stored whatever they find.
    if (mode.text == kEsigMode && kHasEsigMode.matches(m_fig.m_chip_str))
        CheckEsigGroup(modeNames(), row);
    if (IsCsiDsiMode(mode.text))
        CheckCsiDsiGroup(modeNames(), row);
    storeMode(row, mode);
    // spreadMode1 reads the stored mode, so it has to come after storeMode. It also tests the
    // chip, so a call for groups of other chips does nothing.
    spreadMode1(kMode1Groups5H26, row);
    spreadMode1(kMode1Groups5H43, row);
    nameAfterMode(pinAt(row), m_fig, mode.text);
    RefreshRow(row);
}

void CProPage_GPIO::OnLoadExcel() {
    const auto path = askOpenPath("", "GPIO excel config files (*.xls;*.xlsx)");
    if (!path)
        return;
    std::string cause;
    const auto sheet =
        readFirstWorksheet(*path, pinSheetArea(m_fig, countOf(m_drv.m_gpio_vec)), &cause);
    // Reading and importing write to the same cause, and the import is not tried when the read
    // fails, so the text below reports the step that stopped.
    if (sheet && importPinSettings(*sheet, m_fig, m_drv.m_gpio_vec, &cause)) {
        FillRows();
        return;
    }
    // The message on its first line and the cause on the next, as other refusals with a cause.
    const std::string text = "read excel fail\n" + cause;
    if (m_log)
        m_log->log(text + '\n');
    MessageBox(text);
}

}  // namespace vorpin
