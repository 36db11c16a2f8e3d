/*
 * Takes the board in g_DrvData from its checks to its written files. gencode runs the rule checks,
 * reads the block files, brings the board in line with the chip's data, settles the folder and
 * hands three batches of outputs to one OutputWriter. A stage that fails ends the run, so the
 * order of the calls decides which problem the user hears of first.
 */
#include "editor/app/Generation.h"

#include <filesystem>

#include "core/model/ChipPins.h"
#include "core/run/OutputWriter.h"
#include "core/run/Outputs.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/EditorState.h"
#include "editor/app/OlderLayouts.h"
#include "editor/app/RuleChecks.h"

namespace vorpin {
namespace {

// Other chips than on the command line get these, in older layouts, and never as ".tmp" files.
OutputTable editorChipOutputs(const std::string& chip) {
    // Another platform, or a chip outside kGetsNewerOutputs, gets an empty table and so no files
    // from this batch.
    if (currentPlatform() != Platform::AndroidPhone || !kGetsNewerOutputs.matches(chip))
        return {};
    const bool fragments = kGetsEditorFragments.matches(chip);
    // cust_i2c.dtsi stands twice, with the same generator under two chip patterns, so a change to
    // one entry has to be made in the other too.
    return {
        {.name = "cust_i2c.h",
         .wanted = kHasBuses.matches(chip),
         .generate = &DrvData::GenI2CHFile,
         .frame = framedBy("I2C_Vexa.cmp", "cust_i2c.h")},
        {.name = "cust_i2c.dtsi",
         .wanted = kGetsOnlyI2cFragment.matches(chip),
         .generate = older::GenI2cDtsiFile},
        {.name = "cust_clk_buf.h",
         .wanted = kHasBuses.matches(chip),
         .generate = genGuardedClkBufHFile},
        {.name = "cust_gpio_suspend.h",
         .wanted = kHasSuspendState.matches(chip),
         .generate = &DrvData::GenGPIOSuspendHFile_Vexa,
         .frame = framedBy("GPIO_Vexa.cmp", "cust_gpio_suspend.h")},
        {.name = "cust_gpio.dtsi",
         .wanted = kGetsDeviceTree.matches(chip),
         .generate = &DrvData::GenGPIO_DTSIFile,
         .cannotCreate = "Fail to gen cust_gpio.dtsi file!"},
        {.name = fileNameForm(chip) + "-pinfunc.h",
         .wanted = kGetsDeviceTree.matches(chip),
         .generate = &DrvData::GenGPIO_PINFUNCHFile_Vexa,
         .cannotCreate = "Fail to gen kx5H26(/kx5G71)-pinfunc.h file!",
         .cannotGenerate = "Fail to gen kx5H26(/kx5G71)-pinfunc.h!"},
        {.name = "cust_eint.dtsi", .generate = older::GenEintDtsiFile},
        {.name = "cust_adc.dtsi", .wanted = fragments, .generate = older::GenAdcDtsiFile},
        {.name = "pinctrl-cvn-" + fileNameForm(chip) + ".h",
         .wanted = fragments,
         .generate = &DrvData::GenGPIO_PINCTRLCVNHFile_Vexa,
         .cannotCreate = "Fail to gen pinctrl-cvn-kx5H26.h file!",
         .cannotGenerate = "Fail to gen pinctrl-cvn-kx5H26.h!"},
        {.name = "cust_i2c.dtsi", .wanted = fragments, .generate = older::GenI2cDtsiFile},
        {.name = "cust_kpd.dtsi", .wanted = fragments, .generate = older::GenKpdDtsiFile},
        {.name = "cust_md1_eint.dtsi", .wanted = fragments, .generate = older::GenMdEintDtsiFile},
        {.name = "cust_clk_buf.dtsi", .wanted = fragments, .generate = older::GenClkBufDtsiFile},
        {.name = "cust_pmic.dtsi", .wanted = fragments, .generate = older::GenPMIC_DTSIFile_Vexa},
    };
}

bool readBlockFilesToGenerate(const RunContext& run) {
    // Emptied first, so that the cause shown with a failure comes from this parse and not from an
    // earlier one.
    g_lastCause.clear();
    if (!ParseEditorCmpFile(run, g_DrvData, g_FigData))
        return failWithCause(
            "Fail to parse the cmp file!\n Please put cmp files in the same dir of exe file!\n",
            g_lastCause);
    writeLog("Gencode operater parse .cmp file OK!\n");
    return true;
}

// Stops at the first check that fails. The two name checks show their own findings and get an
// extra log line here, while the E1 check has its message here.
bool checkPins(const RunContext& run) {
    if (!checkNamesAreListed(run, Purpose::Generate))
        writeLog("Gencode GPIO Setting have existed invalidate variable name.\n");
    else if (!CheckGPIOVarNameRepeat(Purpose::Generate))
        writeLog("Gencode GPIO Setting have existed repeat variable name.\n");
    else if (!pinsBrokenOnE1(g_DrvData.m_chip_str, g_DrvData.m_gpio_vec).empty())
        showTitledError("GPIO100~103 can not select mode 2 on PAVO E1!", "Error!");
    else
        return true;
    return false;
}

std::optional<std::string> prepareOutputFolder(const GenerationRequest& request) {
    // Tested even when an output folder is given: a bare "board.vws" is refused either way.
    if (folderOf(request.workspace).empty()) {
        failWithCause("Fail to find workspace path!",
                      request.workspace + ": the path names no folder for the outputs");
        return std::nullopt;
    }
    if (!request.outFolder)
        return folderOf(request.workspace);
    // With an error code the call does not throw. A folder that exists is no error, and only the
    // last level is created: for "a/b", "a" must be there already.
    std::error_code showsAtTheFirstOutput;
    std::filesystem::create_directory(*request.outFolder, showsAtTheFirstOutput);
    // Gives "out" the closing slash that folderOf leaves on the workspace's folder.
    return *request.outFolder + '/';
}

}  // namespace

bool gencode(const RunContext& run, const GenerationRequest& request) {
    // Evaluated from left to right. The block files are read before checkPins, whose checks
    // compare the pins with g_FigData.
    if (!confirmPowerSupplies(Purpose::Generate) || !checkPinGroups(Purpose::Generate) ||
        !readBlockFilesToGenerate(run) || !checkPins(run))
        return false;
    // From here on g_DrvData itself changes, and a later failure does not undo that. The main
    // window calls gencode through CVorpinDlg::prepare, so these changes do not count as edits.
    g_DrvData.init(run, g_FigData);
    g_DrvData.m_SpecialKey_Config = g_FigData.m_speclKey_config;
    // Before Edit or Wizard has read the module list, aligning with it would drop the board's.
    if (!g_WizardData.HW_Module.empty())
        g_DrvData.initFromWizard(g_WizardData);

    const auto folder = prepareOutputFolder(request);
    if (!folder)
        return false;
    OutputWriter writer(run, g_DrvData, g_FigData, {.folder = *folder, .command = request.command});
    // A batch that does not succeed keeps the later ones from starting.
    return writer.write(commonOutputs(Face::Editor, g_DrvData, g_FigData)) == kRunSucceeded &&
           writer.write(editorChipOutputs(g_DrvData.m_chip_str)) == kRunSucceeded &&
           writer.write({powerHeader(Face::Editor, g_DrvData, g_FigData)}) == kRunSucceeded;
}

}  // namespace vorpin
