#include "core/input/ChipFiles.h"

#include "core/input/Disk.h"
#include "core/model/ProcessState.h"

namespace vorpin {

std::string ChipFile::text(std::string_view section, std::string_view key) const {
    return value(section, key).value_or("");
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

}  // namespace vorpin
