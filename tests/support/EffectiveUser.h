#pragma once

#include <sys/types.h>

// Acts as another user (as "nobody" by default) for as long as it lives: the
// tests run as root, who may read and write every file, and this is how they
// meet a file that cannot be read or written. The effective user alone
// changes, so root comes back when it ends.
class EffectiveUser {
public:
    static constexpr uid_t kNobody = 65534;

    // Whether this process may act as `user` and come back.
    static bool CanActAs(uid_t user = kNobody);

    explicit EffectiveUser(uid_t user = kNobody);
    ~EffectiveUser();
    EffectiveUser(const EffectiveUser&) = delete;
    EffectiveUser& operator=(const EffectiveUser&) = delete;

    bool Active() const { return m_active; }

private:
    uid_t m_previous;
    bool m_active = false;
};
