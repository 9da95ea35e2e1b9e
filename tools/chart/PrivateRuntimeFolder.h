#pragma once

#include <string>

// Qt looks up the session's runtime folder as it starts (even offscreen) and,
// when XDG_RUNTIME_DIR names none it can use, makes one that outlives the
// program (/tmp/runtime-USER). A usable one is left as it is; otherwise this
// makes a private folder for the run and removes it at its end, so that the
// chart program leaves nothing behind but the chart.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::string m_made;  // the folder made, if any
};
