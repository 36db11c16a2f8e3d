/*
 * Resets the process-wide state, derives the platform from its two flags, and puts a saved board's
 * values back.
 */
#include "core/model/ProcessState.h"

namespace vorpin {

void resetProcessState() {
    ver_main = ver_sub = 0;
    gModeNum = kDefaultModeCount;
    isSmartPhone = isAndroidPhone = g_bChip5G77 = false;
    BSK_cur_path = cur_vws = cur_genfile_path = cur_build_spec = cur_build_command = log_buf = "";
    fd_log = nullptr;
}

Platform currentPlatform() {
    if (isAndroidPhone)
        return Platform::AndroidPhone;
    return isSmartPhone ? Platform::SmartPhone : Platform::FeaturePhone;
}

// The member initialisers take the copy at construction, so the object must exist before another
// board is read.
void SavedBoardState::restore() const {
    ver_main = m_verMain;
    ver_sub = m_verSub;
    gModeNum = m_modeCount;
    isSmartPhone = m_smartPhone;
    isAndroidPhone = m_androidPhone;
    g_bChip5G77 = m_chip5G77;
}

}  // namespace vorpin
