#include "core/run/Outputs.h"

#include "core/input/ChipFiles.h"
#include "core/model/Chips.h"

namespace vorpin {
namespace {

std::string pmicFile(const DrvData& board) {
    return ChipFiles::pmicName(board.m_pmic_id);
}

OutputTable smartPhoneOutputs() {
    return {
        {.name = "boot_gpio_tool.h",
         .generate = &DrvData::GenGPIOHFile_SP,
         .frame = framedBy("GPIO_SP.cmp", "boot_gpio_tool.h"),
         .banner = Banner::OneBlank},
        {.name = "gpio_usage_tool.h",
         .generate = &DrvData::GenGPIOCFile_SP,
         .frame = framedBy("GPIO_SP.cmp", "gpio_usage_tool.h")},
        {.name = "eint_custom_tool.h",
         .generate = &DrvData::GenEINTHFile_SP,
         .frame = framedBy("EINT_SP.cmp", "eint_custom_tool.h")},
        {.name = "auxadc_custom_def_tool.h",
         .generate = &DrvData::GenADCHFile_SP,
         .frame = framedBy("ADC_SP.cmp", "auxadc_custom_def_tool.h"),
         .banner = Banner::OneBlank,
         .editorBanner = Banner::EditorWide},
    };
}

OutputTable featurePhoneOutputs(const DrvData& board) {
    return {
        {.name = "gpio_drv.h",
         .generate = &DrvData::GenGPIOHFile,
         .frame = framedBy("GPIO.cmp", "gpio_drv.h"),
         .loggedSuccess = "Gencode gpio_drv.h OK!\n",
         .loggedFailure = "Fail to Gencode gpio_drv.h  !\n"},
        {.name = "gpio_var.c",
         .generate = &DrvData::GenGPIOCFile,
         .frame = framedBy("GPIO.cmp", "gpio_var.c"),
         .outcome = "Gencode gpio_var.c OK!\n",
         .loggedFailure = "Fail to Gencode gpio_var.c!\n"},
        {.name = "eint_drv.h",
         .generate = &DrvData::GenEINTHFile,
         .frame = framedBy("EINT.cmp", "eint_drv.h"),
         .outcome = "Gencode eint_drv.h OK!\n",
         .loggedFailure = "Fail to Gencode eint_drv.h !\n"},
        {.name = "eint_var.c",
         .generate = &DrvData::GenEINTCFile,
         .frame = framedBy("EINT.cmp", "eint_var.c"),
         .outcome = "Gencode eint_var.c OK!\n",
         .loggedFailure = "Fail to Gencode eint_var.c !\n"},
        {.name = "adc_var.c",
         .generate = &DrvData::GenADCCFile,
         .frame = framedBy("ADC.cmp", "adc_var.c"),
         .outcome = "Gencode adc_var.c OK!\n",
         .loggedFailure = "Fail to Gencode adc_var.c !\n"},
        {.name = "uem_drv.c",
         .generate = &DrvData::GenUEMCFile,
         .frame = framedBy("UEM.cmp", "uem_drv.c"),
         .outcome = "Gencode uem_drv.c OK!\n",
         .loggedFailure = "Fail to gen uem_drv.c!!\n"},
        {.name = "keypad_drv.h",
         .generate = &DrvData::GenKeypadHFile,
         .frame = framedBy("Keypad.cmp", "keypad_drv.h"),
         .outcome = "Gencode keypad_drv.h OK!\n",
         .loggedFailure = "Fail to Gencode keypad_drv.h !\n"},
        {.name = "pmic_drv.h",
         .generate = &DrvData::GenPMICHFile,
         .frame = framedBy(pmicFile(board), "pmic_drv.h"),
         .obsoletes = {"pmic_drv.c", "pmic_drv.h"},
         .outcome = "Gencode pmic_drv.h OK!\n",
         .loggedFailure = "Fail to Gencode pmic_drv.h !\n"},
        {.name = "pmic_drv.c",
         .generate = &DrvData::GenPMICCFile,
         .frame = framedBy(pmicFile(board), "pmic_drv.c"),
         .loggedSuccess = "Gencode pmic_drv.c OK!\n",
         .loggedFailure = "Fail to Gencode pmic_drv.c!\n"},
    };
}

Generator usageGenerator(bool withPmicPins) {
    return [=](DrvData& board, Output& out, const FigData& fig) {
        return board.GenGPIOCFile_Vexa(out, fig) &&
               (!withPmicPins || board.GenGPIOEXTCFile_Vexa(out, fig));
    };
}

Generator modemGenerator(int modem) {
    return [=](const DrvData& board, Output& out, const FigData& fig) {
        return board.GenEINT_MDHFile_Vexa(out, fig, modem);
    };
}

OutputTable androidPhoneOutputs(Face face, const DrvData& board, const FigData& fig) {
    const bool editor = face == Face::Editor;
    const std::string& chip = board.m_chip_str;
    return {
        {.name = "cust_gpio_boot.h",
         .generate = &DrvData::GenGPIOHFile_Vexa,
         .frame = framedBy("GPIO_Vexa.cmp", "cust_gpio_boot.h"),
         .specs = {"gpio_boot_h"},
         .takesTmp = true,
         .startLine = "start to gen gpio boot.h...",
         .successLine = "Gen cust_gpio_boot.h successfully!"},
        {.name = "cust_gpio_usage.h",
         .generate = usageGenerator(editor ? board.m_PmicGpio_Config : fig.m_PmicGpio_Config),
         .frame = framedBy("GPIO_Vexa.cmp", "cust_gpio_usage.h"),
         .specs = {"gpio_usage_h"},
         .takesTmp = true,
         .startLine = "start to gen gpio usage.h...",
         .successLine = "Gen cust_gpio_usage.h successfully!"},
        {.name = "cust_eint.h",
         .generate = &DrvData::GenEINTHFile_Vexa,
         .frame = {"EINT_Vexa.cmp",
                   kHasTriggerType.matches(chip) ? "cust_eint2.h_HEADER" : "cust_eint.h_HEADER",
                   "cust_eint.h_TAILER"},
         .specs = {"eint_h"},
         .takesTmp = true,
         .startLine = "Start to generate cust_eint.h...",
         .successLine = "Gen cust_eint.h successfully!"},
        {.name = "cust_eint_ext.h",
         .wanted = board.m_EintExt_Config,
         .generate = &DrvData::GenEINT_EXTHFile_Vexa,
         .frame = {"EINT_Vexa.cmp",
                   kHasExtendedTriggerType.matches(chip) ? "cust_eint_ext2.h_HEADER"
                                                         : "cust_eint_ext.h_HEADER",
                   "cust_eint_ext.h_TAILER"},
         .banner = Banner::ShortName,
         .specs = {"eint_ext_h"},
         .takesTmp = true,
         .startLine = "Start to generate cust_eint_ext.h...",
         .successLine = "Gen cust_eint_ext.h succesfully!",
         .loggedSuccess = "Gencode cust_eint_ext.h OK!\n",
         .failureResult = kRunAborted},
        {.name = "cust_eint_md1.h",
         .wanted = board.m_EintMD1_Config,
         .generate = modemGenerator(1),
         .banner = Banner::ShortName,
         .specs = {"md1_eint_h"},
         .takesTmp = true,
         .startLine = "Start to generate cust_eint_md1.h...",
         .successLine = "Gen cust_eint_md1.h succesfully!",
         .loggedSuccess = "Gencode cust_eint_md1.h OK!\n",
         .failureResult = kRunAborted},
        {.name = "cust_eint_md2.h",
         .wanted = board.m_EintMD2_Config,
         .generate = modemGenerator(2),
         .banner = Banner::ShortName,
         .specs = {"md2_eint_h"},
         .takesTmp = true,
         .successLine = "Gen cust_eint_md2.h successfully!",
         .loggedSuccess = "Gencode cust_eint_md2.h OK!\n",
         .failureResult = kRunAborted},
        {.name = "cust_adc.h",
         .generate = &DrvData::GenADCHFile_Vexa,
         .frame = framedBy("ADC_Vexa.cmp", "cust_adc.h"),
         .banner = Banner::OneBlank,
         .specs = {"adc_h"},
         .takesTmp = true,
         .startLine = "Start to generate cust_adc.h...",
         .successLine = "Gen cust_adc.h successfully"},
        {.name = "cust_kpd.h",
         .generate = &DrvData::GenKeypadHFile_Vexa,
         .frame = framedBy("Keypad_Vexa.cmp", "cust_kpd.h"),
         .specs = {"kpd_h"},
         .takesTmp = true,
         .unlinksFirst = !editor,
         .startLine = "Start to generate cust_kpd.h...",
         .successLine = "Gen cust_kpd.h successfully"},
        {.name = "pmic_drv.h",
         .generate = &DrvData::GenPMICHFile_Vexa,
         .frame = framedBy(pmicFile(board), "pmic_drv.h_Vexa"),
         .specs = {"pmic_h", "pmic_drv_h"},
         .takesTmp = true,
         .unlinksFirst = !editor,
         .startLine = "Start to generate pimc_drv.h...",
         .successLine = "Gen pimc_drv.h successfully!"},
        {.name = "pmic_drv.c",
         .generate = &DrvData::GenPMICCFile_Vexa,
         .frame = framedBy(pmicFile(board), "pmic_drv.c_Vexa"),
         .specs = {"pmic_c", "pmic_drv_c"},
         .takesTmp = true,
         .unlinksFirst = !editor,
         .startLine = "Start to generate pmic_drv.c...",
         .successLine = "Gen pmic_drv.c successfully!"},
    };
}

}  // namespace

OutputTable commonOutputs(Face face, const DrvData& board, const FigData& fig) {
    if (currentPlatform() == Platform::AndroidPhone)
        return androidPhoneOutputs(face, board, fig);
    OutputTable table = isFeaturePhone() ? featurePhoneOutputs(board) : smartPhoneOutputs();
    for (OutputRow& row : table)
        row.lineEnd = face == Face::Editor ? LineEnd::CrLf : LineEnd::Lf;
    return table;
}

OutputTable newerChipOutputs(const DrvData& board) {
    const std::string& chip = board.m_chip_str;
    if (currentPlatform() != Platform::AndroidPhone || !kGetsNewerOutputs.matches(chip))
        return {};
    const bool deviceTree = kGetsDeviceTree.matches(chip);
    return {
        {.name = "cust_i2c.h",
         .wanted = kHasBuses.matches(chip),
         .generate = &DrvData::GenI2CHFile,
         .frame = framedBy("I2C_Vexa.cmp", "cust_i2c.h"),
         .specs = {"i2c_h"},
         .takesTmp = true,
         .startLine = "Start to generate cust_i2c.h...",
         .successLine = "Gen cust_i2c.h successfully!"},
        {.name = "cust_clk_buf.h",
         .wanted = kHasBuses.matches(chip),
         .generate = genGuardedClkBufHFile,
         .specs = {"clk_buf_h"},
         .takesTmp = true,
         .startLine = "Start to gen cust_clk_buf.h...",
         .successLine = "Gen cust_clk_buf.h successfully!",
         .cannotCreate = "Fail to gen cust_clk_buf.h!!",
         .cannotGenerate = "Fail to gen cust_clk_buf.h!!"},
        {.name = "cust_gpio_suspend.h",
         .wanted = kHasSuspendState.matches(chip),
         .generate = &DrvData::GenGPIOSuspendHFile_Vexa,
         .frame = framedBy("GPIO_Vexa.cmp", "cust_gpio_suspend.h"),
         .specs = {"suspend_h"},
         .takesTmp = true,
         .startLine = "Start to gen cust_gpio_suspend.h...",
         .successLine = "Gen cust_gpio_suspend.h successfully!"},
        {.name = "cust_eint.dtsi",
         .generate = &DrvData::GenEintDtsiFile,
         .banner = Banner::Tab,
         .specs = {"eint_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_eint.dtsi...",
         .successLine = "Gen cust_eint.dtsi successfully!",
         .cannotGenerate = "Fail to gen cust_eint.dtsi file!"},
        {.name = "cust_gpio.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenGPIO_DTSIFile,
         .specs = {"gpio_dtsi"},
         .successLine = "Gen cust_gpio.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_gpio.dtsi file!"},
        {.name = fileNameForm(chip) + "-pinfunc.h",
         .wanted = deviceTree,
         .generate = &DrvData::GenGPIO_PINFUNCHFile_Vexa,
         .specPart = "pinfunc_h",
         .successLine = "Gen " + fileNameForm(chip) + "_pinfunc_h file successfully!.",
         .cannotCreate = "Fail to gen kx5H26(/kx5G71)-pinfunc.h!",
         .cannotGenerate = "Fail to gen kx5H26(/kx5G71)-pinfunc.h file!"},
        {.name = "cust_gpio_usage_mapping.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenGpioUsageMappingDtsiFile,
         .banner = Banner::Tab,
         .specs = {"gpio_usage_mapping_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_gpio_usage_mapping.dtsi...",
         .successLine = "Gen cust_gpio_usage_mapping.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_gpio_usage_mapping.dtsi file!\n"},
        {.name = "cust_md1_eint.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenMdEintDtsiFile,
         .banner = Banner::Tab,
         .specs = {"md1_eint_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_md1_eint.dtsi...",
         .successLine = "Gen cust_md1_eint.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_md1_eint.dtsi file!\n"},
        {.name = "cust_pmic.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenPMIC_DTSIFile_Vexa,
         .banner = Banner::Tab,
         .specs = {"pmic_dtsi", kContainerBuild},
         .successLine = "Gen cust_pmic.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_pmic.dtsi file!"},
        {.name = "cust_adc.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenAdcDtsiFile,
         .banner = Banner::Tab,
         .specs = {"adc_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_adc.dtsi...",
         .successLine = "Gen cust_adc.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_adc.dtsi file!"},
        {.name = "cust_clk_buf.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenClkBufDtsiFile,
         .banner = Banner::Tab,
         .specs = {"clk_buf_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_clk_buf.dtsi...",
         .successLine = "Gen cust_clk_buf.dtsi file successfully!",
         .cannotGenerate = "Fail to gen cust_clk_buf.dtsi file!"},
        {.name = "cust_kpd.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenKpdDtsiFile,
         .banner = Banner::Tab,
         .specs = {"kpd_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_kpd.dtsi...",
         .successLine = "Gen cust_kpd.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_kpd.dtsi file!"},
        {.name = "cust_i2c.dtsi",
         .wanted = deviceTree,
         .generate = &DrvData::GenI2cDtsiFile,
         .banner = Banner::Tab,
         .specs = {"i2c_dtsi", kContainerBuild},
         .startLine = "Start to gen cust_i2c.dtsi...",
         .successLine = "Gen cust_i2c.dtsi file successfully!.",
         .cannotGenerate = "Fail to gen cust_i2c.dtsi file!"},
        {.name = "pinctrl-cvn-" + fileNameForm(chip) + ".h",
         .wanted = kGetsPinControlHeader.matches(chip),
         .generate = &DrvData::GenGPIO_PINCTRLCVNHFile_Vexa,
         .specPart = "pinctrl",
         .successLine = "Gen pinctrl-cvn-kx5H26.h file successfully!.",
         .cannotCreate = "Fail to gen pinctrl-cvn-kx5H26.h!",
         .cannotGenerate = "Fail to gen pinctrl-cvn-kx5H26.h file!"},
    };
}

OutputRow powerHeader(Face face, const DrvData& board, const FigData& fig) {
    return {.name = "cust_power.h",
            .wanted = face == Face::Editor ? board.m_Power_Config : fig.m_Power_Config,
            .generate = &DrvData::GenPOWERHFile_Vexa,
            .banner = Banner::ShortName,
            .specs = {"power_h"},
            .takesTmp = true,
            .loggedSuccess = "Gencode cust_power.h OK!\n",
            .cannotCreate = "Fail to gen power.h!"};
}

Frame framedBy(const std::string& blockFile, const std::string& name) {
    return {blockFile, name + "_HEADER", name + "_TAILER"};
}

bool genGuardedClkBufHFile(const DrvData& board, Output& out, const FigData& fig) {
    out.print("#ifndef __CUST_CLK_BUF_H__\n#define __CUST_CLK_BUF_H__\n");
    if (!board.GenClkBufHFile(out, fig))
        return false;
    out.print("\n#endif");
    return true;
}

std::string fileNameForm(const std::string& family) {
    return "kx" + cut(family, 2);
}

}  // namespace vorpin
