#pragma once

#include "editor/pages/ListPage.h"
#include "editor/pages/PinRowRules.h"
#include "editor/pages/PinRules.h"

namespace vorpin {

// True, after a message, when a pin of one of the blocks has the picked name already.
bool IsVarNameUsed(const DrvData& drv, const std::vector<PinBlock>& blocks,
                   const std::string& option);

// A column of check boxes for one flag of the pins.
struct PinFlag {
    const char* header;
    const char* toolTip;
    int GPIO_Data::*field;
    bool PinOffer::*shown = nullptr;  // When the row rules can take the box away on their own.
};

inline constexpr PinFlag kPullFlag{"InPull En", ": Pull Enable", &GPIO_Data::pull};
inline constexpr PinFlag kPullSelectFlag{"InPull SelHigh", ": Pull Select High",
                                         &GPIO_Data::pull_sel_high, &PinOffer::pullSelectBox};
inline constexpr PinFlag kInFlag{"In", ": Direction In is allowed to use.", &GPIO_Data::use_din};
inline constexpr PinFlag kOutFlag{"Out", ": Direction Out is allowed to use.",
                                  &GPIO_Data::use_dout};
inline constexpr PinFlag kInversionFlag{"INV", ": INV", &GPIO_Data::inv};
inline constexpr PinFlag kOutHighFlag{"OutHigh", ": Out High", &GPIO_Data::out_high};

inline constexpr char kUemGpioHeader[] = "UEM GPIO String";

// The headers and tool tips of the columns that are no flags, for a table to add its cells to.
Column modeHeading(Width width);
Column modeFlagHeading(int mode, Width width);
Column directionHeading(Width width);
Column varNameHeading(int slot, Width width);
Column uemHeading(Width width, const std::string& header = kUemGpioHeader);

// In the order of their codes.
inline const Strings kDirections{"IN", "OUT"};

// The cells of a pin row as the row rules offer them, for each table that shows the pins.

// A direction cell: a choice, or the direction locked.
Cell offeredDirection(PinOffer::Direction offer, int direction);

// The box of a mode: none where the rules take the mode boxes away, locked where they would undo a
// click.
Cell offeredModeFlag(const PinOffer& offer, const GPIO_Data& pin, int mode);

// The box of a flag, the same way.
Cell offeredFlag(const PinOffer& offer, const GPIO_Data& pin, const PinFlag& flag);

// The default mode that the row shows, of the row's `modes`.
const std::string& shownMode(const PinOffer& offer, const Strings& modes, int defaultMode);

// The default modes that the rules keep, in the row's order.
Strings keptModes(const PinOffer& offer, const Strings& modes);

// A default-mode cell: a choice of the `kept` modes, or the mode locked. The options are not
// copied.
Cell offeredMode(const PinOffer& offer, const Strings& modes, const Strings& kept, int defaultMode,
                 int dropHeight);

// The option picked in that cell, as a mode of the row's `modes`.
Option pickedMode(const Strings& modes, const Option& option);

// What tells one table of GPIO_Data records from another.
struct PinTable {
    const char* name;  // A row is called this and its number.
    std::vector<MyCStringArray>& rows;
    std::vector<GPIO_Data>& pins;
    const std::vector<int>& differences;
    PinOffer (*ApplyRowRules)(const FigData& fig, int number, GPIO_Data& pin);

    // The blocks in which a picked name must be free, in the order in which they are searched.
    std::vector<PinBlock> nameBlocks;
    Strings& (*chipNames)(FigData& fig, int slot) = chipVarNames;
    const std::vector<GPIO_PinSetting>* presets = nullptr;
    bool marksConflicts = true;
    int modeDropHeight = 5;
    int nameDropHeight = 10;
};

// What the GPIO, PMIC GPIO and GPO pages have in common. A page puts its columns together from the
// ones here, and overrides the edits that it treats differently.
class PinPage : public ListPage {
protected:
    PinPage(FigData& fig, DrvData& drv, const std::string& caption, int listId, PinTable table);

    void OnInitDialog() override;

    virtual void InitColumns() = 0;

    // A name cell's options, and the way a stored name becomes one of them. Unless overridden, they
    // are the table's chipNames.
    virtual const Strings& varNames(int row, int slot) const;
    virtual void FindOrAddVarName(int row, int slot, const std::string& name);

    virtual void OnModeSelection(int row, const Option& mode);
    virtual void OnModeClicked(int row, int mode, bool checked);
    virtual void OnFlagClicked(int row, int GPIO_Data::*field, bool checked);
    virtual void OnNameSelection(int row, int slot, const std::string& option);
    virtual bool canEditUem(int row) const;

    // Normalises every record and marks the default modes that conflict.
    void FillRows();

    // Normalises the edited record and brings the marks up to date.
    void RefreshRow(int row);

    // Normalises a record that changes along with the edited one.
    void normaliseRow(int row);

    // False when another pin has the mode's function and the user does not want it twice.
    bool confirmMode(int row, const Option& mode) const;

    // Stores a confirmed default mode, and marks it when it conflicts. RefreshRow must follow.
    void storeMode(int row, const Option& mode);

    // The name that each row shows as its default mode.
    Strings modeNames() const;

    int rowCount() const { return static_cast<int>(m_offers.size()); }
    GPIO_Data& pinAt(int row) const { return m_table.pins[row]; }
    const PinOffer& offerAt(int row) const { return m_offers[row]; }

    Column modeColumn(Width width);
    void addModeColumns(std::vector<Column>& columns, int modeCount);
    Column flagColumn(const PinFlag& flag, Width width);
    Column directionColumn(Width width);
    void addNameColumns(std::vector<Column>& columns, Width width);
    Column uemColumn(Width width, const std::string& header = kUemGpioHeader);

private:
    void offerStoredNames(int row);
    void markModeConflict(const Strings& names, int row);
    const std::string& modeName(int row) const;

    Cell modeCell(int row) const;
    Cell directionCell(int row) const;
    Cell nameCell(int row, int slot) const;

    // The cell, or nothing in a reserved row.
    Cell unlessReserved(int row, Cell cell) const;

    PinTable m_table;
    std::vector<PinOffer> m_offers;
    std::vector<Strings> m_modeOptions;  // The default modes that each row keeps.
};

// The size of the pin pages, and where their list stands.
inline constexpr Size kPinPageSize{574, 278};
inline constexpr Rect kPinListRect{7, 7, 560, 264};

// Where the list stands while the control is shown below it.
Rect pinListRectAbove(const CWnd& control);

}  // namespace vorpin
