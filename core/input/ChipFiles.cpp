#include "core/input/ChipFiles.h"

#include "core/input/Disk.h"
#include "core/model/Lists.h"
#include "core/model/ProcessState.h"

namespace vorpin {

std::string ChipFile::text(std::string_view section, std::string_view key) const {
    return value(section, key).value_or("");
}

std::string ChipFile::fault() const {
    if (!exists())
        return m_error;
    return hasSections() ? "" : m_path + ": the file is empty or holds no section";
}

int ChipFile::number(std::string_view section, std::string_view key, int fallback) const {
    const auto found = value(section, key);
    return found ? leadingInt(*found) : fallback;
}

const ChipFile& ChipFiles::open(const std::string& name) {
    std::unique_ptr<ChipFile>& file = m_files[name];
    if (!file) {
        const std::string path = locate(name);
        std::string error;
        file = parse(loadFile(path, &error).value_or(""));
        file->m_path = path;
        file->m_error = error;
    }
    return *file;
}

const ChipFile& ChipFiles::block(const std::string& name) {
    if (currentPlatform() == Platform::AndroidPhone)
        return open(name + "_Vexa.cmp");
    return open(name + (isFeaturePhone() ? ".cmp" : "_SP.cmp"));
}

Strings ChipFiles::names(std::string_view prefix, std::string_view suffix) const {
    Strings found;
    for (const std::string& file : folderEntries(m_folder)) {
        const std::string lower = toLower(file);
        std::string name = cut(file, prefix.size(), suffix.size());
        if (lower.starts_with(toLower(prefix)) && lower.ends_with(toLower(suffix)) &&
            !name.empty() && isPlainName(name) && isRegularFile(m_folder + file))
            found.push_back(std::move(name));
    }
    SortStringArray(found);
    UniqueStringArray(found, 0);
    return found;
}

}  // namespace vorpin
