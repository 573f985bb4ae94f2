/*
 * Loads a configuration whose first line is 32 MiB long and checks that the heap grows by less
 * than 64 KiB meanwhile. The warning still prints the whole line, so std::cout is pointed at a
 * sink that counts characters instead of storing them, which would spoil the measure.
 */
#include "HeapUse.h"
#include "ScratchFolder.h"
#include "logger/CLog.h"
#include "logger/LogConfLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
// Stands for the console: counts what is written and keeps only its start.
class CCountingSink : public std::streambuf
{
public:
    std::size_t Count() const { return mCount; }
    const std::string& Start() const { return mStart; }

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
        {
            const char ch = traits_type::to_char_type(c);
            xsputn(&ch, 1);
        }
        // Any value other than eof tells the stream that the character was taken.
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const auto size = static_cast<std::size_t>(n);
        if (mStart.size() < kKept)
            mStart.append(s, std::min(size, kKept - mStart.size()));
        mCount += size;
        // The full count is returned although little is kept; a smaller one would put the stream
        // into an error state.
        return n;
    }

private:
    static constexpr std::size_t kKept = 80;
    std::size_t mCount = 0;
    std::string mStart;
};

TEST(LongLineHeapTest, LineOverTheLimitIsSkippedWithoutHoldingIt)
{
    constexpr std::size_t kPiece = 1 << 20;
    constexpr std::size_t kLength = 32 * kPiece;
    CScratchFolder folder("logconf-heap");
    const std::string path = (folder.Path() / "log.conf").string();
    {
        // The inner block closes the file, so its content is complete before the reload.
        std::ofstream file(path, std::ios::binary);
        const std::string piece(kPiece, 'x');
        for (std::size_t written = 0; written < kLength; written += kPiece)
            file << piece;
        file << "\nalpha info\n";
    }

    // The logger takes the console's buffer as its own at creation and gives it back when it goes.
    CSingleton<CLog>::kill();
    CLog* log = CSingleton<CLog>::getInstance();
    CCountingSink console;
    std::streambuf* savedCout = std::cout.rdbuf(&console);
    const std::ios::fmtflags savedFlags = std::cout.flags();

    HeapUse::StartMeasure();
    log->reloadConfImpl(path, "", false, true);
    // The rise is read before the checks below allocate memory of their own.
    const std::size_t rise = HeapUse::PeakRise();

    // std::cout must let go of the local sink before it is destroyed.
    std::cout.rdbuf(savedCout);
    std::cout.flags(savedFlags);
    EXPECT_LT(rise, std::size_t{64} << 10);
    EXPECT_EQ(log->getConf().mCategories.count("alpha"), 1u);
    const std::string warning = LogConfLines::kNotWellFormed;
    // The 1 is the newline behind the warning.
    EXPECT_EQ(console.Count(), warning.size() + kLength + 1);
    // 80 must match kKept in the sink.
    EXPECT_EQ(console.Start(), warning + std::string(80 - warning.size(), 'x'));
    CSingleton<CLog>::kill();
}
}
