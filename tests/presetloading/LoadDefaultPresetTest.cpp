/*
 * Runs the default preset loader on real files in a scratch folder and compares both the resulting
 * preset and the captured log text. The fixture writes small text archives and hands back their
 * paths; each test then loads one and checks the outcome. Three kinds of failure are told apart:
 * no file found and an unreadable file are logged and return false, while an error during the
 * upgrade leaves the loader as an exception. Successful loads must log nothing.
 */
#include "LoadDefaultPresetIntoPresetData.h"

#include "PresetData.h"
#include "LogCapture.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
using Orvane::JuceOrvaneLib::PresetData;
using Orvane::WrapperLib::LoadDefaultPresetIntoPresetData;
namespace fs = std::filesystem;

// Factory preset of instrument 25 whose "Algorithm" sits on the old 32-step grid.
const std::string kAlgorithmPreset = "22 serialization::archive 10 0 7 0 7 4 Test 7 Factory 25 0  7 Unknown 0 0 0 0 1 0 0 "
                                     " 0 5 1.0.0 0 0 0 0 -1 0 0 0  0 0 0 0 0 0 0 7 0 0 0 0 0 0 1 0 0 0 9 Algorithm 0.5 0 0";
// The same preset without "Algorithm": it reads, but its upgrade fails.
const std::string kAlgorithmMissingPreset =
    "22 serialization::archive 10 0 7 0 7 4 Test 7 Factory 25 0  7 Unknown 0 0 0 0 1 0 0 "
    " 0 5 1.0.0 0 0 0 0 -1 0 0 0  0 0 0 0 0 0 0 7 0 0 0 0 0 0 0 0 0 0";

// Members are built in the order they are declared, so mScratch has to stay above mFolder, which
// is initialized from its path.
class LoadDefaultPresetTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& content)
    {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is returned. Binary mode keeps the bytes as given.
        std::ofstream(mFolder / name, std::ios::binary) << content;
        return (mFolder / name).string();
    }

    std::string Log() const { return mLog.Text(); }
    // The level is padded to the width of "warning", and the closing newline makes sure that
    // nothing follows the message on its line.
    static std::string ErrorLine(const std::string& message) { return "| error   | " + message + "\n"; }

    CLogCapture mLog;
    CScratchFolder mScratch{"presetloading"};
    const fs::path mFolder = mScratch.Path();
};

TEST_F(LoadDefaultPresetTest, ReadsAndUpgradesWithoutLogging)
{
    const std::string path = Write("algorithm.preset", kAlgorithmPreset);
    PresetData preset;
    ASSERT_TRUE(LoadDefaultPresetIntoPresetData(path, "", preset));
    EXPECT_EQ(preset.mId.mInstrumentId, Orvane::JuceOrvaneLib::kHalvex);
    EXPECT_EQ(preset.mId.mName, "Test");
    // The stored 0.5 is step 16 of 32 (0.5 * 32). On a grid whose last step is 1.0 that step
    // becomes 16 / 31 = 0.516129.
    EXPECT_EQ(preset.mParameters.at("Algorithm"), 0.51612902f);
    EXPECT_EQ(Log(), "");
}

TEST_F(LoadDefaultPresetTest, EmptyPathIsRefused)
{
    PresetData preset;
    // The folder is a valid one, which shows that an empty preset path is refused before any
    // fallback to the folder.
    EXPECT_FALSE(LoadDefaultPresetIntoPresetData("", mFolder.string(), preset));
    EXPECT_NE(Log().find(ErrorLine("Load default preset failed - init preset path empty")), std::string::npos) << Log();
    EXPECT_NE(Log().find(" init "), std::string::npos) << Log();
}

TEST_F(LoadDefaultPresetTest, RelativePathFallsBackToFolderWithAddedSlash)
{
    Write("algorithm.preset", kAlgorithmPreset);
    const std::string relative = "algorithm.preset";
    // A file of this name in the current directory could be found directly, and the fallback would
    // then not be tested.
    ASSERT_FALSE(fs::exists(relative));

    // The folder is given with and without its closing slash, and both forms must lead to the
    // file.
    for (const std::string& folder : {mFolder.string(), mFolder.string() + "/"})
    {
        PresetData preset;
        EXPECT_TRUE(LoadDefaultPresetIntoPresetData(relative, folder, preset)) << folder;
        EXPECT_EQ(preset.mParameters.at("Algorithm"), 0.51612902f);
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(LoadDefaultPresetTest, MissingFileNamesEveryPathTried)
{
    struct Case
    {
        std::string initPath;
        std::string folder;
        std::string lastPath;
    };
    const std::string missing = (mFolder / "missing.preset").string();
    const Case cases[] = {
        {missing, "", missing},
        {"missing.preset", mFolder.string() + "/", mFolder.string() + "//missing.preset"},
    };
    for (const Case& c : cases)
    {
        mLog.Clear();
        PresetData preset;
        EXPECT_FALSE(LoadDefaultPresetIntoPresetData(c.initPath, c.folder, preset));
        const std::string expected = "Load preset failed [File not found] \n[LOG] ## initPresetPath = " + c.initPath +
                                     "\n[LOG] ## path = " + c.lastPath + "\n[LOG] ## presetDBFolder = " + c.folder;
        EXPECT_NE(Log().find(ErrorLine(expected)), std::string::npos) << Log();
    }
}

TEST_F(LoadDefaultPresetTest, UnreadableArchiveReportsTheReaderText)
{
    struct Case
    {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"text.preset", "this is no preset\n"},
        {"empty.preset", ""},
        {"signature.preset", "22 serialization::archivX 10 0 7"},
        {"truncated.preset", kAlgorithmPreset.substr(0, 60)},
        {"toonew.preset", "22 serialization::archive 10 0 10 0 7"},
        {"folder.preset", ""},
    };
    for (const Case& c : cases)
    {
        std::string path;
        if (c.name == std::string("folder.preset"))
            fs::create_directory(path = (mFolder / c.name).string());
        else
            path = Write(c.name, c.content);
        // The expected wording is taken from a direct read of the same file, so the test does not
        // depend on the exact text of the archive library.
        std::string readerText;
        try
        {
            PresetData scratch;
            std::ifstream stream(path, std::ios::binary);
            scratch << stream;
        }
        catch (const std::exception& error)
        {
            readerText = error.what();
        }
        // Guards the table: if a case could be read after all, there would be no reader text to
        // compare with.
        ASSERT_FALSE(readerText.empty()) << c.name << " should not read";

        mLog.Clear();
        PresetData preset;
        EXPECT_FALSE(LoadDefaultPresetIntoPresetData(path, "", preset)) << c.name;
        const std::string expected =
            "Read preset failed : " + readerText + " \n[LOG] ## initPresetPath = " + path + "\n[LOG] ## path = " + path;
        EXPECT_NE(Log().find(ErrorLine(expected)), std::string::npos) << c.name << "\n" << Log();
    }
}

TEST_F(LoadDefaultPresetTest, UpgradeErrorLeavesTheFunction)
{
    const std::string path = Write("nomigration.preset", kAlgorithmMissingPreset);
    PresetData preset;
    try
    {
        LoadDefaultPresetIntoPresetData(path, "", preset);
        FAIL() << "expected the upgrade error";
    }
    catch (const std::out_of_range& error)
    {
        // This is the wording of libc++ for a failed map lookup; other standard libraries phrase
        // it differently.
        EXPECT_STREQ(error.what(), "map::at:  key not found");
    }
    // Reading was complete before the upgrade threw, so the caller's preset is already filled with
    // the data read. Nothing is logged on this path.
    EXPECT_EQ(preset.mId.mInstrumentId, Orvane::JuceOrvaneLib::kHalvex);
    EXPECT_EQ(Log(), "");
}
} // namespace
