#pragma once

// A board for the tests of the pin pages, and the tables of cases that they are written in.

#include <functional>
#include <memory>

#include "core/model/DrvData.h"
#include "editor/platform/PropertySheet.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {

// A new board on a chip with 200 GPIO pins, 12 PMIC GPIOs, 3 GPO pins and 2 A-die pins. GPIO pin n
// has the modes "0:GPIOn", "1:An", "2:Bn", and no others. The names are "ALPHA", "BETA" and
// "PRESET".
struct PinBoard {
    explicit PinBoard(const std::string& chip, int modeCount = 4);

    // Gives the GPIO pin the default mode 0, as the user would for a start.
    GPIO_Data& gpio(int pin);

    FigData fig;
    DrvData drv;
};

// A page of the board, on the screen.
template <class Page>
struct ShownPage {
    explicit ShownPage(PinBoard& board) : page(board.fig, board.drv), ui(page) {}

    Page page;
    Driver ui;
};

// The record in one line; "-" is a flag that does not apply. Empty texts are left out.
std::string describe(const GPIO_Data& pin);

// The row's cells under the visible headers: a check box is "x" or "o", a drop-down "[text]", a
// text that can be typed over "<text>", and an empty cell "-". A conflict has "!" after it.
std::string describeRow(Driver& ui, int row);

// A pick, or without an option a click on a check box.
struct Edit {
    void make(Driver& ui, int row) const;

    std::string column;
    std::string option;
};

struct PinCase {
    const char* what;
    const char* chip;
    int row;
    std::function<void(PinBoard&)> prepare;
    std::vector<Edit> edits;
    std::vector<ShownBox> boxes;  // A question is cancelled.
    const char* record;
    const char* cells;
};

using MakePage = std::function<std::unique_ptr<CPropertyPage>(PinBoard&)>;
void runPinCases(const MakePage& makePage, std::vector<GPIO_Data> DrvData::*pins,
                 const std::vector<PinCase>& cases);

// Opens the page anew for each case, edits the row, and compares boxes, record and cells.
template <class Page>
void runPinCases(std::vector<GPIO_Data> DrvData::*pins, const std::vector<PinCase>& cases) {
    runPinCases([](PinBoard& board) { return std::make_unique<Page>(board.fig, board.drv); }, pins,
                cases);
}

// Whether a row's UEM cell takes a name after the edits.
struct UemCase {
    const char* what;
    const char* chip;
    int row;
    std::function<void(PinBoard&)> prepare;
    std::vector<Edit> edits;
    bool takesName;
};

// Opens the page, edits the row and types a UEM name where the cell takes one, then opens the page
// again as the next Edit does. A name that the page took must still be there, and nothing else of
// the record may change.
void runUemCases(const MakePage& makePage, std::vector<GPIO_Data> DrvData::*pins,
                 const std::string& header, const std::vector<UemCase>& cases);

template <class Page>
void runUemCases(std::vector<GPIO_Data> DrvData::*pins, const std::string& header,
                 const std::vector<UemCase>& cases) {
    runUemCases([](PinBoard& board) { return std::make_unique<Page>(board.fig, board.drv); }, pins,
                header, cases);
}

inline const ShownBox kConflictQuestion{"The mode name is used in some GPIO!", "warning",
                                        BoxButtons::OkCancel};

}  // namespace vorpin::test
