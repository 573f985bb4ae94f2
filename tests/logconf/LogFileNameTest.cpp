/*
 * Checks the two text helpers behind log file names: the date stamp made from a time, and the
 * position where a rotation index can be inserted. The stamp depends on the local time zone, so
 * that test fixes "TZ" first.
 */
#include "logger/LogFileName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace
{
// Fixes the local time zone for one test and puts the old one back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            mSaved = old;
        setenv("TZ", zone, 1);
        // tzset makes the C library read "TZ" again; localtime_r alone need not notice the change.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (mSaved)
            setenv("TZ", mSaved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> mSaved;
};

TEST(LogFileNameTest, DateStamp)
{
    const ScopedTimeZone utc("UTC0");
    struct Case
    {
        std::time_t time;
        const char* expected;
    };
    // A one-digit day is padded with an underscore, so the 5th gives "Dec__5".
    for (const Case& c : {Case{1608444888, "2020_Dec_20_06-14-48"}, Case{1607148888, "2020_Dec__5_06-14-48"},
                          Case{1609459199, "2020_Dec_31_23-59-59"}, Case{0, "1970_Jan__1_00-00-00"}})
    {
        EXPECT_EQ(LogFileName::DateStamp(c.time), c.expected) << c.time;
    }
}

TEST(LogFileNameTest, ExtensionPosition)
{
    struct Case
    {
        const char* name;
        std::size_t expected;
    };
    // Without an extension the result is the length of the name. Dots before the last slash or
    // backslash do not count, so "logs.d\app" gives 10, and of several dots the last one decides.
    for (const Case& c : {Case{"app.log", 3}, Case{"./logs/app.log", 10}, Case{"./logs.d/app", 12},
                          Case{"logs.d\\app", 10}, Case{"app", 3}, Case{"a.b.c", 3}, Case{"", 0}})
    {
        EXPECT_EQ(LogFileName::ExtensionPosition(c.name), c.expected) << c.name;
    }
}
}
