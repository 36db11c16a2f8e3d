#include "core/output/PmicOutputs.h"

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/output/Output.h"

namespace vorpin {
namespace {

// The external regulators that both the board and the part's file have.
int externalCount(const DrvData& board, const FigData& fig) {
    return std::min(countOf(board.m_pmic_ldo_data), countOf(fig.m_pmic_ldo_var));
}

// Android phone, older form -----------------------------------------------------------------------

// An external or internal regulator; the older form treats them alike. Voltages are in tenths of a
// volt.
struct Regulator {
    std::string name;
    Strings applications;
    std::vector<int> voltages;
    int voltage;
    bool enabled;
    int mode;
};

using Regulators = std::vector<Regulator>;

Regulators regulatorsOf(const DrvData& board, const FigData& fig) {
    Regulators regulators;
    for (int i = 0; i < externalCount(board, fig); ++i) {
        const CLDO_save_data& ldo = board.m_pmic_ldo_data[i];
        regulators.push_back({ldo.m_ldo_name, usedApplications(ldo.m_vecPMICApp),
                              fig.m_pmic_ldo_var[i].m_ldo_vol, ldo.m_ldo_vol, ldo.m_enable,
                              ldo.m_ldo_mode});
    }
    for (const CLDO_save_data_internal& ldo : board.m_pmic_ldo_interData) {
        regulators.push_back({ldo.m_ldo_name, usedApplications(ldo.m_vecPMICApp), ldo.m_ldo_vol,
                              ldo.m_ldo_vol_sel, ldo.m_enable, ldo.m_ldo_mode});
    }
    return regulators;
}

template <class Write>
void forEachApplication(const Regulators& regulators, Write write) {
    for (const Regulator& regulator : regulators) {
        for (const std::string& application : regulator.applications)
            write(regulator, application.c_str());
    }
}

void declareApplications(Output& out, const Regulators& regulators) {
    forEachApplication(regulators, [&](const Regulator& regulator, const char* name) {
        out.print("//[%s]\ntypedef enum\n{\n", name);
        for (const int& tenths : regulator.voltages) {
            out.print("    %s_%d_%d = UPMU_VOLT_%d_%d_0_0_V%s\n", name, tenths / 10, tenths % 10,
                      tenths / 10, tenths % 10, &tenths == &regulator.voltages.back() ? "" : ",");
        }
        out.print("}%s_sel_enum;\n", name);
        out.print("extern void %s_Enable(kal_bool enable);\n", name);
        out.print("extern void %s_Set_Volt(%s_sel_enum volt);\n\n", name, name);
    });
}

void defineDefaults(Output& out, const Regulators& regulators) {
    forEachApplication(regulators, [&](const Regulator& regulator, const char* name) {
        out.print("#define SELECT_%s_EN  %s\n", name, regulator.enabled ? "KAL_TRUE" : "KAL_FALSE");
        out.print("#define SELECT_%s_VOLTAGE  %s_%d_%d\n", name, name, regulator.voltage / 10,
                  regulator.voltage % 10);
    });
    out.print("\n");
}

void defineModes(Output& out, const Regulators& regulators) {
    forEachApplication(regulators, [&](const Regulator& regulator, const char* name) {
        out.print("#define %s_SELECT_PMIC_MODE  %s\n", name,
                  regulator.mode == kByEnable ? "BY_ENABLE" : "BY_SRCLKEN");
    });
    out.print("\n");
}

void declareRegulators(Output& out, const Regulators& regulators) {
    for (const Regulator& regulator : regulators) {
        if (regulator.applications.empty())
            continue;
        out.print("extern void bsk_pmic_%s_enable(kal_bool enable);\n", regulator.name.c_str());
        out.print("extern void bsk_pmic_%s_sel(kal_uint32 volt);\n", regulator.name.c_str());
    }
}

void writeApplicationFunctions(Output& out, const Regulator& regulator) {
    for (const std::string& application : regulator.applications) {
        const char* name = application.c_str();
        out.print("//[%s]\n", name);
        out.print("void %s_Enable(kal_bool enable) {\n\tbsk_pmic_%s_enable(enable);\n}\n", name,
                  regulator.name.c_str());
        out.print(
            "void %s_Set_Volt(%s_sel_enum volt) {\n   bsk_pmic_%s_sel((kal_uint32)volt);\n}\n",
            name, name, regulator.name.c_str());
    }
    out.print("\n");
}

void writeInitFunction(Output& out, const Regulators& regulators) {
    out.print("void pmic_init(void) {\n");
    forEachApplication(regulators, [&](const Regulator& regulator, const char* name) {
        out.print("   //[%s]\n", name);
        out.print("  if( %s_SELECT_PMIC_MODE == BY_ENABLE){\n ", name);
        out.print("     bsk_pmic_%s_enable(SELECT_%s_EN);\n ", regulator.name.c_str(), name);
        out.print("     bsk_pmic_%s_sel(SELECT_%s_VOLTAGE);\n", regulator.name.c_str(), name);
        out.print("  }else{\n  }\n");
    });
    out.print("}\n\n");
}

// Android phone, newer form: the code comes from the part's file ----------------------------------

bool hasNewerForm(const DrvData& board) {
    return board.m_pmic_id != kNotConnected && kHasEnableStatus.matches(board.m_chip_str);
}

void copyPartSection(Output& out, const ChipFile& part, const std::string& section) {
    if (out.isEditor())
        out.copySection(part, section);
    else
        out.OutputSection(part, section);
}

// What an application's macro stands for. On the command line it keeps its line end.
std::string macroValue(const Output& out, const ChipFile& part, const std::string& section) {
    return out.isEditor() ? textAt(part.list(section), 0) : part.body(section);
}

void defineApplication(Output& out, const std::string& name, const std::string& value) {
    out.print("#define PMIC_APP_%s         %s\n", name.c_str(), value.c_str());
}

Strings unusedApplications(const DrvData& board, const FigData& fig) {
    Strings names = fig.m_app_var;
    std::erase(names, kNoApplication);
    for (const CLDO_save_data& ldo : board.m_pmic_ldo_data) {
        for (const PmicApplication& application : ldo.m_vecPMICApp)
            std::erase(names, application.first);
    }
    return names;
}

bool GenPMICHFile_Vexa_NEW(const DrvData& board, Output& out, const FigData& fig) {
    const ChipFile& part = out.files().pmic(board.m_pmic_id);
    copyPartSection(out, part, "pmic_drv.h_HEADER");
    for (int i = 0; i < externalCount(board, fig); ++i) {
        const std::string section = formatText("LDO_APPNAME%d", i + 1);
        const std::string value = macroValue(out, part, section);
        if (value.empty())
            return out.messages().fail(part.path() + ": [" + section + "] is missing or empty");
        for (const std::string& name : usedApplications(board.m_pmic_ldo_data[i].m_vecPMICApp))
            defineApplication(out, name, value);
    }
    out.print("\n\n\n/**********Output default name********************/\n\n");
    if (const std::string value = macroValue(out, part, "LDO_APPNAME_DEFAULT"); !value.empty()) {
        for (const std::string& name : unusedApplications(board, fig))
            defineApplication(out, name, value);
    }
    copyPartSection(out, part, "pmic_drv.h_TAILER");
    return true;
}

void GenPMICCFile_Vexa_NEW(const DrvData& board, Output& out, const FigData& fig) {
    const ChipFile& part = out.files().pmic(board.m_pmic_id);
    copyPartSection(out, part, "pmic_drv.c_HEADER");
    out.print("void pmu_drv_tool_customization_init(void)\n{\n");
    for (int i = 0; i < externalCount(board, fig); ++i) {
        const int status = board.m_pmic_ldo_data[i].m_enable_status;
        if (status != kStatusOn && status != kStatusOff)
            continue;
        out.print("    ");
        copyPartSection(
            out, part,
            formatText(status == kStatusOn ? "LDO_ENABLE_ON%d" : "LDO_ENABLE_OFF%d", i + 1));
    }
    out.print("}\n");
    copyPartSection(out, part, "pmic_drv.c_TAILER");
}

// Device tree -------------------------------------------------------------------------------------

void writeCameraSupplies(Output& out, const CLDO_save_data& ldo) {
    const std::string label = toLower(ldo.m_ldo_name);
    bool feedsCamera = false;
    for (const std::string& application : usedApplications(ldo.m_vecPMICApp)) {
        feedsCamera = feedsCamera || contains(application, "CAMERA");
        const std::string rail = toLower(application.substr(application.rfind('_') + 1));
        const auto supply = [&](const char* camera) {
            out.print("\tvcam%s%s-supply = <&kx_pmic_%s_ldo_reg>;\n", rail.c_str(), camera,
                      label.c_str());
        };
        if (contains(application, "MAIN_CAMERA"))
            supply("");
        if (contains(application, "SUB_CAMERA")) {
            supply("_main2");
            supply("_sub");
        }
    }
    if (feedsCamera)
        out.print("\n");
}

void writeTouchSupplies(Output& out, const CLDO_save_data& ldo) {
    for (const std::string& application : usedApplications(ldo.m_vecPMICApp)) {
        if (contains(application, "TOUCH"))
            out.print("\tvtouch-supply = <&kx_pmic_%s_ldo_reg>;\n",
                      toLower(ldo.m_ldo_name).c_str());
    }
}

// Feature phone -----------------------------------------------------------------------------------

std::string voltageMacro(int microvolts) {
    constexpr int kVolt = 1'000'000;
    return formatText("PMU_VOLT_%02d_%06d_V", microvolts / kVolt, microvolts % kVolt);
}

void defineSettings(Output& out, const CLDO_save_data& ldo, const CLDO_data& description) {
    const char* name = ldo.m_ldo_name.c_str();
    out.print("//%s\n", name);
    if (description.m_enable_config) {
        out.print("#define %s_EN            %s\n", name,
                  ldo.m_enable_status == kStatusOn ? "DCL_TRUE" : "DCL_FALSE");
    }
    out.print("#define %s_VOLTAGE %s\n", name, voltageMacro(ldo.m_ldo_vol).c_str());
    if (description.m_sleepVolt_config)
        out.print("#define %s_SLEEP_VOLTAGE %s\n", name, voltageMacro(ldo.m_sleep_volt).c_str());
    out.print("\n");
}

void applySettings(Output& out, const char* name, const CLDO_data& description) {
    out.print("//[%s]\n", name);
    if (description.m_ldo_vol.size() > 1) {
        out.print(
            " pmuCtrlVoltage.voltage=%s_VOLTAGE;\n"
            " pmuCtrlVoltage.mod=%s; \n"
            " DclPMU_Control(handle, LDO_BUCK_SET_VOLTAGE, (DCL_CTRL_DATA_T "
            "*)&pmuCtrlVoltage);\n\n",
            name, name);
    }
    if (description.m_sleepVolt_config) {
        out.print(
            " pmuCtrlSleepVoltage.sleepVoltage=%s_SLEEP_VOLTAGE;\n"
            " pmuCtrlSleepVoltage.mod=%s;  \n"
            " DclPMU_Control(handle, LDO_BUCK_SET_SLEEP_VOLTAGE,"
            " (DCL_CTRL_DATA_T *)&pmuCtrlSleepVoltage);\n\n",
            name, name);
    }
    if (description.m_enable_config) {
        out.print(
            " pmuCtrlEn.enable=%s_EN;\n"
            " pmuCtrlEn.mod=%s;  \n"
            " DclPMU_Control(handle, LDO_BUCK_SET_EN, (DCL_CTRL_DATA_T *)&pmuCtrlEn);\n\n",
            name, name);
    }
}

}  // namespace

Strings usedApplications(const std::vector<PmicApplication>& applications) {
    Strings names;
    for (const PmicApplication& application : applications) {
        if (application.first != kNoApplication)
            names.push_back(application.first);
    }
    return names;
}

std::string withoutUnderscores(std::string name) {
    std::erase(name, '_');
    return name;
}

void writeRegulatorProperties(Output& out, const char* indent, const std::string& name,
                              const CLDO_save_data& setting) {
    out.print("%sregulator-name = \"%s\";\n", indent, name.c_str());
    // The device tree's codes for on and off are the workspace's the other way round.
    out.print("%sregulator-default-on = <%ld>; /* 0:skip, 1: off, 2:on */\n", indent,
              (3L - setting.m_enable_status) % 3);
}

bool DrvData::GenPMICHFile_Vexa(Output& out, const FigData& fig) const {
    if (hasNewerForm(*this))
        return GenPMICHFile_Vexa_NEW(*this, out, fig);
    const Regulators regulators = regulatorsOf(*this, fig);
    const bool hasDefaults = fig.m_pmic_volt_format == kTenthsOfVolt;
    if (m_pmic_id != kNotConnected)
        out.print("#include <mach/upmu_sw.h>\n\n\n");
    out.print("//****for customer use*******// \n\n");
    declareApplications(out, regulators);
    out.print("\n//PMIC default enable/disable result\n");
    if (hasDefaults)
        defineDefaults(out, regulators);
    out.print("//PMIC mode select \n");
    out.print("typedef enum\n{\n   BY_ENABLE = 0,\n   BY_SRCLKEN = 1\n}MODE_sel_enum;\n");
    if (hasDefaults)
        defineModes(out, regulators);
    out.print("////For Common use \n");
    declareRegulators(out, regulators);
    out.print("\n//For PMIC driver use\n");
    if (m_pmic_ldo_num != 0)
        out.print("void pmic_init(void);\n");
    out.print("\n\n");
    out.messages().note("GenCode pmic_drv.h \n\n");
    return true;
}

bool DrvData::GenPMICCFile_Vexa(Output& out, const FigData& fig) const {
    if (hasNewerForm(*this)) {
        GenPMICCFile_Vexa_NEW(*this, out, fig);
        return true;
    }
    const Regulators regulators = regulatorsOf(*this, fig);
    if (m_pmic_id != kNotConnected)
        out.print(out.isEditor() ? "#include \"pmic_drv.h\"\n\n" : "#include \"pmic_drv.h\"\n\n\n");
    for (const Regulator& regulator : regulators)
        writeApplicationFunctions(out, regulator);
    out.print("\n\n//For PMIC driver use\n");
    if (m_pmic_ldo_num != 0)
        writeInitFunction(out, regulators);
    out.messages().note("GenCode pmic_drv.c \n\n");
    return true;
}

bool DrvData::GenPMIC_DTSIFile_Vexa(Output& out, const FigData&) const {
    const bool keepsUnderscores = kKeepsRegulatorUnderscores.matches(m_chip_str);
    out.print(kPmicDtsiHeading);
    for (const CLDO_save_data& ldo : m_pmic_ldo_data) {
        const std::string label = toLower(ldo.m_ldo_name);
        out.print("&kx_pmic_%s_ldo_reg {\n", label.c_str());
        writeRegulatorProperties(out, "\t", keepsUnderscores ? label : withoutUnderscores(label),
                                 ldo);
        out.print("\tstatus = \"okay\";\n};\n");
    }
    out.print("\n&kd_camera_hw1 {\n");
    for (const CLDO_save_data& ldo : m_pmic_ldo_data)
        writeCameraSupplies(out, ldo);
    out.print("\tstatus = \"okay\";\n};\n\n");
    out.print("&touch {\n");
    for (const CLDO_save_data& ldo : m_pmic_ldo_data)
        writeTouchSupplies(out, ldo);
    out.print("\tstatus = \"okay\";\n};\n");
    return true;
}

bool DrvData::GenPMICHFile(Output& out, const FigData& fig) const {
    out.print("//init setting\n");
    if (m_pmic_id.empty())
        return true;
    for (int i = 0; i < externalCount(*this, fig); ++i)
        defineSettings(out, m_pmic_ldo_data[i], fig.m_pmic_ldo_var[i]);
    out.print("//Application name\n");
    for (int i = 0; i < externalCount(*this, fig); ++i) {
        const CLDO_save_data& ldo = m_pmic_ldo_data[i];
        for (const std::string& application : usedApplications(ldo.m_vecPMICApp))
            out.print("#define %sPower %s\n", application.c_str(), ldo.m_ldo_name.c_str());
    }
    out.print("\n\n");
    return true;
}

bool DrvData::GenPMICCFile(Output& out, const FigData& fig) const {
    out.print("void pmu_drv_tool_customization_init(void)  \n");
    if (m_pmic_id.empty() || contains(m_pmic_id, kNotConnected)) {
        out.print(" {}  \n ");
        return true;
    }
    out.print(
        " {  \n"
        "   DCL_HANDLE handle; \n"
        "  PMU_CTRL_LDO_BUCK_SET_EN pmuCtrlEn;\n"
        "  PMU_CTRL_LDO_BUCK_SET_VOLTAGE pmuCtrlVoltage;\n");
    if (std::any_of(fig.m_pmic_ldo_var.begin(), fig.m_pmic_ldo_var.end(),
                    [](const CLDO_data& ldo) { return ldo.m_sleepVolt_config; }))
        out.print("  PMU_CTRL_LDO_BUCK_SET_SLEEP_VOLTAGE pmuCtrlSleepVoltage;\n\n");
    out.print(" handle=DclPMU_Open(DCL_PMU, FLAGS_NONE);\n\n ");
    for (int i = 0; i < externalCount(*this, fig); ++i)
        applySettings(out, m_pmic_ldo_data[i].m_ldo_name.c_str(), fig.m_pmic_ldo_var[i]);
    out.print("  DclPMU_Close(handle);\n}\n");
    return true;
}

}  // namespace vorpin
