/*
 * Shows one row for each regulator of the selected PMIC and writes accepted edits straight into
 * the board's records. A row pairs a description of the part with the stored setting at the same
 * index, and regulatorCount keeps the row within both lists. Picking a part runs OnSelchangePmic,
 * which replaces the data, passes the lock on to the GPIO page and builds the columns again. A
 * voltage is stored twice, as an index for the table and as a value for the outputs, and
 * takeOverVoltage brings the value in line with the index.
 */
#include "editor/pages/PmicPage.h"

#include "core/input/ChipFiles.h"
#include "core/input/PartFiles.h"
#include "core/model/Lists.h"
#include "editor/pages/PinRowRules.h"
#include "editor/pages/PmicGpioPage.h"

namespace vorpin {
namespace {

constexpr int kApplicationDropHeight = 16;
constexpr int kModeDropHeight = 2;
constexpr char kEnableTip[] = ": the default enable status";

// In the order of EnableStatus.
const Strings kStatusTexts = {kBlank, "ON", "OFF", "SKIP"};

// The headers and widths of the table.
struct Layout {
    Width name;
    std::array<ListColumn, 3> settings;
    const char* firstApplication;
    Width application;
};

Layout layoutFor(const FigData& fig) {
    constexpr char kEnableHeader[] = "Default Enable/Disable";
    if (hasEnableStatus(fig) && !isSmartPhone) {
        constexpr Width kWide = Width::pixels(160);
        // The setting slots not filled here keep ListColumn's defaults. They pair with the empty
        // columns that settingColumns leaves in the same places.
        const ListColumn status =
            fig.m_PMIC_ON_OFF_Config ? ListColumn{kEnableHeader, kWide} : ListColumn{};
        return {Width::pixels(100), {status}, "AppName1", kWide};
    }
    // The whole grows with the application columns, so that the last one stays in view.
    const int whole = std::max(64, 46 + 9 * fig.m_nPMICAppCount);
    // The settings and the name take 9 + 12 + 10 + 12 = 43 parts and each application 9. Two
    // applications need 61 of 64 parts; five need 88 of 46 + 45 = 91.
    const auto share = [whole](int parts) { return Width(parts, whole); };
    const auto withHeaders = [&](const char* enable, const char* voltage, const char* third,
                                 const char* application) {
        return Layout{share(9),
                      {{{enable, share(12)}, {voltage, share(10)}, {third, share(12)}}},
                      application,
                      share(9)};
    };
    if (isFeaturePhone())
        return withHeaders("Enable Configurable", "Voltage Configurable", "Sleep Voltage Config",
                           "Application");
    return withHeaders(kEnableHeader, "Voltages", "Mode By enable/by SRCLKEN", "AppName1");
}

// A tip set on the cell itself goes only to cells that have something to show. A tip on the column
// would also appear over the empty ones.
Cell withTip(Cell cell, const char* toolTip) {
    cell.toolTip = toolTip;
    return cell;
}

// An index outside the list shows nothing: the first option would not be what the board has.
Cell choiceOrLocked(const Strings& options, int index, int dropHeight) {
    // With nothing to choose from, the cell is a plain label that takes no edit.
    if (options.empty())
        return Cell::label(kBlank);
    return Cell::choiceShowing(options, textAt(options, index), dropHeight);
}

Cell voltageCell(const CLDO_data& ldo, int index) {
    return choiceOrLocked(ldo.m_ldo_vol_str, index, countOf(ldo.m_ldo_vol_str));
}

// The table shows a voltage by its index, but the outputs are made from its value.
void takeOverVoltage(const CLDO_data& ldo, int index, int& value) {
    // An index outside the list leaves the stored value as it was. With voltages {2800, 3000},
    // index 1 stores 3000 and index 2 stores nothing.
    if (hasIndex(ldo.m_ldo_vol, index))
        value = ldo.m_ldo_vol[index];
}

std::string applicationOf(const CLDO_save_data& ldo, int slot) {
    // A record's list may be shorter than the number of application columns. A slot past its end
    // reads as kNoApplication, and reading does not lengthen the list.
    return hasIndex(ldo.m_vecPMICApp, slot) ? ldo.m_vecPMICApp[slot].first : kNoApplication;
}

}  // namespace

CProPage_PMIC::CProPage_PMIC(FigData& fig, DrvData& drv, const RunContext& run)
    : ListPage(fig, drv, {"PMIC", {549, 277}, 1030, {7, 23, 535, 247}}), m_run(run) {}

void CProPage_PMIC::OnInitDialog() {
    // The parts are offered before the rows are set, because regulatorCount asks m_part whether
    // the board's part is among them.
    m_part.offer(m_run.files.pmicParts(), "Pmic cmp is not found!");
    m_list.SetRows({.count = [this] { return regulatorCount(); }});
    if (m_part.offersBoardsPart())
        showRegulators();
}

// Returns false when the user declines, before anything has been changed. The lock is worked out
// from the part passed in, since m_drv still has the previous one at this point.
bool CProPage_PMIC::OnSelchangePmic(const std::string& part) {
    const bool locksGpios = pmicLocksGpios(m_drv.m_chip_str, part);
    if (locksGpios && !confirmLoss("PMIC 4K39 selected, GPIO_EXT will be earsed, are you sure?"))
        return false;
    // A file that stops short still gives the regulators before the fault.
    changePmicPart(m_run, part, m_drv, m_fig);
    // The GPIO page is told even when the new part does not lock it, so that an earlier lock is
    // lifted. This follows the change of part, so that a reset works on the new data.
    if (auto* gpioPage = GetParent()->FindPage<CProPage_GPIO_PMIC>())
        gpioPage->OnLockMessage(locksGpios);
    showRegulators();
    return true;
}

// The part's file may have changed since the board was saved.
int CProPage_PMIC::regulatorCount() const {
    if (!m_part.offersBoardsPart())
        return 0;
    // The smaller count keeps both setting and description in range: 12 descriptions and 10
    // records give 10 rows.
    return std::min(countOf(m_fig.m_pmic_ldo_var), countOf(m_drv.m_pmic_ldo_data));
}

void CProPage_PMIC::showRegulators() {
    // The values are derived again from the indexes, so that a changed voltage list reaches the
    // outputs even if no cell is edited.
    if (isFeaturePhone())
        takeOverVoltages();

    const Layout layout = layoutFor(m_fig);
    std::vector<Column> columns = {
        {.header = "LDO name", .width = layout.name, .cell = [this](int row) {
             return Cell::label(setting(row).m_ldo_name);
         }}};
    const auto add = [&](Column column, const ListColumn& look) {
        column.header = look.header;
        column.width = look.width;
        columns.push_back(std::move(column));
    };
    // Setting i takes its header and width from entry i of the layout, so settingColumns and
    // layoutFor must keep the same order.
    const std::array<Column, 3> settings = settingColumns();
    for (size_t i = 0; i < settings.size(); ++i)
        add(settings[i], layout.settings[i]);
    // Headers count from 1: slot 0 has the layout's own header and slot 1 becomes AppName2.
    for (int slot = 0; slot < m_fig.m_nPMICAppCount; ++slot) {
        add(applicationColumn(slot),
            {slot == 0 ? layout.firstApplication : formatText("AppName%d", slot + 1),
             layout.application});
    }
    m_list.SetColumns(std::move(columns));
}

void CProPage_PMIC::takeOverVoltages() {
    for (int row = 0; row < regulatorCount(); ++row) {
        CLDO_save_data& ldo = setting(row);
        takeOverVoltage(description(row), ldo.m_ldo_vol_index, ldo.m_ldo_vol);
        // Where the description has no sleep setting, the stored sleep value stays untouched.
        if (description(row).m_sleepVolt_config)
            takeOverVoltage(description(row), ldo.m_sleep_vol_index, ldo.m_sleep_volt);
    }
}

// The feature phone is asked about first, so it wins over an enable status. Entries that are left
// out are columns without a cell function, which the table draws empty.
std::array<Column, 3> CProPage_PMIC::settingColumns() {
    if (isFeaturePhone())
        return {configurableColumn(), voltageColumn(), sleepVoltageColumn()};
    if (hasEnableStatus(m_fig))
        return {statusColumn()};
    return {enableColumn(), voltageColumn(), modeColumn()};
}

Column CProPage_PMIC::configurableColumn() {
    const auto cell = [this](int row) {
        if (!description(row).m_enable_config)
            return Cell();
        return withTip(Cell::check(setting(row).m_enable_status == kStatusOn),
                       ": if the voltage is configurable");
    };
    const auto tick = [this](int row, bool checked) {
        // Unticking stores kNoStatus. Any stored status other than kStatusOn also shows as
        // unticked.
        setting(row).m_enable_status = checked ? kStatusOn : kNoStatus;
    };
    return {.cell = cell, .OnCheckboxClicked = tick};
}

Column CProPage_PMIC::enableColumn() {
    return {
        .toolTip = kEnableTip,
        .cell = [this](int row) { return Cell::check(setting(row).m_enable); },
        .OnCheckboxClicked = [this](int row, bool checked) { setting(row).m_enable = checked; }};
}

Column CProPage_PMIC::statusColumn() {
    const auto cell = [this](int row) {
        if (!description(row).m_enable_config || !m_fig.m_PMIC_ON_OFF_Config)
            return Cell();
        return withTip(
            Cell::choice(kStatusTexts, setting(row).m_enable_status, countOf(kStatusTexts)),
            kEnableTip);
    };
    const auto pick = [this](int row, const Option& option) {
        // The option's position is the status itself, so picking OFF stores 2. Reordering
        // kStatusTexts would change what saved boards mean.
        setting(row).m_enable_status = option.index;
    };
    return {.cell = cell, .OnComboSelection = pick};
}

Column CProPage_PMIC::voltageColumn() {
    const auto cell = [this](int row) {
        return voltageCell(description(row), setting(row).m_ldo_vol_index);
    };
    const auto pick = [this](int row, const Option& option) {
        setting(row).m_ldo_vol_index = option.index;
        takeOverVoltage(description(row), option.index, setting(row).m_ldo_vol);
    };
    return {.toolTip = ": Initial Voltage", .cell = cell, .OnComboSelection = pick};
}

Column CProPage_PMIC::sleepVoltageColumn() {
    const auto cell = [this](int row) {
        if (!description(row).m_sleepVolt_config)
            return Cell();
        return withTip(voltageCell(description(row), setting(row).m_sleep_vol_index),
                       ": sleep Voltage ");
    };
    const auto pick = [this](int row, const Option& option) {
        setting(row).m_sleep_vol_index = option.index;
        takeOverVoltage(description(row), option.index, setting(row).m_sleep_volt);
    };
    return {.cell = cell, .OnComboSelection = pick};
}

Column CProPage_PMIC::modeColumn() {
    const auto cell = [this](int row) {
        return choiceOrLocked(description(row).m_ldo_mode_str, setting(row).m_ldo_mode,
                              kModeDropHeight);
    };
    const auto pick = [this](int row, const Option& option) {
        // The mode is a position in this regulator's own list, so the same number can mean
        // different modes in two rows.
        setting(row).m_ldo_mode = option.index;
    };
    return {.toolTip = ": Default mode", .cell = cell, .OnComboSelection = pick};
}

// The cell goes by the stored name, as the outputs do. The stored position may be one in another
// part's list.
Column CProPage_PMIC::applicationColumn(int slot) {
    const auto cell = [this, slot](int row) {
        return Cell::choiceShowing(m_fig.m_app_var, applicationOf(setting(row), slot),
                                   kApplicationDropHeight);
    };
    const auto pick = [this, slot](int row, const Option& option) {
        pickApplication(row, slot, option);
    };
    return {.toolTip = ": Application", .cell = cell, .OnComboSelection = pick};
}

void CProPage_PMIC::pickApplication(int row, int slot, const Option& option) {
    // Several slots may be without an application, so kNoApplication skips the check. Returning
    // without storing refuses the edit: the table is redrawn from the record, which still has the
    // old name.
    if (option.text != kNoApplication && !checkApplicationIsFree(option.text))
        return;
    CLDO_save_data& ldo = setting(row);
    // Picking for slot 2 of an empty list makes it three long, with kNoApplication in slots 0 and
    // 1, so that the name stays in its own column.
    if (!hasIndex(ldo.m_vecPMICApp, slot))
        ldo.m_vecPMICApp.resize(slot + 1, {kNoApplication, 0});
    ldo.m_vecPMICApp[slot] = {option.text, option.index};
    // Outside feature phones, showing the table does not derive the values again. Doing it here
    // gives a regulator whose voltage was never picked the value that its index stands for.
    if (!hasEnableStatus(m_fig))
        takeOverVoltage(description(row), ldo.m_ldo_vol_index, ldo.m_ldo_vol);
}

// One message for each regulator that feeds the application.
bool CProPage_PMIC::checkApplicationIsFree(const std::string& name) const {
    bool isFree = true;
    for (int row = 0; row < regulatorCount(); ++row) {
        for (int slot = 0; slot < m_fig.m_nPMICAppCount; ++slot) {
            if (applicationOf(setting(row), slot) == name) {
                reportDuplicate(name);
                isFree = false;
                // Leaves this regulator only, and the search goes on with the next. A name held
                // twice by one row and once by another gives two messages.
                break;
            }
        }
    }
    return isFree;
}

}  // namespace vorpin
