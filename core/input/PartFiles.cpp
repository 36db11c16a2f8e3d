/*
 * Reads the files of a board's PMIC and GPIO extender into the chip description, and builds the
 * board's settings for them. The public functions pass down an Occasion, which decides on
 * fallbacks for counts, on what fails a read and on how voltages are read. A Regulator looks up
 * one regulator's numbered sections, and PmicReader sorts the regulators into internal ones, kept
 * with the board, and external ones, kept in the description. Only then can it work out which
 * applications are left. The version, voltage format and application count must be in the
 * description already.
 */
#include "core/input/PartFiles.h"

#include "core/input/ChipValues.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

// For the PMIC, DefaultPart is the strict one, where a regulator can fail the read and
// m_pmic_volt_format is looked at. The other two pass over such faults; they differ from each
// other in the extender's fallback count and in how the editor treats enable switches.
enum class Occasion { DefaultPart, BoardsPart, PickedPart };

// The fallback serves a file without a count: 0 regulators for a default part, 1 when a part is
// read again or picked.
constexpr CountKey regulatorCount(int fallback) {
    return {"PMIC_TABLE", "NUM_LDO", fallback};
}

// The blank is part of the key.
constexpr CountKey extenderPinCount(int fallback) {
    return {"GPIO_EXT_TABLE", "NUM_GPIO_EXT ", fallback};
}

// The PMIC ----------------------------------------------------------------------------------------

int voltageOf(std::string_view volts, int format) {
    // With 1.8 this gives 1800000 in microvolts and 18 in tenths of a volt. Any format other than
    // kMicrovolts is taken as tenths, so callers have to sort out unknown formats first.
    return scaledDecimal(volts, format == kMicrovolts ? 6 : 1);
}

std::vector<int> voltagesOf(const Strings& texts, int format) {
    std::vector<int> voltages;
    for (const std::string& volts : texts)
        voltages.push_back(voltageOf(volts, format));
    return voltages;
}

// A negative count would turn into a huge size, so it is raised to 0.
std::vector<PmicApplication> noApplications(int count) {
    return std::vector<PmicApplication>(std::max(count, 0), {kNoApplication, 0});
}

// One regulator of a PMIC's file. The names of its sections end in its number.
class Regulator {
public:
    Regulator(const ChipFile& file, int number) : m_file(file), m_number(std::to_string(number)) {}

    // For regulator 3, the kind LDO_MODE_SEL gives LDO_MODE_SEL3.
    std::string section(const char* kind) const { return kind + m_number; }

    bool isInternal() const { return text("INTERNAL_USE", "INTERNAL") == "YES"; }
    Strings voltages() const { return m_file.list(section("LDO_VOLTAGE_SEL")); }
    Strings modes() const { return m_file.list(section("LDO_MODE_SEL")); }

    // The blank is part of the key.
    bool canBeSwitched() const { return text("LDO_ENABLE_CONFIGURABLE", "CONFIGURABLE ") == "YES"; }

    // Its name and its voltages in tenths of a volt, and its modes.
    CLDO_data withModes() const {
        CLDO_data description = withVoltages(kTenthsOfVolt);
        description.m_ldo_mode_str = modes();
        return description;
    }

    // Its name and its voltages in microvolts, and what about it can be configured.
    CLDO_data withSwitches() const {
        CLDO_data description = withVoltages(kMicrovolts);
        description.m_enable_config = canBeSwitched();
        // The files have this section with a small "l".
        description.m_sleepVolt_config =
            text("SlEEP_VOLTAGE_CONFIGURABLE", "CONFIGURABLE ") == "YES";
        return description;
    }

    CLDO_data withVoltages(int format) const {
        CLDO_data description;
        description.m_ldo_name = name();
        description.m_ldo_vol_str = voltages();
        // The numbers are taken before the V is added below, so they come from the plain text.
        // Both lists keep the file's order, and one index fits both.
        description.m_ldo_vol = voltagesOf(description.m_ldo_vol_str, format);
        for (std::string& volts : description.m_ldo_vol_str)
            volts += 'V';
        return description;
    }

    // In a format that is not known, it has no voltages.
    CLDO_save_data_internal asInternal(int format, int applicationCount) const {
        CLDO_save_data_internal setting;
        setting.m_ldo_name = name();
        if (format == kTenthsOfVolt || format == kMicrovolts) {
            setting.m_ldo_vol = voltagesOf(voltages(), format);
            // The chosen voltage is kept as a value in the same unit as the list, not as a
            // position in it.
            setting.m_ldo_vol_sel = voltageOf(text("INTERNAL_VOLT_SEL", "INT_VOLT_SEL"), format);
        }
        setting.m_enable = text("INTERNAL_DEFAULT_EN", "INTER_ENABLE") == "YES";
        setting.m_ldo_mode =
            text("INTERNAL_LDO_MODE", "INTER_MODE") == "by_enable" ? kByEnable : kBySrcLken;
        for (int slot = 1; slot <= applicationCount; ++slot)
            setting.m_vecPMICApp.emplace_back(application(slot), 0);
        return setting;
    }

private:
    std::string name() const { return text("LDO_NAME", "LDO_NAME"); }

    // The first slot uses the names without a slot number. For regulator 4, slot 1 is
    // INT_APPLICATION in INTERNAL_APPLICATION4, and slot 2 is INT_APPLICATION2 in
    // INTERNAL_APPLICATION4_2. From slot 2 on, an empty text becomes kNoApplication.
    std::string application(int slot) const {
        if (slot == 1)
            return text("INTERNAL_APPLICATION", "INT_APPLICATION");
        const std::string number = std::to_string(slot);
        const std::string name =
            m_file.text(section("INTERNAL_APPLICATION") + '_' + number, "INT_APPLICATION" + number);
        return name.empty() ? kNoApplication : name;
    }

    std::string text(const char* kind, const char* key) const {
        return m_file.text(section(kind), key);
    }

    const ChipFile& m_file;
    std::string m_number;
};

class PmicReader {
public:
    PmicReader(const RunContext& run, Occasion occasion, const std::string& part, DrvData& board,
               FigData& fig)
        : m_run(run),
          m_occasion(occasion),
          m_file(run.files.pmic(part)),
          m_board(board),
          m_fig(fig) {}

    bool read() {
        const bool first = m_occasion == Occasion::DefaultPart;
        // Emptied before the count is read, so a failure there leaves no regulators of the
        // previous part.
        m_fig.m_pmic_ldo_var.clear();
        m_board.m_pmic_ldo_interData.clear();
        if (!readCount(m_run, m_file, regulatorCount(first ? 0 : 1), &m_fig.m_pmic_ldo_num))
            return false;
        for (int number = 1; number <= m_fig.m_pmic_ldo_num; ++number) {
            const Regulator regulator(m_file, number);
            if (!first)
                reread(regulator);
            else if (!(regulator.isInternal() ? Parse_InterPmicData(regulator)
                                              : readExternal(regulator)))
                return false;
        }
        // Has to follow the loop, since the applications of the internal regulators are taken out
        // of the list.
        return readApplications();
    }

private:
    // The default part's regulators. The command line passes over an internal one that it cannot
    // use; the editor counts a feature phone's and stops at one without voltages.
    bool Parse_InterPmicData(const Regulator& regulator) {
        if (isFeaturePhone()) {
            if (m_run.isEditor())
                m_board.m_pmic_ldo_interData.emplace_back();
            return true;
        }
        if (regulator.voltages().empty())
            return !m_run.isEditor() || has(regulator, "LDO_VOLTAGE_SEL");
        auto setting = regulator.asInternal(m_fig.m_pmic_volt_format, m_fig.m_nPMICAppCount);
        // In the editor the list is kept for tenths of a volt only; the chosen voltage stays in
        // either case.
        if (m_run.isEditor() && m_fig.m_pmic_volt_format != kTenthsOfVolt)
            setting.m_ldo_vol.clear();
        m_board.m_pmic_ldo_interData.push_back(std::move(setting));
        return true;
    }

    bool readExternal(const Regulator& regulator) {
        if (isFeaturePhone()) {
            if (!has(regulator, "LDO_VOLTAGE_SEL"))
                return false;
            m_fig.m_pmic_ldo_var.push_back(m_run.isEditor() ? regulator.withSwitches()
                                                            : regulator.withVoltages(kMicrovolts));
            return true;
        }
        // The editor accepts such a regulator without voltages or modes; the command line needs
        // both.
        if (!m_run.isEditor() &&
            !(has(regulator, "LDO_VOLTAGE_SEL") && has(regulator, "LDO_MODE_SEL")))
            return false;
        CLDO_data description = withModes(regulator);
        // withModes read the texts as tenths of a volt, so in another format numbers and texts are
        // dropped together. The name and the modes stay.
        if (m_fig.m_pmic_volt_format != kTenthsOfVolt) {
            description.m_ldo_vol.clear();
            description.m_ldo_vol_str.clear();
        }
        m_fig.m_pmic_ldo_var.push_back(std::move(description));
        return true;
    }

    // Any other part's regulators. None of them fails the read, and a feature phone has only
    // external ones.
    void reread(const Regulator& regulator) {
        if (!isFeaturePhone() && regulator.isInternal())
            ParsePmicInterData(regulator);
        else
            ParsePmicExtData(regulator);
    }

    // A picked part's records get as many applications as the next reconciliation gives them, so
    // that it leaves the same applications to the external regulators, and the same records.
    void ParsePmicInterData(const Regulator& regulator) {
        // An internal regulator without voltages gets no record, so its applications stay on the
        // list for the external ones. The voltages are read as tenths of a volt whatever
        // m_pmic_volt_format says.
        if (!regulator.voltages().empty()) {
            m_board.m_pmic_ldo_interData.push_back(
                regulator.asInternal(kTenthsOfVolt, m_board.m_nPMICAppCount));
        }
    }

    void ParsePmicExtData(const Regulator& regulator) {
        const bool editorReconciles = m_run.isEditor() && m_occasion == Occasion::BoardsPart;
        // A feature phone always gets the form with switches. Others get it only in the editor's
        // reconciliation, when the chip has an enable status and isSmartPhone is off.
        const bool hasSwitches =
            isFeaturePhone() || (editorReconciles && !isSmartPhone && hasEnableStatus(m_fig));
        // A regulator without voltages is dropped only in the form with switches, and even there
        // the editor's reconciliation keeps it.
        if (!hasSwitches)
            m_fig.m_pmic_ldo_var.push_back(withModes(regulator));
        else if (editorReconciles || !regulator.voltages().empty())
            m_fig.m_pmic_ldo_var.push_back(regulator.withSwitches());
    }

    CLDO_data withModes(const Regulator& regulator) const {
        CLDO_data description = regulator.withModes();
        if (m_run.isEditor() && m_occasion != Occasion::BoardsPart && hasEnableStatus(m_fig))
            description.m_enable_config = regulator.canBeSwitched();
        return description;
    }

    // The applications that are left for the external regulators. Workspaces store positions in
    // this list, so its order stays as it is, odd as it looks, and a part that the user picks gets
    // the order that the part gets when the board is next reconciled.
    bool readApplications() {
        const int version = m_fig.m_nPMICAppVer;
        Strings& names = m_fig.m_app_var;
        // Version 3 reads APPLICATION_V3; version 1 or lower reads plain APPLICATION.
        if (!readRequiredList(m_run, m_run.files.open("Application.cmp"),
                              version > 1 ? formatText("APPLICATION_V%d", version) : "APPLICATION",
                              &names))
            return false;
        // Puts the entry for no application at position 0. The removal below skips kNoApplication
        // and the sort starts at 1, so it stays there, and with it in place size() - 1 cannot
        // wrap.
        names.insert(names.begin(), kNoApplication);
        removeInternalApplications();
        if (m_run.isEditor())
            SortStringArray(names, 1, names.size() - 1);
        return true;
    }

    void removeInternalApplications() {
        for (const CLDO_save_data_internal& regulator : m_board.m_pmic_ldo_interData) {
            for (const PmicApplication& application : regulator.m_vecPMICApp) {
                // Takes out one entry per use, so an application listed twice and used once is
                // still left once.
                if (application.first != kNoApplication)
                    removeFirst(m_fig.m_app_var, application.first);
            }
        }
    }

    // Called for its failure; the list itself is thrown away.
    bool has(const Regulator& regulator, const char* kind) const {
        Strings list;
        return readRequiredList(m_run, m_file, regulator.section(kind), &list);
    }

    const RunContext& m_run;
    const Occasion m_occasion;
    const ChipFile& m_file;
    DrvData& m_board;
    FigData& m_fig;
};

// The GPIO extender -------------------------------------------------------------------------------

std::string valueSection(int pin) {
    return formatText("GPIO_EXT__SEL%d", pin);
}

// Some files number their pins from 0, some from 1.
bool readExtenderPins(const RunContext& run, const ChipFile& file, Occasion occasion,
                      FigData& fig) {
    fig.m_gpio_ext_var.clear();
    const int fallback = occasion == Occasion::PickedPart ? 1 : 0;
    if (!readCount(run, file, extenderPinCount(fallback), &fig.m_gpio_ext_num))
        return false;
    if (occasion == Occasion::BoardsPart) {
        run.messages.trace(formatText("figdata.m_gpio_ext_num = %d in GpioExt.Cmp File  !\n\n",
                                      fig.m_gpio_ext_num));
    }
    // Entries under GPIO_EXT__SEL0 mean that numbering starts at 0. With 4 pins the loop then runs
    // from 0 to 3, otherwise from 1 to 4, and the first pin lands at position 0 either way.
    const int first = file.list(valueSection(0)).empty() ? 1 : 0;
    for (int number = first; number < first + fig.m_gpio_ext_num; ++number) {
        CGPIO_EXT_DATA pin;
        pin.m_gpioExt_name = file.text(formatText("GPIO_EXT_NAME%d", number), "GPIOEXT_NAME");
        if (!readRequiredList(run, file, valueSection(number), &pin.m_gpioExt_IntAvar))
            return false;
        fig.m_gpio_ext_var.push_back(std::move(pin));
    }
    return true;
}

bool readExtenderNames(const RunContext& run, const ChipFile& file, FigData& fig) {
    if (!readRequiredList(run, file, "GPIO_EXT_VARNAME", &fig.m_gpioExt_varname))
        return false;
    // Position 0 is the blank, so the file's names start at 1.
    fig.m_gpioExt_varname.insert(fig.m_gpioExt_varname.begin(), kBlank);
    return true;
}

}  // namespace

bool hasEnableStatus(const FigData& fig) {
    return kHasEnableStatus.matches(fig.m_chip_str);
}

bool Parse_PMICCmp_File(const RunContext& run, const std::string& part, DrvData& board,
                        FigData& fig) {
    if (!PmicReader(run, Occasion::DefaultPart, part, board, fig).read())
        return false;
    run.messages.note("parse PMIC.cmp file success \n\n");
    return true;
}

bool Parse_GPIO_EXTCmp_File(const RunContext& run, const std::string& part, FigData& fig) {
    const ChipFile& file = run.files.extender(part);
    if (!readExtenderPins(run, file, Occasion::DefaultPart, fig))
        return false;
    // The pins are stored by now. Without variable names the editor fails, and the command line
    // fails only for a part with KX in its name.
    if (readExtenderNames(run, file, fig)) {
        run.messages.note("parse GPIO_EXT.cmp file success \n\n");
        return true;
    }
    if (run.isEditor())
        return false;
    // On the command line only the parts of the KX series need variable names.
    if (!contains(part, "KX"))
        return true;
    run.messages.error("GPIO_EXT_VARNAME has no name in gpio_ext_kxXXX.cmp");
    return false;
}

bool ReParsePmicCmpFile(const RunContext& run, const std::string& part, DrvData& board,
                        FigData& fig) {
    return PmicReader(run, Occasion::BoardsPart, part, board, fig).read();
}

bool ReParseGpioExtCmpFile(const RunContext& run, const std::string& part, FigData& fig) {
    const ChipFile& file = run.files.extender(part);
    if (!readExtenderPins(run, file, Occasion::BoardsPart, fig) ||
        !readExtenderNames(run, file, fig))
        return false;
    run.messages.note("Reparse ReParseGpioExtCmpFile success \n\n");
    return true;
}

bool changePmicPart(const RunContext& run, const std::string& part, DrvData& board, FigData& fig) {
    // The result is held back because the part is adopted even after a failed read, with whatever
    // descriptions came in. The default id is set first, since adoptDefaultPmic copies it to the
    // board.
    const bool complete = PmicReader(run, Occasion::PickedPart, part, board, fig).read();
    fig.m_pmic_default_id = part;
    adoptDefaultPmic(board, fig, fig.m_nPMICAppCount);
    return complete;
}

bool changeExtenderPart(const RunContext& run, const std::string& part, DrvData& board,
                        FigData& fig) {
    const ChipFile& file = run.files.extender(part);
    // As with the PMIC, the board takes over the part even when complete is false. A failure in
    // the pins leaves the variable names unread.
    const bool complete =
        readExtenderPins(run, file, Occasion::PickedPart, fig) && readExtenderNames(run, file, fig);
    fig.m_gpio_ext_default_id = part;
    adoptDefaultExtender(board, fig);
    return complete;
}

// m_pmic_ldo_num is the count from the file, but settings are made for described regulators only:
// 10 regulators with 3 internal ones leave a count of 10 and 7 settings. These follow the order of
// m_pmic_ldo_var, so one index fits both.
void adoptDefaultPmic(DrvData& board, const FigData& fig, int applicationCount) {
    board.m_pmic_id = fig.m_pmic_default_id;
    board.m_pmic_ldo_num = fig.m_pmic_ldo_num;
    board.m_pmic_ldo_data.clear();
    for (const CLDO_data& description : fig.m_pmic_ldo_var) {
        CLDO_save_data& setting = board.m_pmic_ldo_data.emplace_back();
        setting.m_ldo_name = description.m_ldo_name;
        setting.m_vecPMICApp = noApplications(applicationCount);
    }
}

void adoptDefaultExtender(DrvData& board, const FigData& fig) {
    board.m_gpioExt_id = fig.m_gpio_ext_default_id;
    board.m_gpio_ext_data.clear();
    for (const CGPIO_EXT_DATA& pin : fig.m_gpio_ext_var)
        board.m_gpio_ext_data.emplace_back().m_gpioExt_name = pin.m_gpioExt_name;
}

bool checkPartCounts(const RunContext& run, const std::string& pmic, const std::string& extender) {
    // Takes the counts and drops them; only the checks in readCount matter. A failing PMIC ends it
    // before the extender's file is looked at.
    int count = 0;
    return (pmic.empty() || readCount(run, run.files.pmic(pmic), regulatorCount(0), &count)) &&
           (extender.empty() ||
            readCount(run, run.files.extender(extender), extenderPinCount(0), &count));
}

}  // namespace vorpin
