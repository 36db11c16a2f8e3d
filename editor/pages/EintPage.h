#pragma once

#include <optional>

#include "editor/pages/EintColumns.h"
#include "editor/pages/ListPage.h"

namespace vorpin {

// What one controller's table shows, and the figures and texts in which it differs from the others.
struct EintTable {
    EintController controller;
    const char* caption;
    int listId = 0;
    int hintId = 0;  // 0: the page has no hint.

    std::vector<STR_INT_PAIR>& lines;
    int count = 0;
    Strings& varNames;
    const std::vector<int>& differences;
    Strings* uemNames = nullptr;

    int firstNumber = 0;  // Rows are named by the caption and a number.
    int rowNameWidth = 8;
    int varNameWidth = 16;
    int polarityWidth = 7;
    int varNameDropHeight = 0;
    const char* debounceTipName = caption;  // The controller, in the debounce columns' tool tips.
};

// The page of an interrupt controller: for each line a variable name, a debounce time, the
// polarity, the sensitivity and whether it is debounced.
class EintPage : public ListPage {
protected:
    // What the board's lines had before they were set to "NC" is kept in `setAside`.
    EintPage(FigData& fig, DrvData& drv, SetAsideEints& setAside, const EintTable& table);

    void OnInitDialog() override;

    virtual std::string rowName(int row) const;
    virtual std::vector<Column> columns();
    virtual Cell timeCell(int row) const;

    // Whether the row's line belongs to a source inside the chip.
    virtual bool isFixed(int /*row*/) const { return false; }

    // Runs once the row has been given a name other than "NC".
    virtual void onNamed(int /*row*/) {}

    EintColumns commonColumns() const;

    // The same, where a line at "NC" that must keep the settings of an unused one has them locked.
    EintColumns settingColumns() const;
    bool isConnected(int row) const;

    // Whether the row's line is at "NC" with the settings of an unused line, which it must keep.
    bool isReset(int row) const;

    const EintTable m_table;

private:
    std::vector<Column> settlingLines(std::vector<Column> list);
    Column varNameColumn();
    void pickVarName(int row, const std::string& name);
    void disconnect(int row);
    void reconnect(int row, const std::string& name);
    std::string* uemName(int row) const;
    Column timeColumn();
    AfterEdit typeTime(int row, std::string text);
    Strings currentNames() const;

    std::optional<CHint> m_hint;
    Strings m_initialNames;
    SetAsideEints& m_setAside;
};

}  // namespace vorpin
