/*
 * Starts the editor with its executable's folder and the arguments after the program name; argc 0
 * gives none.
 */
#include <filesystem>

#include "core/input/Disk.h"
#include "editor/app/VorpinApp.h"

int main(int argc, char* argv[]) {
    std::error_code leavesItEmpty;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", leavesItEmpty);
    vorpin::CVorpinApp theApp(vorpin::folderOf(program), {argv + std::min(argc, 1), argv + argc});
    return theApp.InitInstance();
}
