/*
 * Loads the logger's text configuration and directs standard output to the log file it names. Each
 * line is either skipped or split into a key and a value; known keys set options, and other keys
 * become categories with a threshold. The result is built in a separate Conf and replaces the
 * current one after the whole file has been read. Then the output name gets its override and
 * suffix, the file is opened, and std::cout is pointed at it, in that order.
 */
#include "logger/CLog.h"

#include "location.h"
#include "logger/LogConfLines.h"
#include "logger/LogFileName.h"
#include "stlutils/utils.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
// What the C decimal conversion reads (sign, leading digits, 0 without digits), kept in range.
int32_t ReadAtoi(const std::string& value)
{
    // "12abc" reads as 12 and "abc" as 0. The clamp matters where long is wider than 32 bits:
    // 3000000000 becomes 2147483647 instead of wrapping to a negative number.
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(parsed, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

// Differs from ReadAtoi on overflow: 3000000000 gives 0 here, which leaves the flag off.
int32_t ReadDebugAllValue(const std::string& value)
{
    try
    {
        return std::stoi(value);
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
    catch (const std::out_of_range&)
    {
        return 0;
    }
}

std::string LocationText(Orvane::Location location)
{
    std::string text;
    Orvane::GetLocation(location, text);
    return text;
}

// The folder of the configuration file, for a placeholder at `open` in `name` ending at `close`.
std::string ConfFolder(const std::string& confPath, const std::string& name, std::size_t open, std::size_t close)
{
    std::string folder = Orvane::GetFolder(confPath);
    // A configuration file named without a folder lies in the working directory: a name that
    // would start with the "/" after the placeholder gets "." rather than the root. Anywhere
    // else the empty folder stays as it is.
    const bool leadsToRoot = open == 0 && name.compare(close + 1, 1, "/") == 0;
    // The check for a leading '/' separates "/log.conf", whose folder is also empty but really is
    // the root, from a bare "log.conf". With "${CONF_DIR}/x.log" the first leads to "/x.log" and
    // the second to "./x.log".
    if (folder.empty() && !confPath.starts_with('/') && leadsToRoot)
        folder = ".";
    return folder;
}

// Replaces the first placeholder of the value; an unknown or unclosed one stays as written.
std::string ExpandOutputFile(const std::string& value, const std::string& confPath)
{
    std::string name = value;
    const std::size_t open = name.find("${");
    if (open != std::string::npos)
    {
        const std::size_t close = name.find('}', open);
        if (close != std::string::npos)
        {
            const std::string placeholder = name.substr(open, close - open + 1);
            std::string replacement;
            bool known = true;
            if (placeholder == "${USER_DIR}")
                replacement = LocationText(Orvane::UserHome);
            else if (placeholder == "${DOWNLOADS_DIR}")
                replacement = LocationText(Orvane::Downloads);
            else if (placeholder == "${DESKTOP_DIR}")
                replacement = LocationText(Orvane::Desktop);
            else if (placeholder == "${CONF_DIR}")
                replacement = ConfFolder(confPath, name, open, close);
            else
                known = false;
            if (known)
                name.replace(open, placeholder.size(), replacement);
        }
    }

    // A bare file name goes to the desktop folder. That text already ends in '/', and the doubled
    // slash counts as one in a POSIX path.
    if (name.find_first_of("/\\") == std::string::npos)
        name = LocationText(Orvane::Desktop) + "/" + name;
    return name;
}

// Advances the counter kept on disk and returns it. With rotation 3, successive runs yield 0, 1,
// 2, 0; a missing or unreadable counter starts at 0. The rotation must be at least 1 because it is
// the divisor, which the caller checks.
int32_t NextRotationIndex(const std::string& counterFile, int32_t rotation)
{
    int32_t index = 0;
    std::ifstream counterIn(counterFile);
    if (counterIn.is_open())
    {
        int32_t last = 0;
        // Widened to 64 bits so that a stored 2147483647 does not overflow on the increment.
        if (counterIn >> last)
            index = static_cast<int32_t>((int64_t{last} + 1) % rotation);
    }
    // Closed before the same file is truncated and rewritten below.
    counterIn.close();

    std::ofstream counterOut(counterFile, std::ios::out | std::ios::trunc);
    if (counterOut.is_open())
        counterOut << index;
    return index;
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

bool IsComment(const std::string& line)
{
    // The marker has to be the very first character; an indented one does not make the line a
    // comment.
    return line.starts_with("//") || line.starts_with('#');
}

void Echo(const char* label, const std::string& value)
{
    std::cout << label << value << std::endl;
}

// Matching is case-sensitive. An unknown word is reported and yields the error threshold, so the
// category still logs errors and anything more severe.
ELogLevel LevelOfWord(const std::string& word)
{
    const auto found = std::find_if(CLog::kLogLevelStrings.begin(), CLog::kLogLevelStrings.end(),
                                    [&word](const char* known) { return word == known; });
    if (found == CLog::kLogLevelStrings.end())
    {
        std::cout << "Log level " << word << " not existing." << '\n';
        return kLogError;
    }
    return static_cast<ELogLevel>(found - CLog::kLogLevelStrings.begin());
}

void ParseLine(std::string line, const std::string& confPath, bool verbose, CLog::Conf& conf)
{
    const std::size_t zero = line.find('\0');
    if (zero != std::string::npos)
        line.erase(zero);
    // ReadLine has already taken the '\n'; dropping '\r' keeps files with CRLF endings from
    // carrying it into the value.
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }), line.end());

    if (IsBlank(line) || IsComment(line))
        return;

    std::vector<std::string> words;
    Orvane::stlutils::tokenize(line, words, "\t ");
    // These lines are dropped before the word count is checked, so they cause no warning whatever
    // their shape.
    if (!words.empty() && words.front().starts_with("PERF_"))
        return;
    // Exactly two words are required, so a value, including an output path, cannot contain blanks
    // or tabs.
    if (words.size() != 2)
    {
        std::cout << LogConfLines::kNotWellFormed << line << std::endl;
        return;
    }

    const std::string& key = words[0];
    const std::string& value = words[1];
    if (key == "OutputFile")
    {
        Echo("## OutputFile : ", value);
        conf.mOutputFileName = ExpandOutputFile(value, confPath);
    }
    else if (key == "LogRotate")
    {
        Echo("## LogRotate : ", value);
        conf.mLogRotate = ReadAtoi(value);
        // Rotation and date stamp exclude each other. Together with the check under
        // ExtendedFilename this makes a positive LogRotate win whichever of the two lines comes
        // first.
        if (conf.mLogRotate >= 1)
            conf.mExtendedFilename = false;
    }
    else if (key == "ExtendedFilename")
    {
        Echo("## ExtendedFilename : ", value);
        if (conf.mLogRotate == 0)
            conf.mExtendedFilename = ReadAtoi(value) > 0;
    }
    else if (key == "LogInRelease")
    {
        Echo("## LogInRelease : ", value);
        conf.mLogInRelease = ReadAtoi(value) > 0;
    }
    else if (key == "LogOutputColors")
    {
        Echo("## LogOutputColors : ", value);
        conf.mLogOutputColors = ReadAtoi(value) > 0;
    }
    else if (key == "CsvFormat")
    {
        Echo("## CsvFormat : ", value);
        conf.mCsvFormat = ReadAtoi(value) > 0;
    }
    else if (key == "DebugAllFlag")
    {
        Echo("## DebugAllFlag : ", value);
        conf.mDebugAllFlag = ReadDebugAllValue(value) > 0;
    }
    else
    {
        if (verbose)
            std::cout << "## Category : " << std::setw(12) << key << " level : " << value << std::endl;
        // The flag affects category lines below its own line; those above it keep their written
        // level. While it is set, the level word is not looked at.
        const ELogLevel level = conf.mDebugAllFlag ? kLogDebug : LevelOfWord(value);
        // emplace keeps an existing entry, so the first line for a category wins over later
        // duplicates.
        conf.mCategories.emplace(key, level);
    }
}

void ParseFile(const std::string& confPath, bool verbose, CLog::Conf& conf)
{
    std::ifstream file(confPath);
    std::string line;
    // Longer lines are warned about and skipped rather than cut into something the file did not say.
    while (LogConfLines::ReadLine(file, line, std::cout))
        ParseLine(line, confPath, verbose, conf);
}
}

void CLog::reloadConfImpl(const std::string& confPath, const std::string& outputOverride, bool verbose,
                          bool reportMissing)
{
    bool readFile = false;
    if (confPath.empty())
    {
        std::cout << "#### Log conf file empty." << std::endl;
    }
    else
    {
        std::cout << std::left;
        if (verbose)
            std::cout << "## Config File : " << confPath << std::endl;

        // Opened just to test that the file can be read; if it cannot, the current configuration
        // stays in force.
        std::ifstream probe(confPath);
        if (!probe.is_open())
        {
            if (reportMissing)
                std::cout << "Conf file " << confPath << " not found." << std::endl;
        }
        else
        {
            probe.close();
            readFile = true;
        }
    }

    if (readFile)
    {
        if (verbose)
            std::cout << "###################### " << std::endl
                      << "## Log Conf parsing ## " << std::endl
                      << "###################### " << std::endl;

        // Starting from a fresh Conf returns options missing from the file to their defaults
        // instead of keeping earlier values.
        Conf parsed;
        ParseFile(confPath, verbose, parsed);

        // The console gets its buffer back before the file it points at is closed.
        if (mConf.mLogFile.is_open() && std::cout.rdbuf() == mConf.mLogFile.rdbuf())
            std::cout.rdbuf(mSavedCoutBuffer);
        mConf.mLogFile.close();
        // The stream in the parsed Conf was never opened, so after this move the open further down
        // takes effect.
        mConf = std::move(parsed);

        if (verbose)
            std::cout << "###################### " << std::endl;
    }

    // Applied after parsing and before the suffix, so the override beats the file's OutputFile and
    // is itself rotated or stamped.
    if (!outputOverride.empty())
        mConf.mOutputFileName = outputOverride;

    std::string& name = mConf.mOutputFileName;
    if (!name.empty())
    {
        if (mConf.mLogRotate >= 1)
        {
            // Taken once from the unchanged name and valid for both insertions: "app.log" gives
            // position 3, the counter file "app_N.log" and, for index 0, the log "app_0.log".
            const std::size_t position = LogFileName::ExtensionPosition(name);
            std::string counterFile = name;
            counterFile.insert(position, "_N");
            const int32_t index = NextRotationIndex(counterFile, mConf.mLogRotate);
            name.insert(position, "_" + std::to_string(index));
        }
        else if (mConf.mExtendedFilename)
        {
            // The stamp comes from the logger's start time, not from the time of the reload. It
            // goes behind the extension, as in "app.log_2026_Dec__5_06-14-48".
            const std::string stamp = LogFileName::DateStamp(std::chrono::system_clock::to_time_t(mStartTime));
            if (!stamp.empty())
                name += "_" + stamp;
        }
    }

    if (verbose)
        std::cout << "## Final Output File : " << name << std::endl;

    if (!mConf.mLogFile.is_open())
        mConf.mLogFile.open(name, std::ios::out | std::ios::trunc);

    if (mConf.mLogFile.is_open())
    {
        mConf.mLogFileOpen = true;
        std::cout << "#### Redirect stdout to file " << name << std::endl;
        // When the file has just been opened, the message before this line reaches the previous
        // target and the one after it is the first text in the file.
        std::cout.rdbuf(mConf.mLogFile.rdbuf());
        std::cout << "#### Stdout redirected to file " << name << std::endl;
        return;
    }

    if (verbose)
        std::cout << "#### Output file not open (" << name << ")" << std::endl;
}

void CLog::reloadConf(const std::string& confPath, bool verbose, bool reportMissing)
{
    std::lock_guard<std::mutex> lock(mMutex);
    reloadConfImpl(confPath, {}, verbose, reportMissing);
}
