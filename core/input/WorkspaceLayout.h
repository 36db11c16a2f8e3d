#pragma once

#include "core/input/Workspace.h"
#include "core/input/WorkspaceCursor.h"
#include "core/model/ChipSet.h"

namespace vorpin {

// Only by this mark does a reader tell a PMIC's block from the extender's.
constexpr bool isPmicId(std::string_view id) {
    return contains(id, "PMU");
}

// The blocks of a workspace in file order, for reading and for writing alike. Which of them a file
// has depends on its version, on its chip and on that chip's .fig file, never on the board's own
// switches. It touches no process-wide state.
class WorkspaceLayout {
public:
    // What the header and the .fig file say, as far as the pass has come.
    struct Format {
        int major = 0;
        int minor = 0;
        int modeCount = kDefaultModeCount;
        bool smartPhone = false;
        bool androidPhone = false;
        bool hasBusPages = false;
    };

    // The board is empty for reading. For writing it is a copy, whose counts and switches are set
    // to what the file then says.
    WorkspaceLayout(WorkspaceCursor& cursor, DrvData& board, ChipFiles& files)
        : m_io(cursor), m_board(board), m_files(files) {}

    // Passes the whole workspace through the cursor, which then knows the outcome.
    void pass();

    // Passes only the version and the chip's name.
    void passHeader();

    const Format& format() const { return m_format; }

private:
    using Block = void (WorkspaceLayout::*)();

    bool since(int minor) const { return m_format.minor >= minor; }
    bool isFirstRelease() const { return m_format.major == 1 && m_format.minor == 0; }
    bool chip(const ChipSet& chips) const { return chips.matches(m_board.m_chip_str); }

    void version();
    void chipName();
    void consultFig();
    void gpioPins();
    void analogDiePins();
    void pmicPins();
    void powerDomains();
    void gpoPins();
    void interrupts();
    void modemInterrupts();
    void adc();
    void keypad();
    void androidKeys();
    void pmic();
    void regulators();
    void extender();
    void wizard();
    void resetKey();
    void buses();
    void busLists();

    void modes(GPIO_Data& pin, int count);
    void directions(GPIO_Data& pin);
    void pinNames(GPIO_Data& pin, const char* oldMarker);
    void interrupt(STR_INT_PAIR& line, bool hasTrigger = true);
    void keyMatrix(const char* field, KeyMatrix& keys);
    void externalRegulator(CLDO_save_data& ldo);
    void internalRegulator(CLDO_save_data_internal& ldo);
    void applications(std::vector<PmicApplication>& list, bool hasIndexes);

    template <class Entry, class Pass>
    void headedList(const char* name, Header_H& header, bool enabled, std::vector<Entry>& list,
                    Pass pass);

    // Reads a block that may be missing or damaged. If it is, it and the rest count as absent.
    void ifSound(Block block);

    WorkspaceCursor& m_io;
    DrvData& m_board;
    ChipFiles& m_files;
    Format m_format;
    bool m_finished = false;   // The file has no further blocks.
    bool m_lacksPmic = false;  // The chip has a PMIC, but the file has no block for it.
    std::optional<std::string> m_extenderId;  // Met where that block would begin.
};

}  // namespace vorpin
