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
    using PinCell = std::function<Cell(const GPIO_Data& pin, int number)>;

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

    // The first pin that carries the row's name.
    std::optional<int> pinOf(int row) const;

    void typeNumber(int row, const std::string& text);
    void assign(int row, int number);
    void release(int row);
    void pickMode(int row, int mode);

    // The pin as the GPIO page leaves it once it has been opened, and opened again.
    GPIO_Data asTheGpioPageKeeps(int number, GPIO_Data pin) const;

    // Whether the name, or a UEM name, would stay on the pin when the GPIO page opens.
    bool keepsName(int number, const std::string& name) const;
    bool keepsUem(int number) const;

    // Tells of the name and the UEM name that stayed before an edit and that the GPIO page now
    // drops.
    void warnIfDropped(int number, const std::string& name, bool keptName, bool keptUem) const;

    // Changes the row's pin and brings the rest of its record in line.
    void change(int row, const std::function<void(GPIO_Data& pin)>& edit);

    const FigData& m_fig;
    std::vector<GPIO_Data>& m_pins;
    const Strings& m_names;
    const std::vector<GPIO_ProtecSetting>& m_presets;
};

}  // namespace vorpin
