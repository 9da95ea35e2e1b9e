#pragma once

#include <vector>

#include "CMessageBox.h"

// Answers every framework message box at once and keeps what was asked, for
// as long as it lives. `onShow` runs while a box is "up".
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok) {
        m_previous = CMessageBox::SetHook([this, answer](const CMessageBoxRequest& request) {
            requests.push_back(request);
            if (onShow) onShow(request);
            return answer;
        });
    }
    ~MessageBoxRecorder() { CMessageBox::SetHook(std::move(m_previous)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<CMessageBoxRequest> requests;
    std::function<void(const CMessageBoxRequest&)> onShow;

private:
    CMessageBox::Hook m_previous;
};
