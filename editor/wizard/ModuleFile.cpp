#include "editor/wizard/ModuleFile.h"

#include "core/input/Readers.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr int kMaxTypes = 100;

// What the file lacks; empty when it declares some items and describes them all.
std::string readItems(const ChipFile& file, Module_data& module) {
    const int count = file.number("MODULE_INFO", "INFO_NUM");
    if (count <= 0)
        return "[MODULE_INFO] INFO_NUM is missing or declares no item";
    for (int i = 0; i < count; ++i) {
        const std::string name = formatText("INFO_%d_NAME", i);
        const std::string content = formatText("INFO_%d_CONTENT", i);
        const std::string property = formatText("INFO_%d_PROPERTY", i);
        INFO_STRUCT item{.str_info_name = file.text(name, "INFO_NAME"),
                         .info_conten_vec = file.list(content),
                         .is_multiple_check = file.text(property, "MULTIPLE_CHECK") == "YES"};
        if (item.str_info_name.empty())
            return '[' + name + "] INFO_NAME is missing or empty";
        if (item.info_conten_vec.empty())
            return '[' + content + "] is missing or empty";
        module.info.push_back(std::move(item));
    }
    return {};
}

// Returns the complaint about a preset that is too short, which ends the list.
std::string readPresets(const ChipFile& file, Module_data& module) {
    for (int n = 0; n < kMaxPresets; ++n) {
        const std::string key = formatText("PROTECT_%d", n);
        const std::string value = file.text("GPIO_PROTECT", key);
        if (value.empty())
            break;
        const auto preset = parsePreset(value);
        if (!preset)
            return key + " 's parameter number is not correct in BT.cmp [GPIO_PROTECT] section.\n";
        module.m_gpio_pro_vec.push_back(*preset);
    }
    return {};
}

// The first type that lacks a choice for some item ends the list.
void readTypes(const ChipFile& file, Module_data& module) {
    for (int t = 0; t < kMaxTypes; ++t) {
        Strings choices;
        for (int item = 0; item < countOf(module.info); ++item)
            choices.push_back(file.text(formatText("TYPE%d", t), formatText("info_%d", item)));
        if (hasEntry(choices, ""))
            return;
        module.m_gpioeint_vec.push_back({.m_type_vector = std::move(choices),
                                         .m_gpio_var = file.list(formatText("GPIO_NAME%d", t)),
                                         .m_eint_var = file.list(formatText("EINT_NAME%d", t))});
    }
}

}  // namespace

std::optional<std::string> moduleFileName(const std::string& name) {
    if (!isPlainName(name))
        return std::nullopt;
    return "Wizard/" + name + ".cmp";
}

ModuleFile ReadModuleFile(ChipFiles& files, const std::string& name) {
    const auto fileName = moduleFileName(name);
    if (!fileName) {
        return {.message = kModuleFileError,
                .cause = "the module \"" + name +
                         "\" holds a path separator or \"..\", so it has no file in the Wizard "
                         "folder"};
    }
    const ChipFile& file = files.open(*fileName);
    if (!file.exists())
        return {.message = kModuleFileError, .cause = file.error()};
    Module_data module{.m_module_name = name};
    if (const std::string fault = readItems(file, module); !fault.empty())
        return {.message = file.path() + ": " + fault};
    std::string message = readPresets(file, module);
    readTypes(file, module);
    return {std::move(module), std::move(message)};
}

}  // namespace vorpin
