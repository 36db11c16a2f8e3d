#pragma once

// The core's process-wide state. The editor keeps what is its own in editor/app/EditorState.h.

#include <string>

namespace vorpin {

class LogFile;

inline constexpr int kDefaultModeCount = 4;

// What the workspace reader and the .fig reader found out about the open board, for both programs.
inline int ver_main = 0;
inline int ver_sub = 0;
inline int gModeNum = kDefaultModeCount;  // As a pin's default mode it means "NC".
inline bool isSmartPhone = false;  // The two flags as the .fig file has them: it may set both.
inline bool isAndroidPhone = false;
inline bool g_bChip5G77 = false;

// The build specs and the build command that mean more than the name of one output.
inline constexpr char kFullBuild[] = "full";
inline constexpr char kContainerBuild[] = "cust_dtsi";
inline constexpr char kCustCommand[] = "-cust";

// What the command line asked for. A folder is empty or ends in "/".
inline std::string BSK_cur_path;       // The program's folder, which holds the chip files.
inline std::string cur_vws;            // The workspace.
inline std::string cur_genfile_path;   // The output folder.
inline std::string cur_build_spec;     // "full", or the name of the outputs to write.
inline std::string cur_build_command;  // Only "-cust" has an effect.
inline LogFile* fd_log = nullptr;      // Only in a full run. Its owner is main.
inline std::string log_buf;            // Progress notes, which reach the log near the end of a run.

// Gives all of the above their start values.
void resetProcessState();

enum class Platform { FeaturePhone, SmartPhone, AndroidPhone };

// The open board's platform kind. Android wins when the .fig file sets both flags.
Platform currentPlatform();

inline bool isFeaturePhone() {
    return currentPlatform() == Platform::FeaturePhone;
}

// A copy of what is known about the open board, for a command that reads another one.
class SavedBoardState {
public:
    void restore() const;

private:
    int m_verMain = ver_main;
    int m_verSub = ver_sub;
    int m_modeCount = gModeNum;
    bool m_smartPhone = isSmartPhone;
    bool m_androidPhone = isAndroidPhone;
    bool m_chip5G77 = g_bChip5G77;
};

}  // namespace vorpin
