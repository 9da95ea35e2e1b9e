#pragma once

// The state of one command as its update handler sets it: enabled and checked.
// The frame applies it to every menu item and button bound to the command.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}

    void Enable(bool enabled = true) { m_bEnabled = enabled; }
    // 0 unchecked, 1 checked (no third state).
    void SetCheck(int check = 1) {
        m_nCheck = check;
        m_bCheckSet = true;
    }

    bool IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }
    bool IsCheckSet() const { return m_bCheckSet; }

    const int m_nID;

private:
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bCheckSet = false;
};
