#pragma once

#include <string>

// The French text of a system error (an errno value), for every message of
// the report tool; values without a text of their own give their number.
std::string ErrorText(int error);
