#pragma once

#include <functional>
#include <vector>

#include "CMessageBox.h"

// Answers every framework message box at once and keeps what was asked, for
// as long as it lives. `onShow` runs while a box is "up"; `answerWith`, when
// set, chooses the answer in place of the one given at construction.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok) {
        m_previous = CMessageBox::SetHook([this, answer](const CMessageBoxRequest& request) {
            requests.push_back(request);
            if (onShow) onShow(request);
            return answerWith ? answerWith(request) : answer;
        });
    }
    ~MessageBoxRecorder() { CMessageBox::SetHook(std::move(m_previous)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<CMessageBoxRequest> requests;
    std::function<void(const CMessageBoxRequest&)> onShow;
    std::function<QMessageBox::StandardButton(const CMessageBoxRequest&)> answerWith;

private:
    CMessageBox::Hook m_previous;
};
