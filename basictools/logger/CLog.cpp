#include "logger/CLog.h"

#include "logger/LogHandler.h"
#include "stlutils/utils.h"
#include "thread/ThreadId.h"

#include <iomanip>
#include <iostream>

namespace
{
constexpr char kEscape = 27;
}

CLog::CLog()
{
    // Saved before any redirection, so that the destructor and a reload can hand the console its
    // own buffer back.
    mSavedCoutBuffer = std::cout.rdbuf();
    std::cout.clear();
    mStartTime = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

CLog::~CLog()
{
    // The console gets its own buffer back before the log file closes.
    std::cout.rdbuf(mSavedCoutBuffer);
}

bool CLog::isEnabled(std::string_view category, ELogLevel level)
{
    // With neither target active this returns before the lookup, so no category gets stored.
    if (!mConf.mLogInRelease && !mConf.mLogFileOpen)
        return false;

    auto found = mConf.mCategories.find(category);
    // An unlisted category is stored on first use, and that threshold then holds until the
    // configuration is replaced.
    if (found == mConf.mCategories.end())
        found = mConf.mCategories.emplace(std::string(category), mConf.mDebugAllFlag ? kLogDebug : kLogWarning).first;
    return level >= found->second;
}

int64_t CLog::elapsedMilliseconds() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now() - mStartTime);
    return elapsed.count() / 1000;
}

std::string CLog::getLogMsg(std::string_view category, ELogLevel level, const std::ostringstream& msg) const
{
    std::ostringstream line;
    line << std::left;
    // setw acts on the next item alone and pads without cutting, so a long category widens its
    // column.
    line << "| " << std::setw(9) << elapsedMilliseconds() << " | T" << std::setw(5) << Orvane::Platform::CurrentThreadId()
         << " | " << std::setw(mCategoryWidth) << category << " | " << std::setw(7) << kLogLevelStrings[level] << " | "
         << msg.view() << '\n';
    return std::move(line).str();
}

std::string CLog::getLogMsgCsv(std::string_view category, ELogLevel level, const std::ostringstream& msg) const
{
    bool replaced = false;
    std::ostringstream line;
    // The message alone is quoted, with inner quotes doubled: a "b" becomes "a ""b""".
    line << elapsedMilliseconds() << ',' << Orvane::Platform::CurrentThreadId() << ',' << category << ','
         << kLogLevelStrings[level] << ",\"" << Orvane::stlutils::replace_all(msg.str(), "\"", "\"\"", replaced) << "\"\n";
    return std::move(line).str();
}

void CLog::RecordLog(std::string_view category, ELogLevel level, const std::ostringstream& msg)
{
    const std::string line = mConf.mCsvFormat ? getLogMsgCsv(category, level, msg) : getLogMsg(category, level, msg);

    // A line that failed to be written leaves the stream failed; the next line is still tried.
    std::cout.clear();

    if (mConf.mLogFile.is_open())
    {
        std::cout << line;
        std::cout.flush();
    }
    else if (mConf.mLogInRelease)
    {
        if (mConf.mLogOutputColors && level == kLogError)
            std::cout << kEscape << "[1;31m";
        else if (mConf.mLogOutputColors && level == kLogWarning)
            std::cout << kEscape << "[1;33m";
        std::cout << line;
        if (mConf.mLogOutputColors)
            std::cout << kEscape << "[0m";
        std::cout.flush();
    }

    if (mHandler != nullptr)
        mHandler->HandleLogLine(line);
}
