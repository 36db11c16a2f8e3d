/*
 * Reads chip files through Profile and finds them on disk whatever the letter case of their path.
 * locate settles the real spelling of a name, and parse wraps a file's text in a ProfileFile that
 * answers section and key lookups.
 */
#include "editor/app/ProfileChipFiles.h"

#include "core/input/Disk.h"
#include "core/model/Lists.h"
#include "editor/platform/Profile.h"

namespace vorpin {
namespace {

class ProfileFile final : public ChipFile {
public:
    explicit ProfileFile(std::string_view text) : m_profile(text) {}

    std::optional<std::string> value(std::string_view section,
                                     std::string_view key) const override {
        return m_profile.value(section, key);
    }

    Strings list(std::string_view section) const override { return m_profile.lines(section); }

    bool hasSections() const override { return !m_profile.empty(); }

    // Rebuilt from the section's lines, each closed by a newline: "a" and "b" give "a\nb\n", and
    // no lines give an empty text.
    std::string body(std::string_view section) const override {
        std::string text;
        for (const std::string& line : list(section))
            text += line + '\n';
        return text;
    }

private:
    Profile m_profile;
};

// The folder's entry of this name, or else the first that differs only in letter case.
std::string spellingIn(const std::string& folder, const std::string& name) {
    const Strings entries = folderEntries(folder);
    // An exact match goes first, so that a folder with both "A.cmp" and "a.cmp" yields the one
    // asked for.
    if (hasEntry(entries, name))
        return name;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const std::string& entry) {
        return toLower(entry) == toLower(name);
    });
    return found == entries.end() ? name : *found;
}

}  // namespace

std::string ProfileChipFiles::locate(const std::string& name) const {
    const std::string above = folderOf(name);
    // Folders are settled from the top down: "Wizard/HW_Module.cmp" first locates "Wizard" in
    // folder(), then looks for the file inside the spelling found.
    const std::string parent = above.empty() ? folder() : locate(cut(above, 0, 1)) + '/';
    return parent + spellingIn(parent, name.substr(above.size()));
}

std::unique_ptr<ChipFile> ProfileChipFiles::parse(std::string text) const {
    return std::make_unique<ProfileFile>(text);
}

}  // namespace vorpin
