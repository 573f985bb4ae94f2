// The log on a file whose writes fail now and then: a line that cannot be
// written must not take the lines after it along.
#include "logger/CLog.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace
{
// Holds what is put until the stream flushes, then writes it to mFile, or
// drops it when that write is one of the failing ones (counted from 1).
class CFailingWrites : public std::streambuf
{
public:
    explicit CFailingWrites(std::set<int> failing) : mFailing(std::move(failing)) {}

    std::string mFile;
    int mWrites = 0;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        mPending.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            mPending.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        if (mPending.empty())
            return 0;
        const bool fails = mFailing.count(++mWrites) != 0;
        if (!fails)
            mFile += mPending;
        mPending.clear();
        return fails ? -1 : 0;
    }

private:
    std::set<int> mFailing;
    std::string mPending;
};

struct Case
{
    const char* name;
    std::set<int> failing;
    std::vector<std::string> written; // the messages that reach the file, in order
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Preset loading, the end of the render, the outcome and the closing line.
const std::vector<std::string> kLines = {
    "[SampleGenerator] PrepareVST3Loader for a.preset",
    "[SampleGenerator] generation done",
    "[Sample Generator] Generating a.preset DONE",
    "Sample generation took : 12 ms from the sample generator)",
};

const Case kCases[] = {
    {"FirstLine", {1}, {kLines[1], kLines[2], kLines[3]}},
    {"LineBeforeOutcome", {2}, {kLines[0], kLines[2], kLines[3]}},
    {"TwoInARow", {1, 2}, {kLines[2], kLines[3]}},
    {"OutcomeLine", {3}, {kLines[0], kLines[1], kLines[3]}},
    {"EveryLine", {1, 2, 3, 4}, {}},
};

class FailedWriteTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        CSingleton<CLog>::kill();
        mSaved = std::cout.rdbuf(&mBuffer);
        CLog::Conf& conf = CSingleton<CLog>::getInstance()->getConf();
        // Opened only to put the logger in its log-file mode; the lines go to mBuffer.
        conf.mLogFile.open("/dev/null", std::ios::out);
        ASSERT_TRUE(conf.mLogFile.is_open());
        conf.mLogFileOpen = true;
        conf.mCategories["recommendation"] = kLogNotice;
    }
    void TearDown() override
    {
        CSingleton<CLog>::kill();
        std::cout.rdbuf(mSaved);
        std::cout.clear();
    }

    // The message of each line in the file; each line must be whole.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        std::istringstream file(mBuffer.mFile);
        for (std::string line; std::getline(file, line);)
        {
            EXPECT_TRUE(line.starts_with("| ")) << line;
            const std::string level = " | notice  | ";
            const std::size_t at = line.find(level);
            EXPECT_NE(at, std::string::npos) << line;
            if (at != std::string::npos)
                messages.push_back(line.substr(at + level.size()));
        }
        EXPECT_TRUE(mBuffer.mFile.empty() || mBuffer.mFile.ends_with('\n')) << mBuffer.mFile;
        return messages;
    }

    CFailingWrites mBuffer{GetParam().failing};
    std::streambuf* mSaved = nullptr;
};

TEST_P(FailedWriteTest, OnlyTheFailedLinesAreLost)
{
    for (const std::string& line : kLines)
        CSingleton<CLog>::getInstance()->buildLog("recommendation", kLogNotice, line);

    EXPECT_EQ(mBuffer.mWrites, static_cast<int>(kLines.size())) << "every line is tried";
    EXPECT_EQ(Messages(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedWriteTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
}
