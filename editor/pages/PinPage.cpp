/*
 * Shows GPIO pins as table rows and turns each edit into pin data. The row rules yield a PinOffer
 * for each row, and the cell builders read it to decide between a drop-down, a label, a check box
 * and a blank. Most edits write the pin and then call RefreshRow(), which runs the rules again, so
 * the offer has to be renewed before the row is drawn. Conflict marks are kept in the chip rows of
 * m_table, not in the pins. The free functions at the top build headings and cells without needing
 * a page.
 */
#include "editor/pages/PinPage.h"

#include <algorithm>

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

const Strings kInputOnly{"IN"};

}  // namespace

Column modeHeading(Width width) {
    return {.header = "Def.Mode", .width = width, .toolTip = ": Default Mode"};
}

Column modeFlagHeading(int mode, Width width) {
    return {.header = formatText("M%d", mode),
            .width = width,
            .toolTip = formatText(": Mode%d is allowed to use.", mode)};
}

Column directionHeading(Width width) {
    return {.header = "Def.Dir", .width = width, .toolTip = ": Default Direction"};
}

// Slots count from 0 and headings from 1, so slot 0 is headed VarName1.
Column varNameHeading(int slot, Width width) {
    return {.header = formatText("VarName%d", slot + 1),
            .width = width,
            .toolTip = formatText(": Var Name%d", slot + 1)};
}

Column uemHeading(Width width, const std::string& header) {
    return {.header = header, .width = width, .toolTip = ": " + header};
}

// An empty message means no objection: showMessage() then shows nothing and returns false, and the
// caller goes on.
bool IsVarNameUsed(const DrvData& drv, const std::vector<PinBlock>& blocks,
                   const std::string& option) {
    return showMessage(nameInUseMessage(drv, blocks, option));
}

Cell offeredDirection(PinOffer::Direction offer, int direction) {
    if (offer == PinOffer::Direction::Locked)
        return Cell::label(textAt(kDirections, direction));
    // The drop height counts the full list in both cases, so it does not shrink for the single
    // entry.
    return Cell::choice(offer == PinOffer::Direction::InOnly ? kInputOnly : kDirections, direction,
                        countOf(kDirections));
}

Cell offeredModeFlag(const PinOffer& offer, const GPIO_Data& pin, int mode) {
    // Without mode boxes the cell shows kUnset, but the pin's own flag is not touched here.
    Cell cell = Cell::check(offer.modeBoxes ? pin.UseMode_Arr.at(mode) : kUnset);
    cell.locked = offer.locks(mode);
    return cell;
}

Cell offeredFlag(const PinOffer& offer, const GPIO_Data& pin, const PinFlag& flag) {
    // flag.shown points to a member of the offer; a null pointer means that the flag is shown
    // whatever the offer says.
    const bool shown = !flag.shown || offer.*flag.shown;
    Cell cell = Cell::check(shown ? pin.*flag.field : kUnset);
    cell.locked = offer.locks(flagBox(flag.field));
    return cell;
}

const std::string& shownMode(const PinOffer& offer, const Strings& modes, int defaultMode) {
    // With AlwaysMode1 the stored default mode is ignored: for modes A and B and a default mode of
    // 0, B is shown.
    return textAt(modes, offer.mode == PinOffer::Mode::AlwaysMode1 ? 1 : defaultMode);
}

// Positions shift when a mode is left out: if A, B, C loses B, then C is entry 1 of the result but
// still mode 2 of the pin.
Strings keptModes(const PinOffer& offer, const Strings& modes) {
    Strings kept;
    for (int mode = 0; mode < countOf(modes); ++mode) {
        if (offer.keepsMode(mode))
            kept.push_back(modes[mode]);
    }
    return kept;
}

Cell offeredMode(const PinOffer& offer, const Strings& modes, const Strings& kept, int defaultMode,
                 int dropHeight) {
    const std::string& shown = shownMode(offer, modes, defaultMode);
    return offer.mode == PinOffer::Mode::Choice ? Cell::choiceShowing(kept, shown, dropHeight)
                                                : Cell::label(shown);
}

// Turns a pick from the shortened list back into a mode number by looking its text up in the full
// list. C, picked as entry 1 of A, C, becomes mode 2 of A, B, C.
Option pickedMode(const Strings& modes, const Option& option) {
    return {findOption(modes, option.text), option.text};
}

Rect pinListRectAbove(const CWnd& control) {
    constexpr int kGap = 4;
    Rect rect = kPinListRect;
    // A control with its top at 200 and a list starting at 10 give a height of 200 - 4 - 10 = 186.
    rect.height = control.GetWindowRect().top - kGap - rect.top;
    return rect;
}

PinPage::PinPage(FigData& fig, DrvData& drv, const std::string& caption, int listId, PinTable table)
    : ListPage(fig, drv, {caption, kPinPageSize, listId, kPinListRect}),
      m_table(std::move(table)) {}

void PinPage::OnInitDialog() {
    // Has to come first, since the cells index m_offers and m_modeOptions, which FillRows() sizes.
    FillRows();
    m_list.SetRows({.count = [this] { return rowCount(); },
                    .name = [this](int row) { return m_table.name + std::to_string(row); },
                    .differences = &m_table.differences});
    InitColumns();
}

// Rows --------------------------------------------------------------------------------------------

void PinPage::FillRows() {
    // The shorter of the two lists decides: 5 chip rows and 3 pins give 3 offers, so neither list
    // is read past its end.
    m_offers.resize(std::min(m_table.rows.size(), m_table.pins.size()));
    m_modeOptions.resize(m_offers.size());
    for (int row = 0; row < rowCount(); ++row) {
        // A name that the rules are about to take from the pin can still be picked again.
        offerStoredNames(row);
        normaliseRow(row);
        m_table.rows[row].IS_dupliMode = 0;
    }
    // Conflicts need a pass of their own. The rules may change a pin's mode, so names are compared
    // only once each row has been through them, and a mark set on a later row would be wiped by
    // the reset in the first loop.
    const Strings names = modeNames();
    for (int row = 0; row < rowCount(); ++row) {
        if (m_table.rows[row].isOrdinary() && m_offers[row].mode != PinOffer::Mode::AlwaysMode1)
            markModeConflict(names, row);
    }
}

// The marks come last because they depend on the mode names after the rules have run, and a
// changed mode here can end a conflict marked on another row.
void PinPage::RefreshRow(int row) {
    normaliseRow(row);
    offerStoredNames(row);
    clearStaleModeMarks(m_table.rows, modeNames());
}

void PinPage::normaliseRow(int row) {
    m_offers[row] = m_table.ApplyRowRules(m_fig, row, pinAt(row));
    // Uses the offer from the line above, so the two vectors must be renewed together.
    m_modeOptions[row] = keptModes(m_offers[row], m_table.rows[row].str_arr);
}

void PinPage::offerStoredNames(int row) {
    for (int slot = 0; slot < kNameSlots; ++slot)
        FindOrAddVarName(row, slot, varName(pinAt(row), slot));
}

const Strings& PinPage::varNames(int, int slot) const {
    return m_table.chipNames(m_fig, slot);
}

// The row plays no part: lists go by slot, so a name added for one pin can be picked for the
// others.
void PinPage::FindOrAddVarName(int, int slot, const std::string& name) {
    findOrAddOption(m_table.chipNames(m_fig, slot), name);
}

// Default modes -----------------------------------------------------------------------------------

const std::string& PinPage::modeName(int row) const {
    return shownMode(m_offers[row], m_table.rows[row].str_arr, pinAt(row).def_mode);
}

// Entry n belongs to row n, which lets markModeConflict() use a found index as a row.
Strings PinPage::modeNames() const {
    Strings names;
    for (int row = 0; row < rowCount(); ++row)
        names.push_back(modeName(row));
    return names;
}

void PinPage::markModeConflict(const Strings& names, int row) {
    if (!m_table.marksConflicts)
        return;
    if (const auto other = findModeConflict(names, row, names[row])) {
        // Both rows are marked, so that the user sees either end of the conflict.
        m_table.rows[row].IS_dupliMode = 1;
        m_table.rows[*other].IS_dupliMode = 1;
    }
}

// Runs before the mode is stored, when modeNames() still has the old one for this row, so the new
// name is passed separately. The box appears only if the table marks conflicts and one is found.
bool PinPage::confirmMode(int row, const Option& mode) const {
    return !m_table.marksConflicts || !findModeConflict(modeNames(), row, mode.text) ||
           MessageBox("The mode name is used in some GPIO!", "warning", BoxButtons::OkCancel) ==
               IDOK;
}

void PinPage::storeMode(int row, const Option& mode) {
    // Stored before modeNames() is called, so that the new mode is the one compared.
    pinAt(row).def_mode = mode.index;
    markModeConflict(modeNames(), row);
}

// Edits -------------------------------------------------------------------------------------------

void PinPage::OnModeSelection(int row, const Option& mode) {
    if (!confirmMode(row, mode))
        return;
    storeMode(row, mode);
    RefreshRow(row);
}

void PinPage::OnModeClicked(int row, int mode, bool checked) {
    pinAt(row).UseMode_Arr.at(mode) = checked;
    RefreshRow(row);
}

// The pointer to member lets one handler serve the flag columns, whichever field they edit.
void PinPage::OnFlagClicked(int row, int GPIO_Data::*field, bool checked) {
    pinAt(row).*field = checked;
    RefreshRow(row);
}

void PinPage::OnNameSelection(int row, int slot, const std::string& option) {
    if (IsVarNameUsed(m_drv, m_table.nameBlocks, option))
        return;
    varName(pinAt(row), slot) = storedName(option);
    // The preset is looked up by the text as picked, not as storedName() returns it, and is
    // applied before the refresh so that the rules see its values.
    if (m_table.presets)
        applyPreset(pinAt(row), *m_table.presets, option);
    RefreshRow(row);
}

// An ordinary row also needs GPIO in the name of its mode 0; another row needs only keepsUem.
bool PinPage::canEditUem(int row) const {
    const MyCStringArray& chipRow = m_table.rows[row];
    // A name that the next look at the pin would drop is not taken in the first place.
    return m_offers[row].keepsUem &&
           (!chipRow.isOrdinary() || contains(textAt(chipRow.str_arr, 0), "GPIO"));
}

// Cells -------------------------------------------------------------------------------------------

Cell PinPage::unlessReserved(int row, Cell cell) const {
    // Replaces the whole cell, so a reserved row has no box or list to click.
    if (m_offers[row].reserved)
        return {.toolTip = ""};
    return cell;
}

Cell PinPage::modeCell(int row) const {
    const MyCStringArray& chipRow = m_table.rows[row];
    Cell cell = offeredMode(m_offers[row], chipRow.str_arr, m_modeOptions[row], pinAt(row).def_mode,
                            m_table.modeDropHeight);
    if (chipRow.IS_dupliMode)
        cell.background = kConflictColour;
    // Only the tip is blanked: in this column a reserved row keeps its mode and any conflict
    // colour.
    if (m_offers[row].reserved)
        cell.toolTip = "";
    return cell;
}

Cell PinPage::directionCell(int row) const {
    return offeredDirection(m_offers[row].direction, pinAt(row).def_dir);
}

Cell PinPage::nameCell(int row, int slot) const {
    const std::string& name = varName(pinAt(row), slot);
    // Tested before the offer's names, so an owned first name is shown even where names are not
    // offered.
    if (slot == 0 && m_offers[row].firstNameOwned)
        return Cell::label(name);
    if (!m_offers[row].names)
        return {};
    return Cell::choiceShowing(varNames(row, slot), name, m_table.nameDropHeight);
}

// Columns -----------------------------------------------------------------------------------------

Column PinPage::modeColumn(Width width) {
    Column column = modeHeading(width);
    column.cell = [this](int row) { return modeCell(row); };
    column.OnComboSelection = [this](int row, const Option& option) {
        // The option's index counts in the shortened list, so pickedMode() has to translate it
        // first.
        OnModeSelection(row, pickedMode(m_table.rows[row].str_arr, option));
    };
    return column;
}

// modeCount must not exceed the number of flags in a pin, or at() throws when a cell is built.
void PinPage::addModeColumns(std::vector<Column>& columns, int modeCount) {
    for (int mode = 0; mode < modeCount; ++mode) {
        Column column = modeFlagHeading(mode, 3);
        // The mode is captured by value because the callbacks run after the loop has ended.
        column.cell = [this, mode](int row) {
            return unlessReserved(row, offeredModeFlag(m_offers[row], pinAt(row), mode));
        };
        column.OnCheckboxClicked = [this, mode](int row, bool checked) {
            OnModeClicked(row, mode, checked);
        };
        columns.push_back(std::move(column));
    }
}

Column PinPage::flagColumn(const PinFlag& flag, Width width) {
    Column column{.header = flag.header, .width = width, .toolTip = flag.toolTip};
    // Captures a copy of the flag, so the column does not depend on the caller's object staying
    // alive.
    column.cell = [this, flag](int row) {
        return unlessReserved(row, offeredFlag(m_offers[row], pinAt(row), flag));
    };
    column.OnCheckboxClicked = [this, flag](int row, bool checked) {
        OnFlagClicked(row, flag.field, checked);
    };
    return column;
}

Column PinPage::directionColumn(Width width) {
    Column column = directionHeading(width);
    column.cell = [this](int row) { return unlessReserved(row, directionCell(row)); };
    column.OnComboSelection = [this](int row, const Option& direction) {
        pinAt(row).def_dir = direction.index;
        RefreshRow(row);
    };
    return column;
}

void PinPage::addNameColumns(std::vector<Column>& columns, Width width) {
    for (int slot = 0; slot < kNameSlots; ++slot) {
        Column column = varNameHeading(slot, width);
        column.cell = [this, slot](int row) { return unlessReserved(row, nameCell(row, slot)); };
        column.OnComboSelection = [this, slot](int row, const Option& option) {
            OnNameSelection(row, slot, option.text);
        };
        columns.push_back(std::move(column));
    }
}

Column PinPage::uemColumn(Width width, const std::string& header) {
    Column column = uemHeading(width, header);
    column.cell = [this](int row) {
        const std::string& text = pinAt(row).uem;
        // Decided each time the cell is built, so a change of mode can turn the edit into a label.
        return unlessReserved(row, canEditUem(row) ? Cell::edit(text) : Cell::label(text));
    };
    column.OnKillfocusEdit = [this](int row, const std::string& text) {
        // A text that is too long stays in the open edit and the pin keeps its old one.
        if (!checkTextLength(text))
            return AfterEdit::KeepOpen;
        pinAt(row).uem = text;
        return AfterEdit::Close;
    };
    return column;
}

}  // namespace vorpin
