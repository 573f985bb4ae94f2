/*
 * Checks which messages CLog lets through and how it lays out the lines it writes. Around each
 * test the fixture replaces the logger singleton and points std::cout at a string stream, so a
 * test starts with default settings and can read the console output back. Tests of the gate set up
 * getConf() and then ask isEnabled() or send parts through buildLog(). Tests of the columns call
 * getLogMsg() or getLogMsgCsv() directly, which format a line even while the logger is still
 * unconfigured.
 */
#include "logger/CLog.h"
#include "thread/ThreadId.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <sstream>

namespace
{
constexpr char kEsc = 27;

class LogLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings live in the singleton, so one left over from earlier code in the same process
        // would carry its configuration into this test.
        CSingleton<CLog>::kill();
        mLog = CSingleton<CLog>::getInstance();
        // rdbuf() with an argument returns the buffer it replaces, and TearDown needs that pointer
        // to give std::cout its own buffer back.
        mSaved = std::cout.rdbuf(mCaptured.rdbuf());
    }
    void TearDown() override
    {
        // This must happen before mCaptured is destroyed with the fixture, or std::cout would keep
        // a pointer to a dead buffer.
        std::cout.rdbuf(mSaved);
        CSingleton<CLog>::kill();
    }

    static std::ostringstream Message(const std::string& text)
    {
        std::ostringstream stream;
        stream << text;
        return stream;
    }

    // The elapsed milliseconds are the one field a test cannot know in advance.
    static std::string ElapsedField(const std::string& line, std::size_t from, char end)
    {
        // If the end character is missing, find() gives npos and the huge length makes substr()
        // return the rest of the line.
        return line.substr(from, line.find(end, from) - from);
    }

    std::string Captured() const { return mCaptured.str(); }

    // Not owned. The pointer dangles after CSingleton<CLog>::kill(), so a test that kills the
    // logger must fetch the instance again.
    CLog* mLog = nullptr;
    std::ostringstream mCaptured;
    std::streambuf* mSaved = nullptr;
};

TEST_F(LogLineTest, SilentBeforeConfiguration)
{
    EXPECT_FALSE(mLog->isEnabled("common", kLogAssert));
    // A silent logger does not register the category it was asked about, unlike a switched-on one
    // in the next test.
    EXPECT_TRUE(mLog->getConf().mCategories.empty());
    mLog->buildLog("common", kLogAssert, "dropped");
    EXPECT_EQ(Captured(), "");
}

TEST_F(LogLineTest, UnknownCategoryGetsDefaultMinimum)
{
    struct Case
    {
        bool debugAll;
        ELogLevel expectedMinimum;
        bool infoRecorded;
    };
    for (const Case& c : {Case{false, kLogWarning, false}, Case{true, kLogDebug, true}})
    {
        SCOPED_TRACE(c.debugAll);
        // The first pass adds "fresh" to mCategories, so the second needs a new logger to meet the
        // name as unknown again.
        CSingleton<CLog>::kill();
        mLog = CSingleton<CLog>::getInstance();
        mLog->getConf().mLogInRelease = true;
        mLog->getConf().mDebugAllFlag = c.debugAll;

        // The query itself stores the category with its default minimum, so it has to run before
        // the map is inspected.
        EXPECT_EQ(mLog->isEnabled("fresh", kLogInfo), c.infoRecorded);
        // Fatal on purpose, because the next line dereferences the result of find().
        ASSERT_EQ(mLog->getConf().mCategories.count("fresh"), 1u);
        EXPECT_EQ(mLog->getConf().mCategories.find("fresh")->second, c.expectedMinimum);
        EXPECT_TRUE(mLog->isEnabled("fresh", kLogWarning));
    }
}

TEST_F(LogLineTest, LevelAtMinimumIsRecorded)
{
    mLog->getConf().mLogInRelease = true;
    mLog->getConf().mCategories.emplace("init", kLogNotice);
    EXPECT_FALSE(mLog->isEnabled("init", kLogInfo));
    EXPECT_TRUE(mLog->isEnabled("init", kLogNotice));
    // "Init" is a separate, unknown key and gets the default minimum instead of the kLogNotice
    // stored for "init".
    EXPECT_FALSE(mLog->isEnabled("Init", kLogNotice)) << "categories compare case-sensitively";
}

TEST_F(LogLineTest, TextLineColumns)
{
    const auto tid = std::to_string(Orvane::Platform::CurrentThreadId());
    struct Case
    {
        std::string category;
        ELogLevel level;
        std::string message;
    };
    for (const Case& c : {Case{"common", kLogNotice, "Empty version"}, Case{"recommendation", kLogWarning, "x"},
                          Case{"init", kLogDebug, ""}})
    {
        const std::string line = mLog->getLogMsg(c.category, c.level, Message(c.message));
        // Starts at 2 to step over the leading "| ". The number ends at the first blank of its
        // padding.
        const std::string ms = ElapsedField(line, 2, ' ');

        std::ostringstream expected;
        // std::left stays in force, but setw() covers just the next value and has to be repeated.
        // Widths are minimums: "recommendation" has 14 characters and pushes the later columns
        // right instead of being cut to 11.
        expected << std::left << "| " << std::setw(9) << ms << " | T" << std::setw(5) << tid << " | " << std::setw(11)
                 << c.category << " | " << std::setw(7) << CLog::kLogLevelStrings[c.level] << " | " << c.message << "\n";
        EXPECT_EQ(line, expected.str());
    }

    const std::string line = mLog->getLogMsg("common", kLogNotice, Message("Empty version"));
    // Spelled out without setw() as a cross-check: "common" has 6 characters, so 5 blanks fill the
    // column to 11 and one more belongs to the separator.
    EXPECT_EQ(line.substr(line.find(" | common")), " | common      | notice  | Empty version\n");
    const std::string wide = mLog->getLogMsg("recommendation", kLogWarning, Message("m"));
    EXPECT_NE(wide.find(" | recommendation | warning | m\n"), std::string::npos);
}

TEST_F(LogLineTest, CsvLineQuotesMessage)
{
    const auto tid = std::to_string(Orvane::Platform::CurrentThreadId());
    struct Case
    {
        std::string message;
        std::string quoted;
    };
    // A quote inside the message is doubled and the whole field is then wrapped in quotes, so say
    // "hi" gives "say ""hi""".
    for (const Case& c : {Case{"Empty version", "\"Empty version\""}, Case{"", "\"\""},
                          Case{"say \"hi\"", "\"say \"\"hi\"\"\""}})
    {
        const std::string line = mLog->getLogMsgCsv("common", kLogNotice, Message(c.message));
        const std::string ms = ElapsedField(line, 0, ',');
        EXPECT_EQ(line, ms + "," + tid + ",common,notice," + c.quoted + "\n");
    }
}

TEST_F(LogLineTest, ConsoleColoursByLevel)
{
    struct Case
    {
        ELogLevel level;
        bool colours;
        std::string prefix;
        std::string suffix;
    };
    const std::string reset = std::string(1, kEsc) + "[0m";
    for (const Case& c : {Case{kLogError, true, std::string(1, kEsc) + "[1;31m", reset},
                          Case{kLogWarning, true, std::string(1, kEsc) + "[1;33m", reset},
                          Case{kLogNotice, true, "", reset}, Case{kLogExcept, true, "", reset},
                          Case{kLogAssert, true, "", reset}, Case{kLogError, false, "", ""}})
    {
        SCOPED_TRACE(c.level);
        // The rows share one fixture, so output of the previous row must be dropped before the
        // prefix is compared.
        mCaptured.str("");
        mLog->getConf().mLogInRelease = true;
        mLog->getConf().mLogOutputColors = c.colours;
        mLog->getConf().mCategories["audio_engine"] = kLogDebug;
        mLog->getConf().mCsvFormat = true;

        mLog->buildLog("audio_engine", c.level, "n=", 3, ' ', std::string("s"));
        const std::string out = Captured();
        // Guards the unsigned subtraction below, which would wrap if the output were shorter than
        // the suffix.
        ASSERT_GE(out.size(), c.prefix.size() + c.suffix.size());
        EXPECT_EQ(out.substr(0, c.prefix.size()), c.prefix);
        EXPECT_EQ(out.substr(out.size() - c.suffix.size()), c.suffix);
        // The four parts are joined without separators. The newline belongs to the line itself, so
        // the reset sequence checked above comes after it.
        EXPECT_NE(out.find(",\"n=3 s\"\n"), std::string::npos);
    }
}

// A part with a side effect shows whether formatting ran.
struct FormatCounter
{
    // A pointer, so that copies of the part made on the way to the stream still count in one
    // place.
    int* count;
    friend std::ostream& operator<<(std::ostream& os, const FormatCounter& counter)
    {
        ++*counter.count;
        return os;
    }
};

TEST_F(LogLineTest, DisabledMessageIsNotFormatted)
{
    mLog->getConf().mLogInRelease = true;
    mLog->getConf().mCategories["x"] = kLogError;
    int formatted = 0;
    mLog->buildLog("x", kLogInfo, FormatCounter{&formatted});
    EXPECT_EQ(formatted, 0);
    mLog->buildLog("x", kLogError, FormatCounter{&formatted});
    EXPECT_EQ(formatted, 1);
}

TEST_F(LogLineTest, KillResetsToSilentDefaults)
{
    mLog->getConf().mLogInRelease = true;
    // Read before kill(), since mLog may not be used afterwards.
    const auto firstStart = mLog->getStartTime();
    CSingleton<CLog>::kill();
    CLog* fresh = CSingleton<CLog>::getInstance();
    EXPECT_FALSE(fresh->getConf().mLogInRelease);
    EXPECT_FALSE(fresh->isEnabled("common", kLogAssert));
    // Not a strict comparison, because the clock may not have advanced between the two instances.
    EXPECT_GE(fresh->getStartTime(), firstStart);
}
}
