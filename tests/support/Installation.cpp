#include "tests/support/Installation.h"

namespace vorpin::test {

namespace fs = std::filesystem;

Installation::Installation() {
    fs::create_directory(chips());
    fs::create_directory(out());
}

std::vector<std::string> Installation::outputs(std::string_view ending) const {
    std::vector<std::string> names = listFolder(out());
    std::erase_if(names, [=](auto& name) { return !name.ends_with(ending); });
    return names;
}

void Installation::addSamples() const {
    fs::copy(sourcePath("samples/chips"), chips(), fs::copy_options::recursive);
    fs::copy(sourcePath("samples/boards"), m_root.path());
}

// A symbolic link would not do: the editor finds its folder through its real path.
std::string Installation::program(const std::string& name) const {
    std::string path = chips() + name;
    if (fs::exists(path))
        return path;
    std::error_code failed;
    fs::create_hard_link(programPath(name), path, failed);
    if (failed)
        fs::copy_file(programPath(name), path);
    return path;
}

ProcessResult Installation::run(const std::string& name, std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), program(name));
    return runProgram(
        arguments,
        {m_root.path(), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}});
}

}  // namespace vorpin::test
