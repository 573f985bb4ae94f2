#pragma once

#include "logger/CLog.h"

#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

// A fresh logger that records to the console, with the console collected here.
// Categories not named keep the logger's default minimum.
class CLogCapture
{
public:
    explicit CLogCapture(std::initializer_list<std::pair<const char*, ELogLevel>> categories = {})
    {
        CSingleton<CLog>::kill();
        CLog::Conf& conf = CSingleton<CLog>::getInstance()->getConf();
        conf.mLogInRelease = true;
        conf.mLogOutputColors = false;
        for (const auto& [category, level] : categories)
            conf.mCategories[category] = level;
        mSaved = std::cout.rdbuf(mCaptured.rdbuf());
    }
    ~CLogCapture()
    {
        std::cout.rdbuf(mSaved);
        CSingleton<CLog>::kill();
    }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::string Text() const { return mCaptured.str(); }
    void Clear() { mCaptured.str(""); }

private:
    std::ostringstream mCaptured;
    std::streambuf* mSaved = nullptr;
};
