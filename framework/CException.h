#pragma once

#include <exception>
#include <string>

// Base of the framework's exceptions; what() is a French text fit for the user.
class CException : public std::exception {
public:
    explicit CException(std::string message = {}) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

protected:
    std::string m_message;
};

// Shows the stop box for an exception that left a handler: its own text
// (what()), or the text of `defaultStringId` when it has none or is not a
// std::exception (null).
void AfxReportException(const std::exception* error, int defaultStringId);
