#pragma once

// Random edits of every page, made as a user makes them, and what a failure shows of two boards
// that should have been saved as the same bytes.

#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "editor/pages/PinPage.h"
#include "editor/platform/Controls.h"
#include "editor/platform/XListCtrl.h"
#include "editor/wizard/ModuleChoices.h"
#include "tests/editor/app/EditorFixture.h"

namespace vorpin::test {

class RandomEdits {
public:
    explicit RandomEdits(size_t seed) : m_random(seed) {}

    int below(size_t count) { return static_cast<int>(m_random() % count); }

    // In the open sheet, on every page: `edits` edits of each table that can be edited, and as
    // many of the page's other controls. A box that offers a choice gets either answer.
    void editPages(Driver& ui, int edits) {
        for (const std::string& tab : ui.tabs()) {
            ui.openTab(tab);
            for (int i = 0; i < edits; ++i) {
                for (const CWnd* control : activePage().controls()) {
                    if (const auto* table = dynamic_cast<const CXListCtrl*>(control);
                        table && isOpen(*table) && table->GetItemCount() > 0)
                        answeringAnyway(ui, [&] { editAnyCell(ui, *table); });
                }
                const std::vector<const CWnd*> others = otherControls();
                if (!others.empty())
                    answeringAnyway(ui, [&] { editControl(ui, *others[below(others.size())]); });
            }
        }
    }

    // A wizard session: modules ticked at random; on the pages of some, choices ticked at random
    // and Next; on the assignment page, `edits` numbers of pins in use or free and of interrupt
    // lines typed, or other cells edited; each box answered either way; every sheet closed with
    // its OK, Finish or Cancel.
    void runWizard(Driver& ui, int edits) {
        ui.press("Wizard", [&] {
            const int modules = ui.rowCount();
            for (int row = 0; row < modules; ++row) {
                if (below(2))
                    ui.tick({row, 0});
            }
            if (modules == 0)
                return;
            if (!anyTicked(ui))
                ui.tick({below(modules), 0});
            ui.press(ID_WIZNEXT, [&] { chooseAndAssign(ui, edits); });
        });
    }

    // What the checks before saving ask of a board, put right on the pages as a user would.
    static void keepSaveable(Driver& ui) {
        ui.openTab(ui.tabs().front());
        std::vector<int> pins = pinsBrokenOnE1(g_DrvData.m_chip_str, g_DrvData.m_gpio_vec);
        for (int pin = 0; pin < countOf(g_DrvData.m_gpio_vec); ++pin) {
            if (g_DrvData.m_gpio_vec[pin].def_mode == kExtraMode)
                pins.push_back(pin);
        }
        for (const int pin : pins)
            ui.pick({pin, "Def.Mode"}, kNotConnected);
        if (!isFeaturePhone())
            return;
        if (!typeInFirstRowOffered(ui, kUemGpioHeader, "NET") && hasEntry(ui.tabs(), "GPO")) {
            ui.openTab("GPO");
            // A pin offers its UEM name in one of its modes.
            if (!typeInFirstRowOffered(ui, "UEM GPO String", "NET") && ui.rowCount() > 0) {
                ui.pick({0, "Def.Mode"}, ui.cell({0, "Def.Mode"}).choices.at(0));
                typeInFirstRowOffered(ui, "UEM GPO String", "NET");
            }
        }
        // Where other rows have taken every name, one of them takes the UEM name.
        ui.openTab("EINT");
        connect(ui, {0, "EINT Var"}, g_DrvData.m_eint_vec.at(0).first);
        typeInFirstRowOffered(ui, "UEM EINT Str", "NET");
        ui.openTab("ADC");
        connect(ui, {0, "ADC Var"}, g_DrvData.m_adc_vec.at(0));
        typeInFirstRowOffered(ui, "UEM ADC String", "NET");
        ui.boxes();
    }

private:
    static const CPropertyPage& activePage() {
        return *dynamic_cast<CPropertySheet&>(*CDialog::active()).GetActivePage();
    }

    static bool isOpen(const CWnd& control) {
        return control.IsWindowVisible() && control.IsWindowEnabled();
    }

    static bool typeIfOffered(Driver& ui, const At& at, const std::string& text) {
        const auto* header = std::get_if<std::string>(&at.column);
        if (ui.rowCount(at.list) <= at.row || (header && !hasEntry(ui.headers(at.list), *header)))
            return false;
        const ShownCell cell = ui.cell(at);
        if (cell.locked || !cell.choices.empty() || cell.check >= 0)
            return false;
        ui.type(at, text);
        return true;
    }

    static bool typeInFirstRowOffered(Driver& ui, const std::string& header,
                                      const std::string& text) {
        for (int row = 0; row < ui.rowCount(); ++row) {
            if (typeIfOffered(ui, {row, header}, text))
                return true;
        }
        return false;
    }

    // Picks names for a row at "NC" until one is taken; `name` is the row's, in the board.
    static void connect(Driver& ui, const At& at, const std::string& name) {
        if (ui.rowCount(at.list) <= at.row)
            return;
        const Texts names = ui.cell(at).choices;
        for (size_t i = 0; i < names.size() && name == kNotConnected; ++i) {
            if (names[i] != kNotConnected && !ui.cell(at).locked)
                ui.pick(at, names[i]);
        }
    }

    static bool anyTicked(Driver& ui) {
        for (int row = 0; row < ui.rowCount(); ++row) {
            if (ui.cell({row, 0}).check > 0)
                return true;
        }
        return false;
    }

    // Whether Next on the information page of this module opens the assignment page.
    static bool assignmentOpens(const std::string& module) {
        const auto& modules = g_WizardData.m_module_data;
        const auto found = std::find_if(modules.begin(), modules.end(),
                                        [&](auto& data) { return data.m_module_name == module; });
        WizardData wizard = g_WizardData;
        return found != modules.end() &&
               collectNames(wizard, static_cast<int>(found - modules.begin()),
                            *findChoices(g_DrvData, module))
                   .empty();
    }

    void chooseAndAssign(Driver& ui, int edits) {
        constexpr int kInfoNext = 102;
        for (int round = below(3); round >= 0; --round) {
            const Texts tabs = ui.tabs();
            const std::string& tab = tabs.at(below(tabs.size()));
            ui.openTab(tab);
            for (int i = below(4); i > 0 && ui.rowCount() > 0; --i) {
                const At at{below(ui.rowCount()), below(ui.headers().size())};
                if (ui.cell(at).check >= 0)
                    ui.tick(at);
            }
            if (assignmentOpens(tab))
                ui.press(kInfoNext, [&] { assign(ui, edits); });
            else
                ui.press(kInfoNext);
        }
        ui.press(below(2) ? Name(IDOK) : Name(IDCANCEL));
    }

    void assign(Driver& ui, int edits) {
        constexpr int kGpios = 1048;
        constexpr int kEints = 1047;
        for (int i = 0; i < edits; ++i) {
            const int list = below(2) ? kGpios : kEints;
            const int rows = ui.rowCount(list);
            if (rows == 0)
                continue;
            const size_t count =
                list == kGpios ? g_DrvData.m_gpio_vec.size() : g_DrvData.m_eint_vec.size();
            answeringAnyway(ui, [&] {
                if (below(2)) {
                    const int number = below(count + 2);
                    ui.type({below(rows), 0, list}, number == 0 ? "" : std::to_string(number - 1));
                } else {
                    editAnyCell(ui, tableOnPage(list));
                }
            });
        }
        ui.press(below(2) ? Name("Finish") : Name(IDCANCEL));
    }

    static const CXListCtrl& tableOnPage(int id) {
        for (const CWnd* control : activePage().controls()) {
            if (control->GetDlgCtrlID() == id)
                return dynamic_cast<const CXListCtrl&>(*control);
        }
        throw std::runtime_error("no table " + std::to_string(id));
    }

    template <class Action>
    void answeringAnyway(Driver& ui, const Action& action) {
        ui.answer(below(2) ? IDOK : IDCANCEL);
        action();
        ui.forgetAnswers();
    }

    // The page's drop-downs, part boxes, check boxes and number fields.
    std::vector<const CWnd*> otherControls() const {
        std::vector<const CWnd*> controls;
        for (const CWnd* control : activePage().controls()) {
            const auto* box = dynamic_cast<const CComboBox*>(control);
            if (isOpen(*control) &&
                ((box && !box->GetItems().empty()) || dynamic_cast<const CCheckBox*>(control) ||
                 dynamic_cast<const CNumberEdit*>(control)))
                controls.push_back(control);
        }
        return controls;
    }

    void editControl(Driver& ui, const CWnd& control) {
        const int id = control.GetDlgCtrlID();
        if (const auto* box = dynamic_cast<const CComboBox*>(&control)) {
            ui.choose(id, box->GetItems().at(below(box->GetItems().size())));
        } else if (dynamic_cast<const CCheckBox*>(&control)) {
            ui.press(id);
        } else {
            const Strings numbers{"0", "3", "16", "65535", "70000", "x"};
            ui.fill(id, numbers[below(numbers.size())]);
        }
    }

    void editAnyCell(Driver& ui, const CXListCtrl& table) {
        const At at{below(table.GetItemCount()), below(table.GetColumns().size()),
                    table.GetDlgCtrlID()};
        const Cell cell = table.GetCell(at.row, std::get<int>(at.column));
        const ListColumn& column = table.GetColumns()[std::get<int>(at.column)];
        if (column.width.parts == 0)
            return;
        if (cell.kind == Cell::Kind::Check) {
            ui.tick(at);
            // A box that takes a click keeps it, unless a box said why not.
            if (!cell.locked && ui.boxes().empty() && at.row < table.GetItemCount()) {
                const Cell after = table.GetCell(at.row, std::get<int>(at.column));
                EXPECT_TRUE(after.kind != Cell::Kind::Check || after.checked != cell.checked)
                    << "a click undone in table " << table.GetDlgCtrlID() << ", row " << at.row
                    << ", column " << column.header;
            }
        } else if (cell.kind == Cell::Kind::Choice && !cell.options->empty()) {
            ui.pick(at, cell.options->at(below(cell.options->size())));
        } else if (cell.kind == Cell::Kind::Edit) {
            const Strings texts{"", "0", "3", "7", "8000", "0x1a", "NET_%s", "99999999999"};
            ui.type(at, texts[below(texts.size())]);
        }
    }

    std::mt19937 m_random;
};

// The modules of the sample chips, whose GPIO names the chip then lists: a board is saved only with
// names that its chip lists.
inline void addSampleModules(TestChip& chip) {
    const std::string folder = sourcePath("samples/chips/Wizard/");
    Strings& names = chip.block("GPIO")["GPIO_variables"];
    for (const std::string& name : listFolder(folder)) {
        IniText& file = chip.file("Wizard/" + name) = {};
        std::istringstream lines(readFile(folder + name));
        std::string section;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('['))
                section = cut(line, 1, 1);
            else if (!line.empty() && !line.starts_with(';'))
                file[section].push_back(line);
            if (section.starts_with("GPIO_NAME") && !line.starts_with('[') && !line.empty() &&
                !hasEntry(names, line))
                names.push_back(line);
        }
    }
}

// Saves, and returns the workspace's bytes. The board keeps its own chip.
inline std::string saveWorkspace(EditorFixture& editor) {
    if (!sisterOf(g_DrvData.m_chip_str).empty())
        editor.ui.answer(IDNO);
    if (g_DrvData.m_Power_Config && hasEntry(g_DrvData.m_power_vec, "VIO18"))
        editor.ui.answer(IDOK);
    std::filesystem::remove(editor.workspace);
    editor.ui.messages();
    editor.ui.press("Save");
    const Texts shown = editor.ui.messages();
    EXPECT_THAT(shown, testing::Not(testing::Contains(testing::HasSubstr("Fail"))));
    if (!std::filesystem::exists(editor.workspace))
        throw std::runtime_error("not saved: " + testing::PrintToString(shown));
    return readFile(editor.workspace);
}

// The files in the folder but for workspaces and logs, without the times in their banners.
inline std::map<std::string, std::string> outputsIn(const std::filesystem::path& folder) {
    static const std::regex time(R"(\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4})");
    std::map<std::string, std::string> outputs;
    for (const std::string& name : listFolder(folder)) {
        if (std::filesystem::is_regular_file(folder / name) && !name.ends_with(".vws") &&
            !name.ends_with(".log"))
            outputs[name] = std::regex_replace(readFile(folder / name), time, "<time>");
    }
    return outputs;
}

// What Gen Code writes beside the workspace and says, and what Vorpin writes from the saved one and
// says. A generator may refuse a board, if it refuses it each time.
struct BothOutputs {
    std::map<std::string, std::string> editor;
    Texts editorMessages;
    std::map<std::string, std::string> vorpin;
    ProcessResult vorpinRun;
    bool operator==(const BothOutputs& other) const {
        return editor == other.editor && editorMessages == other.editorMessages &&
               vorpin == other.vorpin && vorpinRun.status == other.vorpinRun.status &&
               vorpinRun.out == other.vorpinRun.out;
    }
};

inline BothOutputs generateBoth(EditorFixture& editor) {
    const std::filesystem::path folder = std::filesystem::path(editor.workspace).parent_path();
    for (const auto& [name, text] : outputsIn(folder))
        std::filesystem::remove(folder / name);
    std::filesystem::remove_all(editor.home.out());
    std::filesystem::create_directory(editor.home.out());
    if (g_DrvData.m_Power_Config && hasEntry(g_DrvData.m_power_vec, "VIO18"))
        editor.ui.answer(IDOK);
    editor.ui.messages();
    editor.ui.press("Gen Code");
    BothOutputs outputs{.editor = outputsIn(folder), .editorMessages = editor.ui.messages()};
    outputs.vorpinRun =
        editor.home.run("Vorpin", {editor.workspace, editor.home.out(), editor.home / "log"});
    outputs.vorpin = outputsIn(editor.home.out());
    return outputs;
}

// The names of the outputs in which two runs differ, for a failure to show.
inline std::string differingOutputs(const BothOutputs& before, const BothOutputs& after) {
    std::string found;
    const auto compare = [&](const char* program, const auto& one, const auto& other) {
        for (const auto& [name, text] : one) {
            const auto match = other.find(name);
            if (match == other.end() || match->second != text)
                found += formatText(" %s:%s", program, name.c_str());
        }
        for (const auto& [name, text] : other) {
            if (!one.contains(name))
                found += formatText(" %s:%s", program, name.c_str());
        }
    };
    compare("Gen Code", before.editor, after.editor);
    compare("Vorpin", before.vorpin, after.vorpin);
    if (before.editorMessages != after.editorMessages)
        found += " Gen Code's messages";
    if (before.vorpinRun.status != after.vorpinRun.status ||
        before.vorpinRun.out != after.vorpinRun.out)
        found += " Vorpin's status or messages";
    return found;
}

// Edit, a look at every page, and OK.
inline void look(EditorFixture& editor) {
    editor.edit([&] {
        for (const std::string& tab : editor.ui.tabs())
            editor.ui.openTab(tab);
    });
}

// The records in which two boards differ, for a failure to show.
inline std::string describe(const GPIO_Data& p) {
    std::string modes;
    for (int mode = 0; mode < gModeNum; ++mode)
        modes += std::to_string(p.UseMode_Arr[mode]) + ',';
    return formatText(
        "mode %d [%s] dir %d pull %d/%d in %d out %d inv %d high %d eint %d "
        "smt %d R %d/%d names '%s' '%s' '%s' uem '%s' sleep %d",
        p.def_mode, modes.c_str(), p.def_dir, p.pull, p.pull_sel_high, p.use_din, p.use_dout, p.inv,
        p.out_high, p.eint_mode, p.nSMTGroup, p.R0, p.R1, p.name1.c_str(), p.name2.c_str(),
        p.name3.c_str(), p.uem.c_str(), p.suspend_state);
}

inline std::string describe(const STR_INT_PAIR& line) {
    return formatText(
        "'%s' '%s' time %d polarity %d level %d enable %d dedicated %d pin '%s' "
        "socket %d",
        line.first.c_str(), line.second_str.c_str(), line.second, line.polarity, line.level,
        line.enable, line.dedicated_enable, line.srcpin.c_str(), line.sockettype);
}

inline std::string describe(const CLDO_save_data& ldo) {
    std::string applications;
    for (const auto& [name, index] : ldo.m_vecPMICApp)
        applications += formatText(" %s@%d", name.c_str(), index);
    return formatText("'%s' enable %d/%d volts %d@%d sleep %d@%d mode %d apps%s",
                      ldo.m_ldo_name.c_str(), ldo.m_enable, ldo.m_enable_status, ldo.m_ldo_vol,
                      ldo.m_ldo_vol_index, ldo.m_sleep_volt, ldo.m_sleep_vol_index, ldo.m_ldo_mode,
                      applications.c_str());
}

inline std::string describe(const std::string& text) {
    return '\'' + text + '\'';
}

inline std::string describe(const Strings& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += describe(text) + ' ';
    return all;
}

template <class Record>
std::string differingRecords(const char* list, const std::vector<Record>& before,
                             const std::vector<Record>& after) {
    std::string found;
    if (before.size() != after.size())
        found += formatText("\n %s: %zu -> %zu records", list, before.size(), after.size());
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (!(before[i] == after[i]))
            found += formatText("\n %s %zu: %s\n     -> %s", list, i, describe(before[i]).c_str(),
                                describe(after[i]).c_str());
    }
    return found;
}

inline std::string differingRecords(const DrvData& before, const DrvData& after) {
    const auto scalar = [](const char* name, auto a, auto b) {
        return a == b ? std::string()
                      : formatText("\n %s: %s -> %s", name, std::to_string(a).c_str(),
                                   std::to_string(b).c_str());
    };
    std::string found =
        differingRecords("GPIO", before.m_gpio_vec, after.m_gpio_vec) +
        differingRecords("GPO", before.m_gpo_vec, after.m_gpo_vec) +
        differingRecords("PMIC GPIO", before.m_gpiopmic_vec, after.m_gpiopmic_vec) +
        differingRecords("EINT", before.m_eint_vec, after.m_eint_vec) +
        differingRecords("EINT UEM", before.m_eintuem_vec, after.m_eintuem_vec) +
        differingRecords("EINT_EXT", before.m_eint_ext_vec, after.m_eint_ext_vec) +
        differingRecords("EINT_EXT UEM", before.m_eint_ext_uem_vec, after.m_eint_ext_uem_vec) +
        differingRecords("MD1_EINT", before.m_eint_md1_vec, after.m_eint_md1_vec) +
        differingRecords("MD2_EINT", before.m_eint_md2_vec, after.m_eint_md2_vec) +
        differingRecords("ADC", before.m_adc_vec, after.m_adc_vec) +
        differingRecords("ADC UEM", before.m_adcuem_vec, after.m_adcuem_vec) +
        differingRecords("keys", before.m_keypad_vec, after.m_keypad_vec) +
        differingRecords("extended keys", before.m_extendKeypad_vec, after.m_extendKeypad_vec) +
        differingRecords("download keys", before.m_dl_vec, after.m_dl_vec) +
        differingRecords("mode keys", before.m_mode_vec, after.m_mode_vec) +
        differingRecords("factory keys", before.m_factory_vec, after.m_factory_vec) +
        differingRecords("recovery keys", before.m_recovery_vec, after.m_recovery_vec) +
        differingRecords("LDO", before.m_pmic_ldo_data, after.m_pmic_ldo_data) +
        differingRecords("power", before.m_power_vec, after.m_power_vec) +
        differingRecords("clock buffers", before.m_clk_buf_status_vec, after.m_clk_buf_status_vec) +
        scalar("key type", before.m_KeyType, after.m_KeyType);
    if (before.m_pmic_id != after.m_pmic_id || before.m_power_key != after.m_power_key ||
        before.m_reset_key != after.m_reset_key || before.m_gpioExt_id != after.m_gpioExt_id)
        found += "\n PMIC part, extender part, power or home key";
    return found.empty() && !(before == after) ? "\n other records" : found;
}

// Slips of the hand on the interrupt pages -------------------------------------------------------

struct InterruptTable {
    const char* tab;
    std::vector<STR_INT_PAIR>& lines;
    Strings* uemNames = nullptr;
};

inline std::vector<InterruptTable> interruptTables() {
    return {{"EINT", g_DrvData.m_eint_vec, &g_DrvData.m_eintuem_vec},
            {"EINT_EXT", g_DrvData.m_eint_ext_vec, &g_DrvData.m_eint_ext_uem_vec},
            {"MD1_EINT", g_DrvData.m_eint_md1_vec},
            {"MD2_EINT", g_DrvData.m_eint_md2_vec}};
}

// A line that a slip has set to "NC", and what it had before.
struct Slip {
    InterruptTable table;
    int row = 0;
    STR_INT_PAIR had;
    std::string hadUem;

    std::string uemName() const { return table.uemNames ? textAt(*table.uemNames, row) : ""; }
};

// Sets the line of the row to "NC".
inline Slip setToNc(Driver& ui, const InterruptTable& table, int row) {
    Slip slip{table, row, table.lines.at(row)};
    slip.hadUem = slip.uemName();
    ui.pick({row, "EINT Var"}, kNotConnected);
    return slip;
}

// Gives the line its name again, on its page: it must have back what it had.
inline void nameAgain(Driver& ui, const Slip& slip) {
    ui.openTab(slip.table.tab);
    ui.pick({slip.row, "EINT Var"}, slip.had.first);
    ui.boxes();
    EXPECT_EQ(describe(slip.table.lines.at(slip.row)), describe(slip.had))
        << slip.table.tab << ' ' << slip.row;
    EXPECT_EQ(slip.uemName(), slip.hadUem) << slip.table.tab << ' ' << slip.row;
}

// Sets the line of the row to "NC" and gives it its name again.
inline void slipOnLine(Driver& ui, const InterruptTable& table, int row) {
    nameAgain(ui, setToNc(ui, table, row));
}

// On each interrupt page of the open sheet, `slips` times, a line that has a name and can be given
// another is set to "NC"; `named` gives it its name again at once, or later.
inline std::vector<Slip> setInterruptLinesToNc(Driver& ui, RandomEdits& random, int slips,
                                               bool named) {
    std::vector<Slip> done;
    for (const InterruptTable& table : interruptTables()) {
        if (!hasEntry(ui.tabs(), table.tab))
            continue;
        ui.openTab(table.tab);
        std::vector<int> rows;
        for (int row = 0; row < std::min(ui.rowCount(), countOf(table.lines)); ++row) {
            const std::string& first = table.lines[row].first;
            if (!first.empty() && first != kNotConnected && !ui.cell({row, "EINT Var"}).locked)
                rows.push_back(row);
        }
        for (int i = 0; i < slips && !rows.empty(); ++i) {
            const int row = rows[random.below(rows.size())];
            if (named) {
                slipOnLine(ui, table, row);
            } else if (table.lines[row].first != kNotConnected) {
                done.push_back(setToNc(ui, table, row));
            }
        }
    }
    return done;
}

// On each interrupt page of the open sheet, `slips` times, a line that has a name and can be given
// another is set to "NC" and given its name again.
inline void slipOnInterruptLines(Driver& ui, RandomEdits& random, int slips) {
    setInterruptLinesToNc(ui, random, slips, true);
}

// Where two saves differ: the first byte and the records.
inline std::string whereDiffer(const std::string& saved, const std::string& again,
                               const DrvData& before, const DrvData& after) {
    const auto at =
        std::mismatch(saved.begin(), saved.end(), again.begin(), again.end()).first - saved.begin();
    return formatText("from byte %d of %zu:", static_cast<int>(at), saved.size()) +
           differingRecords(before, after);
}

// The board just saved as `saved` from `first` is saved as the same bytes after Edit, OK and Save,
// and after it is opened again, Edit, OK and Save. `beforeReopening` runs between the two.
inline void expectNextLooksKeep(
    EditorFixture& editor, const std::string& saved, const DrvData& first,
    const std::function<void()>& beforeReopening = [] {}) {
    look(editor);
    const std::string again = saveWorkspace(editor);
    EXPECT_TRUE(again == saved) << "Edit, OK and Save "
                                << whereDiffer(saved, again, first, g_DrvData);
    beforeReopening();
    editor.open(editor.workspace);
    ASSERT_EQ(editor.ui.messages(), Texts{});
    look(editor);
    const std::string reopened = saveWorkspace(editor);
    EXPECT_TRUE(reopened == saved)
        << "reopened, Edit, OK and Save " << whereDiffer(saved, reopened, first, g_DrvData);
}

}  // namespace vorpin::test
