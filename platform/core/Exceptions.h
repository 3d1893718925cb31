#pragma once
// The exception classes of the platform. Handlers throw them; the application
// loop hands whatever escapes a user action to the application's handler,
// which stays silent for EAbort.

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
    // The original class name, for error windows and transcripts.
    virtual const char* ClassName() const { return "Exception"; }
};

// A silent abort: ends the running handler without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    const char* ClassName() const override { return "EAbort"; }
};

// A failure reported by the database server or by the dataset layer.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {})
        : Exception(message), sqlState_(std::move(sqlState)) {}
    const char* ClassName() const override { return "EDatabaseError"; }
    // The server's SQLSTATE when the error came from the server, else empty.
    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

// A value that cannot be converted to the type asked for.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message) : Exception(message) {}
    const char* ClassName() const override { return "EConvertError"; }
};

// A number too large for the type that must hold it (an exact decimal that
// would lose digits, an integer out of range). Never wraps around.
class EOverflow : public Exception {
public:
    explicit EOverflow(const std::string& message) : Exception(message) {}
    const char* ClassName() const override { return "EOverflow"; }
};

class EDivByZero : public Exception {
public:
    EDivByZero() : Exception("Division by zero") {}
    const char* ClassName() const override { return "EDivByZero"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace platform
