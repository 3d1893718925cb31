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

// What a refusal means to the person who typed the values, as far as the
// data layer can tell from the server's answer; the error window words it.
enum class TDatabaseFault {
    kOther,
    kTooLong,          // a text longer than its column
    kOutOfRange,       // a number its column cannot hold
    kNotANumber,       // a text where the server wanted a number
    kNotADate,         // a text where the server wanted a date
    kInUse,            // the row is referenced by another (delete, key change)
    kMissingReference, // a value that names no row of the table it refers to
    kAlreadyExists,    // a value a unique key holds already
    kChangedByAnother, // a checked save found its row changed since it was read
};

// A failure reported by the database server or by the dataset layer.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {},
                            TDatabaseFault fault = TDatabaseFault::kOther, std::string column = {},
                            std::string value = {})
        : Exception(message), sqlState_(std::move(sqlState)), fault_(fault), column_(std::move(column)),
          value_(std::move(value)) {}
    const char* ClassName() const override { return "EDatabaseError"; }
    // The server's SQLSTATE when the error came from the server, else empty.
    const std::string& SqlState() const { return sqlState_; }
    TDatabaseFault Fault() const { return fault_; }
    // The column the server named (empty when it named none) and the value
    // it quoted as refused (empty when none).
    const std::string& Column() const { return column_; }
    const std::string& Value() const { return value_; }

private:
    std::string sqlState_;
    TDatabaseFault fault_;
    std::string column_;
    std::string value_;
};

// What a text that could not be read was meant to be.
enum class TConvertFault { kOther, kNotANumber, kNotADate };

// A value that cannot be converted to the type asked for.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message, TConvertFault fault = TConvertFault::kOther,
                           std::string text = {})
        : Exception(message), fault_(fault), text_(std::move(text)) {}
    const char* ClassName() const override { return "EConvertError"; }
    TConvertFault Fault() const { return fault_; }
    // The text that could not be read.
    const std::string& Text() const { return text_; }

private:
    TConvertFault fault_;
    std::string text_;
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
