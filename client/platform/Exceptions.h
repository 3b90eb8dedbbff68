#pragma once

#include <QString>
#include <stdexcept>

// Failures travel as exceptions whose what() is the user-facing message (UTF-8); the default
// error dialog shows it as it stands.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// A text that cannot be turned into the value wanted (JSON documents, dates).
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A value of the wrong kind for its target (a JSON true/false given to a text field).
class EInvalidCast : public Exception
{
public:
    using Exception::Exception;
};

// An exchange with a server that failed: no answer (network failure, time-out) or an answer with
// status 500 or above. StatusCode() is 0 when no answer arrived.
class ERESTError : public Exception
{
public:
    explicit ERESTError(const QString& message, int statusCode = 0)
        : Exception(message), m_statusCode(statusCode)
    {}
    int StatusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};
