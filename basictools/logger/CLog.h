/*
 * Declares the process-wide logger with its levels and its replaceable configuration. Callers go
 * through buildLog, which checks the threshold, joins the parts into one text and passes it on for
 * formatting and output. The configuration owns the log file stream, so swapping the configuration
 * also swaps the file.
 */
#pragma once

#include "logger/CSingleton.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

class LogHandler;

// The values index kLogLevelStrings and are compared by size against thresholds, so names and
// numbers must stay in step and in rising severity.
enum ELogLevel : int32_t
{
    kLogDebug = 0,
    kLogInfo = 1,
    kLogNotice = 2,
    kLogWarning = 3,
    kLogError = 4,
    kLogExcept = 5,
    kLogAssert = 6,
};

class CLog : public CSingleton<CLog>
{
    friend class CSingleton<CLog>;

public:
    static constexpr std::array<const char*, 7> kLogLevelStrings = {
        "debug", "info", "notice", "warning", "error", "except", "assert"};

    struct Conf
    {
        // std::less<> allows lookup by string_view without building a std::string for each check.
        std::map<std::string, ELogLevel, std::less<>> mCategories;
        std::string mOutputFileName;
        int32_t mLogRotate = 0;
        bool mExtendedFilename = true;
        bool mLogInRelease = false;
        bool mLogOutputColors = true;
        // Set once the log file has opened; isEnabled lets messages through on it even when
        // mLogInRelease is off.
        bool mLogFileOpen = false;
        bool mCsvFormat = false;
        bool mDebugAllFlag = false;
        std::fstream mLogFile;
    };

    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

    bool isEnabled(std::string_view category, ELogLevel level);
    std::string getLogMsg(std::string_view category, ELogLevel level, const std::ostringstream& msg) const;
    std::string getLogMsgCsv(std::string_view category, ELogLevel level, const std::ostringstream& msg) const;
    void RecordLog(std::string_view category, ELogLevel level, const std::ostringstream& msg);

    // Filtered messages cost no formatting, although the caller has already evaluated the
    // arguments.
    template <typename... Parts>
    void buildLog(std::string_view category, ELogLevel level, const Parts&... parts)
    {
        if (!isEnabled(category, level))
            return;
        std::ostringstream stream;
        (stream << ... << parts);
        RecordLog(category, level, stream);
    }

    // Reads the configuration file, replaces the whole configuration with it and opens the log file,
    // pointing the standard output stream at it. The caller holds getMutex().
    void reloadConfImpl(const std::string& confPath, const std::string& outputOverride, bool verbose,
                        bool reportMissing);
    // Locks the mutex itself. The mutex is not recursive, so a caller already holding getMutex()
    // must use reloadConfImpl instead.
    void reloadConf(const std::string& confPath, bool verbose, bool reportMissing);

    Conf& getConf() { return mConf; }
    const Conf& getConf() const { return mConf; }
    TimePoint getStartTime() const { return mStartTime; }
    std::mutex& getMutex() { return mMutex; }

protected:
    CLog();
    ~CLog() override;

private:
    int64_t elapsedMilliseconds() const;

    LogHandler* mHandler = nullptr;
    // Minimum width of the category column in the padded format.
    uint8_t mCategoryWidth = 11;
    Conf mConf;
    TimePoint mStartTime;
    std::mutex mMutex;
    // Borrowed from std::cout, not owned.
    std::streambuf* mSavedCoutBuffer = nullptr;
};
