#pragma once

#include <string>

// Receives every finished log line, after it has been written.
class LogHandler
{
public:
    virtual void HandleLogLine(const std::string& line) = 0;

protected:
    ~LogHandler() = default;
};
