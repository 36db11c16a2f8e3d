#pragma once

#include <optional>

#include "core/model/DrvData.h"
#include "core/model/WizardData.h"
#include "editor/pages/PinPage.h"

namespace vorpin {

// The table in which each GPIO name that a module needs is given a pin, and that pin its settings.
class GpioAssignment : public Table {
public:
    GpioAssignment(CDialog& parent, int id, Rect rect, const FigData& fig, DrvData& drv,
                   const WizardData& wizard);

private:
    // What the GPIO page offers for a row's pin.
    struct RowOffer {
        PinOffer offer;
        Strings keptModes;
        bool keepsUem = false;  // A UEM name that is typed now stays on the pin.
    };

    using PinCell = std::function<Cell(const GPIO_Data& pin, int number, const RowOffer& offer)>;

    std::vector<Column> columns();
    Column numberColumn();
    Column modeColumn();
    Column directionColumn(Width width);
    Column uemColumn(Width width);
    Column pullColumn(Width width);
    Column modeFlagColumn(int mode);
    Column flagColumn(const PinFlag& flag, Width width);

    // A cell function that leaves the rows without a pin blank and locked.
    std::function<Cell(int row)> whenAssigned(PinCell cell) const;

    int pinCount() const;

    // The first pin that carries the row's name, or else the pin that the row was last given.
    std::optional<int> pinOf(int row) const;
    std::optional<int> carrierOf(int row) const;

    // Brings the offers up to date with the pins. After every edit.
    void refreshOffers();

    void typeNumber(int row, const std::string& text);
    void assign(int row, int number);
    void release(int row);

    // The pin with the row's name, as the GPIO page's rules leave it. A name that the pin did not
    // carry brings the module's preset for it.
    GPIO_Data named(int row, int number, GPIO_Data pin) const;

    // Changes the row's pin, gives it the row's name where it can hold it, and brings the rest of
    // its record in line.
    void change(int row, const std::function<void(GPIO_Data& pin)>& edit);

    const FigData& m_fig;
    std::vector<GPIO_Data>& m_pins;
    const Strings& m_names;
    const std::vector<GPIO_ProtecSetting>& m_presets;
    // A pin that cannot hold the row's name stays the row's while the page is open, so that the
    // user can give it a GPIO mode.
    std::vector<std::optional<int>> m_givenPins;
    std::vector<RowOffer> m_offers;  // For each row.
};

}  // namespace vorpin
