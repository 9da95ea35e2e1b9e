#include "EffectiveUser.h"

#include <unistd.h>

bool EffectiveUser::CanActAs(uid_t user) {
    const EffectiveUser trial(user);
    return trial.Active();
}

EffectiveUser::EffectiveUser(uid_t user) : m_previous(::geteuid()) {
    m_active = ::seteuid(user) == 0;
}

EffectiveUser::~EffectiveUser() {
    if (m_active) static_cast<void>(::seteuid(m_previous));
}
