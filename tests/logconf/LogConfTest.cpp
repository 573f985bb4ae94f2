/*
 * Writes small configuration files into a temporary folder, loads them into the CLog singleton and
 * checks the resulting settings, the console output and the log files on disk. The fixture changes
 * process-wide state: the buffer of std::cout, the current folder, "HOME" and the singleton
 * itself, so SetUp and TearDown must stay mirror images. A test goes through WriteConf, Reload and
 * then Conf, Printed or ReadFile. Tables call NewRun before a row when it must start from default
 * settings.
 */
#include "logger/CLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test gets a fresh logger, a temporary working directory and a "HOME" inside it; the
// standard output stream is captured until a reload points it at a log file.
class LogConfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedFlags = std::cout.flags();
        // The capture must be in place before getInstance below, because a new logger takes the
        // buffer std::cout has then as its console.
        mSavedCout = std::cout.rdbuf(mCaptured.rdbuf());
        mSavedCwd = fs::current_path();
        // mkdtemp writes the real folder name over the X characters, so it needs a buffer it can
        // change, and pattern holds the finished path afterwards.
        std::string pattern = (fs::temp_directory_path() / "logconf_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mWorkDir = pattern;
        // Relative names such as "./app.log" now land in the temporary folder.
        fs::current_path(mWorkDir);

        if (const char* home = std::getenv("HOME"))
            mSavedHome = home;
        mHome = (mWorkDir / "home").string();
        // An output name without a folder goes to the Desktop, and the log file can be opened
        // there only if that folder exists.
        fs::create_directories(mHome + "/Desktop");
        setenv("HOME", mHome.c_str(), 1);

        // A logger left over from earlier would keep its settings and its old console buffer, so
        // it is dropped before a new one is made.
        CSingleton<CLog>::kill();
        mLog = CSingleton<CLog>::getInstance();
    }

    void TearDown() override
    {
        // The logger goes first because it hands its console buffer back to std::cout as it ends.
        // In the other order std::cout would be left pointing into mCaptured, which dies with the
        // fixture.
        CSingleton<CLog>::kill();
        std::cout.rdbuf(mSavedCout);
        std::cout.flags(mSavedFlags);
        if (mSavedHome)
            setenv("HOME", mSavedHome->c_str(), 1);
        else
            unsetenv("HOME");
        // The current folder is left before it is deleted.
        fs::current_path(mSavedCwd);
        // With an error code remove_all reports a failed clean-up there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(mWorkDir, ignored);
    }

    // The name may contain a folder, which is created when needed. The path returned is absolute,
    // so a test that wants a bare name passes that to Reload itself.
    std::string WriteConf(const std::string& content, const std::string& name = "log.conf")
    {
        const fs::path path = mWorkDir / name;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before a reload reads it.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    void Reload(const std::string& path, const std::string& override = "", bool verbose = false,
                bool reportMissing = true)
    {
        mLog->reloadConfImpl(path, override, verbose, reportMissing);
    }

    // A new logger, as a new run of the tool would have.
    void NewRun()
    {
        // Killing the logger comes first, as it brings std::cout back to mCaptured if a log file
        // was open. Files in the work folder stay, which lets a rotation counter carry over from
        // one run to the next.
        CSingleton<CLog>::kill();
        mCaptured.str("");
        mLog = CSingleton<CLog>::getInstance();
    }

    std::string Printed() const { return mCaptured.str(); }
    // The reference also lets a test plant values before a reload and see whether they survive it.
    CLog::Conf& Conf() { return mLog->getConf(); }

    CLog* mLog = nullptr;
    std::ostringstream mCaptured;
    std::streambuf* mSavedCout = nullptr;
    std::ios::fmtflags mSavedFlags{};
    fs::path mSavedCwd;
    fs::path mWorkDir;
    std::string mHome;
    std::optional<std::string> mSavedHome;
};

TEST_F(LogConfTest, IgnoredLinesGiveTheDefaults)
{
    // Blank lines, comments at the start of a line and "PERF_" lines are passed over silently.
    // "PERF_x a b c" has four words and would otherwise draw the warning for lines that are not
    // well-formed.
    Reload(WriteConf("// comment\n#comment\n\n   \n\t \nPERF_Timer on\nPERF_x a b c\n"));
    EXPECT_EQ(Printed(), "");
    EXPECT_TRUE(Conf().mCategories.empty());
    EXPECT_TRUE(Conf().mOutputFileName.empty());
    EXPECT_FALSE(Conf().mLogFileOpen);
    EXPECT_TRUE(Conf().mExtendedFilename);
    EXPECT_TRUE(Conf().mLogOutputColors);
    EXPECT_FALSE(Conf().mLogInRelease);
}

TEST_F(LogConfTest, MalformedAndOddLines)
{
    // Two words make a valid line. With spaces in front, "# note" is no comment but a category "#"
    // with the level "note". Level names are case-sensitive, so "Info" is unknown too, and an
    // unknown level is reported and stored as kLogError.
    Reload(WriteConf("a b c\nsingle\n  # note\nalpha Info\n"));
    EXPECT_EQ(Printed(), "## WARNING : this line is ignored as not well-formed a b c\n"
                         "## WARNING : this line is ignored as not well-formed single\n"
                         "Log level note not existing.\n"
                         "Log level Info not existing.\n");
    EXPECT_EQ(Conf().mCategories, (std::map<std::string, ELogLevel, std::less<>>{{"#", kLogError},
                                                                                {"alpha", kLogError}}));
}

TEST_F(LogConfTest, Settings)
{
    struct Case
    {
        const char* text;
        int32_t rotate;
        bool extended;
        bool inRelease;
        bool colors;
        bool csv;
        bool debugAll;
    };
    // A LogRotate above zero leaves ExtendedFilename off, whichever line comes first. After
    // LogRotate -1 the line "ExtendedFilename 0" has no effect and the default stays on. Numbers
    // are read from their leading digits, so "1x" and "2x" switch a flag on, while "abc" and a
    // negative value leave it off. For DebugAllFlag, a number too large for the type also counts
    // as off.
    for (const Case& c : {
             Case{"LogRotate 3\nExtendedFilename 1\n", 3, false, false, true, false, false},
             Case{"ExtendedFilename 1\nLogRotate 2\n", 2, false, false, true, false, false},
             Case{"ExtendedFilename 0\nLogRotate 0\n", 0, false, false, true, false, false},
             Case{"LogRotate -1\nExtendedFilename 0\n", -1, true, false, true, false, false},
             Case{"LogRotate x3\n", 0, true, false, true, false, false},
             Case{"LogInRelease 1x\nLogOutputColors 0\nCsvFormat 2\n", 0, true, true, false, true, false},
             Case{"LogInRelease abc\nCsvFormat -4\n", 0, true, false, true, false, false},
             Case{"LogInRelease 1\nLogInRelease 0\n", 0, true, false, true, false, false},
             Case{"DebugAllFlag 1\n", 0, true, false, true, false, true},
             Case{"DebugAllFlag abc\n", 0, true, false, true, false, false},
             Case{"DebugAllFlag 99999999999\n", 0, true, false, true, false, false},
             Case{"DebugAllFlag 2x\n", 0, true, false, true, false, true},
         })
    {
        SCOPED_TRACE(c.text);
        NewRun();
        Reload(WriteConf(c.text));
        EXPECT_EQ(Conf().mLogRotate, c.rotate);
        EXPECT_EQ(Conf().mExtendedFilename, c.extended);
        EXPECT_EQ(Conf().mLogInRelease, c.inRelease);
        EXPECT_EQ(Conf().mLogOutputColors, c.colors);
        EXPECT_EQ(Conf().mCsvFormat, c.csv);
        EXPECT_EQ(Conf().mDebugAllFlag, c.debugAll);
    }
}

TEST_F(LogConfTest, SettingsAreEchoed)
{
    // The folder does not exist, so no log file takes over the output and the whole echo can be
    // read from the console. The echo repeats the text of the line, not its effect: "abc" is shown
    // although it leaves the flag off, and ExtendedFilename shows 1 although LogRotate 3 keeps it
    // off.
    Reload(WriteConf("LogRotate 3\nExtendedFilename 1\nLogInRelease 1\nLogOutputColors 0\nCsvFormat 0\n"
                     "DebugAllFlag abc\nOutputFile /nonexistent/dir/app.log\n"));
    EXPECT_EQ(Printed(), "## LogRotate : 3\n## ExtendedFilename : 1\n## LogInRelease : 1\n## LogOutputColors : 0\n"
                         "## CsvFormat : 0\n## DebugAllFlag : abc\n## OutputFile : /nonexistent/dir/app.log\n");
}

TEST_F(LogConfTest, Categories)
{
    // The first line for a category wins, so "alpha" stays at info and "beta" at notice. While
    // DebugAllFlag is on, new categories get kLogDebug whatever their level says, and "bogus" is
    // not even reported. The flag acts from its line onwards, so "epsilon" after the 0 gets its
    // own level again.
    Reload(WriteConf("alpha info\nalpha error\nbeta notice\nDebugAllFlag 1\ngamma bogus\nbeta error\ndelta except\n"
                     "DebugAllFlag 0\nepsilon assert\n"));
    EXPECT_EQ(Printed(), "## DebugAllFlag : 1\n## DebugAllFlag : 0\n");
    EXPECT_EQ(Conf().mCategories, (std::map<std::string, ELogLevel, std::less<>>{{"alpha", kLogInfo},
                                                                                {"beta", kLogNotice},
                                                                                {"gamma", kLogDebug},
                                                                                {"delta", kLogDebug},
                                                                                {"epsilon", kLogAssert}}));
    EXPECT_FALSE(Conf().mDebugAllFlag);
}

TEST_F(LogConfTest, LineReading)
{
    // With " info" behind it this name makes a line of exactly 255 characters, the longest that is
    // read; the next name makes 256.
    const std::string name255(250, 'c');
    const std::string name256(251, 'd');
    std::string text = "alpha info\r\nbeta\tnotice\r\n" + name255 + " info\n" + name256 + " info\ngamma warning";
    // The zero byte ends the level, so "error" is read and "junk" is dropped.
    text += std::string("\ndelta error") + '\0' + "junk\n";
    Reload(WriteConf(text));

    EXPECT_EQ(Conf().mCategories.count("alpha"), 1u);
    EXPECT_EQ(Conf().mCategories.count("beta"), 1u);
    EXPECT_EQ(Conf().mCategories.count(name255), 1u);
    EXPECT_EQ(Conf().mCategories.count(name256), 0u);
    EXPECT_EQ(Conf().mCategories.count("gamma"), 1u);
    ASSERT_EQ(Conf().mCategories.count("delta"), 1u);
    EXPECT_EQ(Conf().mCategories.find("delta")->second, kLogError);
    // This also proves the level of "delta": an unknown level would end as kLogError as well, but
    // with a message. Likewise no message means that the carriage returns did not become part of a
    // level.
    EXPECT_EQ(Printed(), "## WARNING : this line is ignored as not well-formed " + name256 + " info\n");
}

TEST_F(LogConfTest, OutputFileNames)
{
    const std::string confDir = (mWorkDir / "conf").string();
    struct Case
    {
        std::string value;
        std::string confName;
        std::string expected;
    };
    // A name without a slash or backslash is put on the Desktop, with a double slash because the
    // Desktop path already ends in one. The folders for user, downloads and desktop bring their
    // own slash, the one for the configuration does not. A variable is replaced once, so the
    // second "${USER_DIR}" stays, as does the unknown "${HOME_DIR}".
    for (const Case& c : {
             Case{"app.log", "log.conf", mHome + "/Desktop//app.log"},
             Case{"./app.log", "log.conf", "./app.log"},
             Case{"${CONF_DIR}/app.log", "conf/log.conf", confDir + "/app.log"},
             Case{"${USER_DIR}logs/app.log", "log.conf", mHome + "/logs/app.log"},
             Case{"${DOWNLOADS_DIR}app.log", "log.conf", mHome + "/Downloads/app.log"},
             Case{"${DESKTOP_DIR}app.log", "log.conf", mHome + "/Desktop/app.log"},
             Case{"${HOME_DIR}/app.log", "log.conf", "${HOME_DIR}/app.log"},
             Case{"${USER_DIR}${USER_DIR}", "log.conf", mHome + "/${USER_DIR}"},
             Case{"a\\app.log", "log.conf", "a\\app.log"},
         })
    {
        SCOPED_TRACE(c.value);
        NewRun();
        // ExtendedFilename 0 keeps the date stamp off the name, so the expected text can be fixed.
        Reload(WriteConf("ExtendedFilename 0\nOutputFile " + c.value + "\n", c.confName));
        EXPECT_EQ(Conf().mOutputFileName, c.expected);
    }
}

TEST_F(LogConfTest, DesktopWithoutHome)
{
    // Without "HOME" the tilde stays in the path as plain text. It names a folder "~" inside the
    // work folder, which does not exist, so opening the file fails.
    unsetenv("HOME");
    Reload(WriteConf("ExtendedFilename 0\nOutputFile app.log\n"));
    EXPECT_EQ(Conf().mOutputFileName, "~/Desktop//app.log");
    EXPECT_FALSE(Conf().mLogFileOpen);
}

TEST_F(LogConfTest, ConfDirOfBareConfName)
{
    struct Case
    {
        std::string value;
        std::string expected;
    };
    // A bare configuration name has an empty folder. "${CONF_DIR}/app.log" would then begin at the
    // root and gets a dot in front, while "${CONF_DIR}app.log" shrinks to "app.log" and goes to
    // the Desktop like other bare names.
    for (const Case& c : {
             Case{"${CONF_DIR}/app.log", "./app.log"},
             Case{"${CONF_DIR}app.log", mHome + "/Desktop//app.log"},
             Case{"logs${CONF_DIR}/app.log", "logs/app.log"},
         })
    {
        SCOPED_TRACE(c.value);
        NewRun();
        WriteConf("ExtendedFilename 0\nOutputFile " + c.value + "\n");
        // The bare name is found because the work folder is the current folder.
        Reload("log.conf");
        EXPECT_EQ(Conf().mOutputFileName, c.expected);
    }
    EXPECT_TRUE(fs::exists(mHome + "/Desktop/app.log"));
    EXPECT_TRUE(fs::exists(mWorkDir / "app.log"));
}

TEST_F(LogConfTest, OpensTheLogFileAndRedirectsOutput)
{
    Reload(WriteConf("ExtendedFilename 0\nOutputFile ./app.log\nLogInRelease 0\ncommon notice\n"));
    ASSERT_TRUE(Conf().mLogFileOpen);
    // LogInRelease follows OutputFile and is still echoed on the console, since the log file is
    // opened only after the whole configuration is read.
    EXPECT_EQ(Printed(), "## ExtendedFilename : 0\n## OutputFile : ./app.log\n## LogInRelease : 0\n"
                         "#### Redirect stdout to file ./app.log\n");

    mLog->buildLog("common", kLogNotice, "into the file");
    // std::endl flushes, which matters because ReadFile opens the file a second time while the
    // logger still holds it.
    std::cout << "plain output" << std::endl;
    const std::string logged = ReadFile(mWorkDir / "app.log");
    EXPECT_TRUE(logged.starts_with("#### Stdout redirected to file ./app.log\n| ")) << logged;
    EXPECT_NE(logged.find("| notice  | into the file\n"), std::string::npos) << logged;
    EXPECT_TRUE(logged.ends_with("plain output\n")) << logged;
}

TEST_F(LogConfTest, DateStampFromStartTime)
{
    // The stamp comes from the logger's start time, so the test does not depend on the second in
    // which the reload runs.
    const std::time_t start = std::chrono::system_clock::to_time_t(mLog->getStartTime());
    std::tm local{};
    localtime_r(&start, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y_%b_%e_%H-%M-%S", &local);
    std::string stamp = buffer;
    // "%e" pads a one-digit day with a space, so the 5th gives two underscores in a row.
    std::replace(stamp.begin(), stamp.end(), ' ', '_');

    // No ExtendedFilename line is needed, as the stamp is on by default. It goes behind the
    // extension.
    Reload(WriteConf("OutputFile ./app.log\n"));
    EXPECT_EQ(Conf().mOutputFileName, "./app.log_" + stamp);
    EXPECT_TRUE(fs::exists(mWorkDir / ("app.log_" + stamp)));
}

TEST_F(LogConfTest, RotationAcrossRuns)
{
    const std::string conf = WriteConf("OutputFile ./app.log\nLogRotate 3\nExtendedFilename 1\n");
    // With LogRotate 3 the index runs through 0, 1 and 2 and then wraps to 0.
    for (int index : {0, 1, 2, 0, 1})
    {
        SCOPED_TRACE(index);
        NewRun();
        Reload(conf);
        const std::string name = "./app_" + std::to_string(index) + ".log";
        EXPECT_EQ(Conf().mOutputFileName, name);
        EXPECT_TRUE(Conf().mLogFileOpen);
        // The counter file has a literal N in place of the index and holds the index used last.
        EXPECT_EQ(ReadFile(mWorkDir / "app_N.log"), std::to_string(index));
        // The exact match shows that a file is emptied when its index comes round again; otherwise
        // the second run with 0 would leave two header lines.
        EXPECT_EQ(ReadFile(mWorkDir / name.substr(2)), "#### Stdout redirected to file " + name + "\n");
    }
}

TEST_F(LogConfTest, RotationCounterContents)
{
    struct Case
    {
        const char* stored;
        const char* expectedName;
    };
    // The next index is the stored number plus one, modulo 3: 7 gives 8 % 3 = 2. For -5 it is -4 %
    // 3 = -1, as the remainder keeps the sign in C++. Text without a number, an empty file and a
    // number too large start again at 0.
    for (const Case& c : {Case{"1", "./app_2.log"}, Case{"7\n", "./app_2.log"}, Case{"junk", "./app_0.log"},
                          Case{"", "./app_0.log"}, Case{"-5", "./app_-1.log"},
                          Case{"99999999999", "./app_0.log"}})
    {
        SCOPED_TRACE(c.stored);
        NewRun();
        std::ofstream(mWorkDir / "app_N.log") << c.stored;
        Reload(WriteConf("OutputFile ./app.log\nLogRotate 3\n"));
        EXPECT_EQ(Conf().mOutputFileName, c.expectedName);
    }
}

TEST_F(LogConfTest, RotationIndexGoesBeforeTheExtension)
{
    // The dot in the folder name must not be taken for an extension, or the index would land
    // inside "logs.d". With no extension it goes at the end.
    fs::create_directories(mWorkDir / "logs.d");
    Reload(WriteConf("OutputFile ./logs.d/app\nLogRotate 2\n"));
    EXPECT_EQ(Conf().mOutputFileName, "./logs.d/app_0");
    EXPECT_TRUE(fs::exists(mWorkDir / "logs.d" / "app_N"));
}

TEST_F(LogConfTest, RotationCounterNotWritable)
{
    // The rotation index still becomes part of the name when the counter can be neither read nor
    // written; it is then 0.
    Reload(WriteConf("OutputFile /nonexistent/dir/app.log\nLogRotate 2\n"));
    EXPECT_EQ(Conf().mOutputFileName, "/nonexistent/dir/app_0.log");
    EXPECT_FALSE(Conf().mLogFileOpen);
}

TEST_F(LogConfTest, ReloadsThatReadNothingKeepTheConfiguration)
{
    // The planted values differ from the defaults, so a reset would show. The rows share one
    // logger, and the values have to outlast all three reloads.
    Conf().mLogInRelease = true;
    Conf().mCategories.emplace("kept", kLogInfo);
    struct Case
    {
        const char* name;
        std::string path;
        bool reportMissing;
        std::string printed;
    };
    for (const Case& c : {Case{"empty path", "", true, "#### Log conf file empty.\n"},
                          Case{"missing, reported", "missing.conf", true, "Conf file missing.conf not found.\n"},
                          Case{"missing, quiet", "missing.conf", false, ""}})
    {
        SCOPED_TRACE(c.name);
        mCaptured.str("");
        Reload(c.path, "", false, c.reportMissing);
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_TRUE(Conf().mLogInRelease);
        EXPECT_EQ(Conf().mCategories.count("kept"), 1u);
        EXPECT_FALSE(Conf().mLogFileOpen);
    }
}

TEST_F(LogConfTest, UnreadableConfigurationDoesNotFail)
{
    // A folder exists but yields no lines. Unlike a missing file it counts as found, so the old
    // categories are cleared.
    fs::create_directories(mWorkDir / "folder.conf");
    Conf().mCategories.emplace("replaced", kLogInfo);
    Reload((mWorkDir / "folder.conf").string());
    EXPECT_FALSE(Conf().mLogFileOpen);
    EXPECT_EQ(Conf().mCategories.count("replaced"), 0u);
}

TEST_F(LogConfTest, OutputOverride)
{
    // The override wins over the OutputFile line, and the file named there is not even created.
    Reload(WriteConf("ExtendedFilename 0\nOutputFile ./a.log\n"), "./b.log");
    EXPECT_EQ(Conf().mOutputFileName, "./b.log");
    EXPECT_TRUE(fs::exists(mWorkDir / "b.log"));
    EXPECT_FALSE(fs::exists(mWorkDir / "a.log"));

    NewRun();
    // An override works without a configuration file too. It is taken as it stands, with no
    // variable replaced and no Desktop in front, but the date stamp is still added.
    Reload("", "${USER_DIR}c.log");
    EXPECT_TRUE(Conf().mOutputFileName.starts_with("${USER_DIR}c.log_")) << Conf().mOutputFileName;
}

TEST_F(LogConfTest, LogFileThatCannotBeOpened)
{
    for (bool verbose : {false, true})
    {
        SCOPED_TRACE(verbose);
        NewRun();
        Reload(WriteConf("ExtendedFilename 0\nOutputFile /nonexistent/dir/app.log\nLogInRelease 1\n"), "", verbose);
        EXPECT_FALSE(Conf().mLogFileOpen);
        // Comparing with verbose checks both ways: the message must appear in verbose mode and
        // must be absent otherwise.
        EXPECT_EQ(Printed().find("#### Output file not open (/nonexistent/dir/app.log)\n") != std::string::npos,
                  verbose);
        EXPECT_EQ(Printed().find("Redirect"), std::string::npos);
        // Clearing the capture makes sure the text found below was written after the failed
        // opening.
        mCaptured.str("");
        mLog->buildLog("common", kLogError, "to the console");
        EXPECT_NE(Printed().find("to the console"), std::string::npos);
    }
}

TEST_F(LogConfTest, VerboseDiagnostics)
{
    // Category lines are echoed in verbose mode only, unlike settings. With no OutputFile line the
    // final name is empty, and this is reported as a file that is not open.
    const std::string conf = WriteConf("alpha info\nExtendedFilename 0\n");
    Reload(conf, "", true);
    EXPECT_EQ(Printed(), "## Config File : " + conf + "\n"
                         "###################### \n"
                         "## Log Conf parsing ## \n"
                         "###################### \n"
                         "## Category : alpha        level : info\n"
                         "## ExtendedFilename : 0\n"
                         "###################### \n"
                         "## Final Output File : \n"
                         "#### Output file not open ()\n");
}

TEST_F(LogConfTest, SecondReloadReplacesConfigurationAndLogFile)
{
    Reload(WriteConf("ExtendedFilename 0\nOutputFile ./first.log\nfirst info\n"));
    ASSERT_TRUE(Conf().mLogFileOpen);
    // The second log file cannot be opened, which shows that the first is closed all the same and
    // not kept as a fallback.
    Reload(WriteConf("ExtendedFilename 0\nOutputFile /nonexistent/second.log\nsecond info\n", "second.conf"));

    EXPECT_FALSE(Conf().mLogFileOpen);
    EXPECT_EQ(Conf().mCategories.count("first"), 0u);
    EXPECT_EQ(Conf().mCategories.count("second"), 1u);
    // With no log file open any more, output reaches the console again.
    std::cout << "after" << std::endl;
    EXPECT_TRUE(Printed().ends_with("after\n")) << Printed();
    // The second file's settings were echoed while the first log file was still open.
    EXPECT_EQ(ReadFile(mWorkDir / "first.log"), "#### Stdout redirected to file ./first.log\n"
                                                "## ExtendedFilename : 0\n"
                                                "## OutputFile : /nonexistent/second.log\n");
}

TEST_F(LogConfTest, ReloadConfTakesAndReleasesTheMutex)
{
    mLog->reloadConf(WriteConf("ExtendedFilename 0\nOutputFile ./app.log\n"), false, true);
    EXPECT_TRUE(Conf().mLogFileOpen);
    // try_lock turns a mutex that is still held into a failed check, where lock could wait for
    // ever.
    ASSERT_TRUE(mLog->getMutex().try_lock());
    mLog->getMutex().unlock();
}
}
