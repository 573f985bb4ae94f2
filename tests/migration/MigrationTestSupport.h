/*
 * Shared helpers for the migration tests: builders for headers, presets and stored slot values,
 * comparisons of the migrated result, and a capture of log output. A test builds a preset, runs
 * the migration on it and passes it to the Expect functions, which check the listed keys and
 * ignore others. LogCapture swaps global state, the logger instance and the buffer of std::cout,
 * for as long as it lives.
 */
#pragma once

#include "PresetData.h"
#include "logger/CLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace MigrationTest
{
using Orvane::JuceOrvaneLib::InstrumentId;
using Orvane::JuceOrvaneLib::PresetData;
using Orvane::JuceOrvaneLib::PresetDataId;

using Floats = std::map<std::string, float>;
using Strings = std::map<std::string, std::string>;
// A key mapped to nullopt must be absent.
using ExpectedFloats = std::map<std::string, std::optional<float>>;
using ExpectedStrings = std::map<std::string, std::optional<std::string>>;

inline PresetDataId Header(InstrumentId id, bool factory = true, std::string version = {})
{
    PresetDataId header;
    header.mInstrumentId = id;
    header.mIsFactory = factory;
    header.mBank = factory ? "Factory" : "User";
    header.mVersion = std::move(version);
    return header;
}

// Leaves the part list alone; tests that need parts assign mParts afterwards.
inline PresetData Preset(const PresetDataId& header, const Floats& floats = {}, const Strings& strings = {})
{
    PresetData preset;
    preset.mId = header;
    preset.mParameters.insert(floats.begin(), floats.end());
    preset.mStringParameters.insert(strings.begin(), strings.end());
    return preset;
}

// Slot values are stored as the 4 bytes of the number, least significant first.
inline std::string Slot(std::uint32_t value)
{
    // The braces build the string from four separate characters, so zero bytes are kept and the
    // length is always 4. Slot(120) is 78 00 00 00 in hex, and Slot(kFlag | 12) is 0C 00 00 80.
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
}

// Top bit of a slot value, so it ends up in the last stored byte.
inline constexpr std::uint32_t kFlag = 0x80000000u;

// Exact comparison: the rules promise single-precision results bit for bit.
inline void ExpectFloats(const PresetData& preset, const ExpectedFloats& expected)
{
    for (const auto& [key, value] : expected)
    {
        const auto found = preset.mParameters.find(key);
        if (!value)
        {
            EXPECT_TRUE(found == preset.mParameters.end()) << "'" << key << "' should be absent";
            continue;
        }
        if (found == preset.mParameters.end())
        {
            ADD_FAILURE() << "'" << key << "' is missing";
            continue;
        }
        // Comparing bits tells 0.0 from -0.0 and lets a NaN equal an identical NaN, which == on
        // floats would not do.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(found->second), std::bit_cast<std::uint32_t>(*value))
            << "'" << key << "' is " << found->second << ", expected " << *value;
    }
}

// Compares whole strings, so leftover or missing bytes fail too. Each mismatch is reported without
// stopping, so one run shows all wrong keys.
inline void ExpectStrings(const PresetData& preset, const ExpectedStrings& expected)
{
    for (const auto& [key, value] : expected)
    {
        const auto found = preset.mStringParameters.find(key);
        if (!value)
            EXPECT_TRUE(found == preset.mStringParameters.end()) << "'" << key << "' should be absent";
        else if (found == preset.mStringParameters.end())
            ADD_FAILURE() << "'" << key << "' is missing";
        else
            EXPECT_EQ(found->second, *value) << "'" << key << "'";
    }
}

// Sends the logger's console output of category "common" (notice and up) into a string.
class LogCapture
{
public:
    LogCapture()
    {
        // Start from a new logger instance, so settings from earlier tests do not leak in.
        CSingleton<CLog>::kill();
        CLog* log = CSingleton<CLog>::getInstance();
        log->getConf().mLogInRelease = true;
        // Count looks for the plain message directly followed by a newline, which colour codes in
        // between would break.
        log->getConf().mLogOutputColors = false;
        log->getConf().mCategories["common"] = kLogNotice;
        mSaved = std::cout.rdbuf(mCaptured.rdbuf());
    }
    ~LogCapture()
    {
        // Must happen before mCaptured is destroyed, or std::cout would keep pointing at a dead
        // buffer.
        std::cout.rdbuf(mSaved);
        CSingleton<CLog>::kill();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return mCaptured.str(); }
    // Counts lines that end with exactly this message after the "| " separator; a longer text that
    // merely contains it does not count.
    std::size_t Count(const std::string& message) const
    {
        const std::string text = Text();
        const std::string line = "| " + message + "\n";
        std::size_t count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

private:
    std::ostringstream mCaptured;
    std::streambuf* mSaved = nullptr;
};

// Has to match the logged text character for character, because Count compares it literally.
inline const std::string kMoreThanThreeNumbers =
    "Version provided with more than 3 numbers. Be careful, comparison is only performed on the 3 first numbers";
} // namespace MigrationTest
