#include "EffectiveUser.h"

#include <unistd.h>

#include <cstdlib>

bool EffectiveUser::CanActAs(uid_t user) {
    const EffectiveUser trial(user);
    return trial.Active();
}

EffectiveUser::EffectiveUser(uid_t user) : m_previous(::geteuid()) {
    m_active = ::seteuid(user) == 0;
}

EffectiveUser::~EffectiveUser() {
    // A test that could not become root again would go on as the wrong user.
    if (m_active && ::seteuid(m_previous) != 0) std::abort();
}
