// Runs the built tool as a process in a folder of its own and checks its exit
// status, its log lines and the sample it leaves behind.
#include "EndToEndFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace EndToEnd;
using namespace Orvane::StandIn;

// Counts matches that don't overlap: the search resumes behind the whole match, so "aa" is found
// once in "aaa". The part must not be empty, because the search position would then never advance.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The level of 0 keeps the notes from ever being heard, so the tool searches for an onset until
// its budget is spent. The output path lies in a folder that does not exist yet, which lets the
// test see whether a failed run creates it.
TEST_F(EndToEndTest, SilentPresetRunsTheWholeBudgetAndWritesNothing)
{
    const fs::path preset = WritePreset("silent", {{kLevel, 0.0f}});
    const fs::path output = mFolder / "out" / "silent.wav";
    const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60,64,67"});

    // A preset that gives no sample does not change the exit status. The outcome has to be read
    // from the FAIL line in the log.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.log.find(Fail(preset)), std::string::npos) << run.log;
    // Once from the render loop, once more from Terminate.
    EXPECT_EQ(Count(run.log, NoSound(preset)), 2u) << run.log;
    // The missing folder is checked, not just the file: a run without a sample must not leave an
    // empty "out" behind.
    EXPECT_FALSE(fs::exists(mFolder / "out"));

    // Twelve pauses of 250 ms come before the first twelve re-triggers.
    const std::string took = "Sample generation took : ";
    const std::size_t at = run.log.find(took);
    // Must stop here when the line is missing: npos plus the length of the text would wrap round
    // to a small offset, and the number would be parsed from an unrelated place.
    ASSERT_NE(at, std::string::npos) << run.log;
    // 12 pauses of 250 ms make 3000 ms. It is a lower bound because rendering adds to it and a
    // loaded machine adds more. stoll stops at the first character that is not a digit, so text
    // after the number does no harm.
    EXPECT_GE(std::stoll(run.log.substr(at + took.size())), 3000);
}

TEST_F(EndToEndTest, ShortSoundGivesTheShortestSample)
{
    const fs::path preset = ShortPreset();
    const fs::path output = mFolder / "short.wav";
    const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60,64,67"});

    EXPECT_EQ(run.status, 0);
    // Log lines in the order the run must write them, from the start of the preset to the closing
    // time. The first entry ends in a newline so that it can't match the DONE line, which begins
    // with the same text.
    const std::vector<std::string> order = {
        "[Sample Generator] Generating " + preset.string() + "\n",
        "[SampleGenerator] PrepareVST3Loader for " + preset.string(),
        "[SampleGenerator] generating sample for " + preset.string(),
        "[SampleGenerator] writting file to " + output.string(),
        "libsndfile: Opened sample file " + output.string(),
        "[SampleGenerator] generation done",
        Done(preset),
        "Terminate VST3: ",
        "Sample generation took : ",
    };
    std::size_t at = 0;
    for (const std::string& line : order)
    {
        const std::size_t found = run.log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << run.log;
        // Continuing behind the match makes the order count: a line that appears only before its
        // predecessor is reported as missing, and one piece of text can't satisfy two entries.
        at = found + line.size();
    }

    const Sample sample = ReadSample(output);
    ASSERT_TRUE(sample.opened);
    // 87 blocks of 1024 are 89088 frames, about 2 seconds at 44100 Hz. Other tests here use the
    // same 87 blocks to recognise a whole sample of the short preset.
    EXPECT_EQ(sample.info.frames, 87 * kBlock);
    EXPECT_EQ(sample.info.channels, 1);
    EXPECT_EQ(sample.info.samplerate, 44100);
    EXPECT_EQ(sample.info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    // The notes start one frame into the onset block, at their crest.
    EXPECT_EQ(sample.frames[0], 0.0f);
    EXPECT_GT(sample.frames[1], 0.3f);
}

// The sound never fades out by itself, so the length comes from the tool's own limit. Being cut
// there is a normal result: the run must report DONE, with 949 blocks or 971776 frames, about 22
// seconds.
TEST_F(EndToEndTest, EndlessReleaseIsCutAfterTheLastMeasurement)
{
    const fs::path preset = WritePreset("endless", {{kAttack, 0.0f}, {kSustain, 0.6f}, {kRelease, -1.0f}});
    const fs::path output = mFolder / "endless.wav";
    const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60"});

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.log.find(Done(preset)), std::string::npos) << run.log;
    const Sample sample = ReadSample(output);
    ASSERT_TRUE(sample.opened);
    EXPECT_EQ(sample.info.frames, 949 * kBlock);
}

// Uses the short preset, which gives 87 blocks in ShortSoundGivesTheShortestSample. Here the
// length depends on the plug-in's tone alone, so "steady" gives 949 blocks from the same preset.
TEST_F(EndToEndTest, PlugInsWithoutNoteInput)
{
    struct Case
    {
        const char* bundle;
        int64_t frames; // 0: no sound
    };
    // Neither plug-in has an event input: the notes are dropped, the tone plays regardless.
    const std::vector<Case> cases = {
        {"steady", 949 * kBlock},
        // From loop block 1080 on: the hold cannot end within the budget.
        {"late", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        // The tool is laid out anew for each case, since the bundle beside it decides which
        // plug-in is loaded.
        const fs::path tool = IsolatedTool(c.bundle);
        const fs::path preset = ShortPreset();
        const fs::path output = mFolder / (std::string(c.bundle) + ".wav");
        const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60"}, tool);

        EXPECT_EQ(run.status, 0);
        if (c.frames == 0)
        {
            EXPECT_NE(run.log.find(Fail(preset)), std::string::npos) << run.log;
            EXPECT_EQ(Count(run.log, NoSound(preset)), 2u) << run.log;
            EXPECT_FALSE(fs::exists(output));
        }
        else
        {
            EXPECT_NE(run.log.find(Done(preset)), std::string::npos) << run.log;
            EXPECT_EQ(ReadSample(output).info.frames, c.frames);
        }
        // Clears the layout so that the next case can't pick up this case's bundle.
        fs::remove_all(mFolder / "layout");
    }
}

// Separates two kinds of failure. An output argument the tool rejects ends the run with 255, while
// a path that can't be written to fails just the preset and leaves the status at 0.
TEST_F(EndToEndTest, OutputFolders)
{
    // A regular file named like a folder, so that "plain/x.wav" can't be created below it. The
    // last check makes sure the tool did not replace it.
    std::ofstream(mFolder / "plain") << "a file where a folder should be";
    struct Case
    {
        const char* name;
        std::string output;
        int status;
        const char* logged;
        bool written;
    };
    const std::vector<Case> cases = {
        {"missing folders are created", (mFolder / "a" / "b" / "c" / "d.wav").string(), 0,
         "[SampleGenerator] generation done", true},
        {"no folder part", "bare.wav", 255, "[Sample Generator] Error ", false},
        {"no output at all", "", 255, "[Sample Generator] Error ", false},
        {"parent is a file", (mFolder / "plain" / "x.wav").string(), 0,
         "libsndfile error: System error : Not a directory.", false},
    };
    const fs::path preset = ShortPreset();
    for (const Case& c : cases)
    {
        std::vector<std::string> args = {"-f", preset.string(), "-n", "60"};
        // An empty output stands for leaving out -o altogether, not for passing it an empty value.
        if (!c.output.empty())
            args.insert(args.end(), {"-o", c.output});
        const Outcome run = Run(args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(run.log.find(c.logged), std::string::npos) << c.name << "\n" << run.log;
        // The tool runs with mFolder as its working directory, so a relative path such as
        // "bare.wav" would end up there.
        const fs::path written = fs::path(c.output).is_absolute() ? fs::path(c.output) : mFolder / c.output;
        // Only a file with the full 87 blocks counts as written. The empty check comes first
        // because mFolder joined with an empty path names the folder itself.
        EXPECT_EQ(!c.output.empty() && ReadSample(written).info.frames == 87 * kBlock, c.written) << c.name;
        if (c.status == 0)
        {
            EXPECT_NE(run.log.find(c.written ? Done(preset) : Fail(preset)), std::string::npos) << c.name;
        }
        else
        {
            // A rejected argument ends the run before the closing lines, so the time must be
            // absent.
            EXPECT_EQ(run.log.find("Sample generation took"), std::string::npos) << c.name;
        }
    }
    EXPECT_TRUE(fs::is_regular_file(mFolder / "plain"));
}

TEST_F(EndToEndTest, TruncatedSampleIsNotWrittenAndFails)
{
    const fs::path preset = ShortPreset();
    const fs::path output = mFolder / "truncated.wav";
    // Room for the log, not for the 87 blocks of the sample.
    const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60"}, ORVANE_E2E_TOOL, 64 * 1024);

    EXPECT_EQ(run.status, 0);
    // The limit is 65536 bytes. 16364 frames of 4 bytes take 65456, and the remaining 80 go to
    // what precedes them in the file. The whole sample would need 356352 bytes for its frames.
    EXPECT_NE(run.log.find("[SampleGenerator] sample file not written (16364 of 89088 frames written: System error : File too large.), " +
                           output.string() + " left as it was"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find(Fail(preset)), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("[SampleGenerator] generation done"), std::string::npos) << run.log;
    EXPECT_FALSE(fs::exists(output));
}

// Whatever stands at the output path stays as it was unless a whole sample
// takes its place; links at the output path are followed, not replaced.
TEST_F(EndToEndTest, WritingOverWhatIsAtTheOutputPath)
{
    // What stands at the output path before the run. The two link kinds put a symbolic link there,
    // and only kLinkToSample also creates the file it points at.
    enum class Earlier
    {
        kNothing,
        kSample,
        kLinkToSample,
        kLinkToNothing,
    };
    struct Case
    {
        const char* name;
        Earlier earlier;
        rlim_t fileSizeLimit;
        bool done;
        std::string logged;
    };
    // Kept apart from the preset, log.conf and other files of the run, so that snapshots of it
    // show nothing but what was done at the output path.
    const fs::path tree = mFolder / "tree";
    const fs::path output = tree / "out" / "short.wav";
    // The output path as the user gave it, not where the sample was written.
    const std::string incomplete = "frames written: System error : File too large.), " + output.string() + " left as it was";
    const std::string openFailed = "libsndfile error: System error : File too large.";
    const std::vector<Case> cases = {
        // Not even the header fits: the open fails.
        {"no space, nothing earlier", Earlier::kNothing, 0, false, openFailed},
        {"no space, earlier sample", Earlier::kSample, 0, false, openFailed},
        {"no space, link to an earlier sample", Earlier::kLinkToSample, 0, false, openFailed},
        // Room for the header, not for the 87 blocks of the sample.
        {"short write, nothing earlier", Earlier::kNothing, 64 * 1024, false, incomplete},
        {"short write, earlier sample", Earlier::kSample, 64 * 1024, false, incomplete},
        {"short write, link to an earlier sample", Earlier::kLinkToSample, 64 * 1024, false, incomplete},
        {"new sample", Earlier::kNothing, RLIM_INFINITY, true, "libsndfile: Opened sample file " + output.string()},
        {"earlier sample replaced", Earlier::kSample, RLIM_INFINITY, true,
         "libsndfile: Opened sample file " + output.string()},
        {"link to an earlier sample", Earlier::kLinkToSample, RLIM_INFINITY, true,
         "libsndfile: Opened sample file " + output.string()},
        {"link to a missing file", Earlier::kLinkToNothing, RLIM_INFINITY, true,
         "libsndfile: Opened sample file " + output.string()},
    };
    // The console takes the log: no file size limit applies to it.
    std::ofstream(mFolder / "log.conf") << "LogInRelease 1\n"
                                           "recommendation debug\n"
                                           "audio_engine debug\n";
    // The mask can only be read by setting it, so it is put back at once. The tool inherits it:
    // with 022, a new file gets 0666 & ~022 = 0644.
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    const auto newFilePermissions = static_cast<fs::perms>(0666 & ~umaskNow);
    // Longer than the sample, so that a sample written into it would leave a tail.
    std::string earlierBytes;
    // 1 MiB is well above the roughly 350 KB of the new sample. The numbered lines make every part
    // of the file different, so a partial or shifted copy would not compare equal.
    for (int line = 0; earlierBytes.size() < 1024 * 1024; ++line)
        earlierBytes += "earlier sample " + std::to_string(line) + "\n";

    const fs::path preset = ShortPreset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(tree);
        fs::create_directories(tree / "out");
        fs::create_directories(tree / "elsewhere");
        const fs::path linkTarget = tree / "elsewhere" / "kept.wav";
        const bool linked = c.earlier == Earlier::kLinkToSample || c.earlier == Earlier::kLinkToNothing;
        // Where the bytes must end up: behind the link if there is one, otherwise at the output
        // path itself.
        const fs::path sampleAt = linked ? linkTarget : output;
        if (linked)
            fs::create_symlink("../elsewhere/kept.wav", output);
        if (c.earlier == Earlier::kSample || c.earlier == Earlier::kLinkToSample)
        {
            std::ofstream(sampleAt, std::ios::binary) << earlierBytes;
            // Mode 0640 differs from the 0644 a new file gets under the common mask 022, so a
            // replacement that loses the earlier permissions is noticed.
            fs::permissions(sampleAt, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        // exists follows links, so a link to a missing file counts as no sample, and the
        // permissions of a newly created file are expected.
        const bool hadSample = fs::exists(sampleAt);
        const fs::perms permissionsBefore = hadSample ? fs::status(sampleAt).permissions() : newFilePermissions;
        // Must be taken before the run, as it is the state a failed run has to leave behind.
        std::map<std::string, std::string> expected = Snapshot(tree);

        const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60"}, ORVANE_E2E_TOOL,
                                c.fileSizeLimit);

        EXPECT_EQ(run.status, 0);
        // Read from the console, not run.log, because the log.conf written above names no output
        // file.
        EXPECT_NE(run.console.find(c.done ? Done(preset) : Fail(preset)), std::string::npos) << run.console;
        EXPECT_NE(run.console.find(c.logged), std::string::npos) << run.console;
        if (!c.done)
        {
            EXPECT_EQ(Snapshot(tree), expected);
            continue;
        }

        const Sample sample = ReadSample(sampleAt);
        EXPECT_EQ(sample.info.frames, 87 * kBlock);
        // The RIFF chunk spans the whole file: nothing of the earlier file trails it.
        const std::string bytes = ReadBytes(sampleAt);
        // Guards the copy below, which reads bytes 4 to 7.
        ASSERT_GE(bytes.size(), 8u);
        uint32_t riffSize = 0;
        std::memcpy(&riffSize, bytes.data() + 4, sizeof(riffSize));
        // The size stored in a RIFF header leaves out the 8 bytes of the tag and the size field
        // themselves.
        EXPECT_EQ(riffSize + 8u, bytes.size());
        EXPECT_EQ(fs::status(sampleAt).permissions(), permissionsBefore);
        // Apart from the sample, the tree is as it was: the link, if any, still
        // points where it did, and no temporary file is left.
        expected.erase(sampleAt.lexically_relative(tree).string());
        std::map<std::string, std::string> after = Snapshot(tree);
        // Exactly one entry must go, which proves the sample exists under this name. The erase
        // from expected may remove nothing, as when there was no earlier file.
        EXPECT_EQ(after.erase(sampleAt.lexically_relative(tree).string()), 1u);
        EXPECT_EQ(after, expected);
    }
}

// No case passes -o, which alone would end a run with 255, as OutputFolders shows. The cases with
// status 0 therefore also show that the preset failed before the output path mattered.
TEST_F(EndToEndTest, RunFailures)
{
    std::ofstream(mFolder / "garbage.preset") << "this is not a preset archive\n";
    const fs::path shortPreset = ShortPreset();
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        bool isolatedWithoutBundle;
        int status;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"note list with an empty piece", {"-f", shortPreset.string(), "-n", "60,,64"}, false, 255,
         {"[Sample Generator] Fatal error"}},
        {"bundle not found", {"-f", shortPreset.string(), "-n", "60"}, true, 0,
         {"[SampleGenerator] mVST3Loader is null " + shortPreset.string(), Fail(shortPreset)}},
        {"unreadable preset", {"-f", (mFolder / "garbage.preset").string(), "-n", "60"}, false, 0,
         {"Read preset failed : ", "[SampleGenerator] Invalid Preset Data for " + (mFolder / "garbage.preset").string(),
          Fail(mFolder / "garbage.preset")}},
        {"missing preset", {"-f", (mFolder / "missing.preset").string(), "-n", "60"}, false, 0,
         {"Load preset failed [File not found] ", Fail(mFolder / "missing.preset")}},
    };
    for (const Case& c : cases)
    {
        // An empty variant lays out the tool with no bundle beside it, so the plug-in lookup finds
        // nothing.
        const fs::path tool = c.isolatedWithoutBundle ? IsolatedTool("") : fs::path(ORVANE_E2E_TOOL);
        const Outcome run = Run(c.args, tool);
        EXPECT_EQ(run.status, c.status) << c.name;
        for (const std::string& line : c.logged)
            EXPECT_NE(run.log.find(line), std::string::npos) << c.name << ": " << line << "\n" << run.log;
        if (c.status != 0)
        {
            // A bad note list must stop the run before it starts on a preset.
            EXPECT_EQ(run.log.find("[Sample Generator] Generating"), std::string::npos) << c.name;
        }
        fs::remove_all(mFolder / "layout");
    }
}

TEST_F(EndToEndTest, ExamplePresetRenders)
{
    const fs::path preset = fs::path(ORVANE_E2E_EXAMPLES) / "Example.preset";
    const fs::path output = mFolder / "example.wav";
    const Outcome run = Run({"-f", preset.string(), "-o", output.string(), "-n", "60,64,67"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.log.find(Done(preset)), std::string::npos) << run.log;
    const Sample sample = ReadSample(output);
    // The exact length is left open: at least the shortest sample, and a whole number of blocks.
    EXPECT_GE(sample.info.frames, 87 * kBlock);
    EXPECT_EQ(sample.info.frames % kBlock, 0);
    float peak = 0.0f;
    for (float frame : sample.frames)
        peak = std::max(peak, std::fabs(frame));
    // A peak above 0 rules out a silent sample, and also an empty one, for which the loop leaves
    // the peak at 0.
    EXPECT_GT(peak, 0.0f);
    EXPECT_LE(peak, 1.0f);
}
}
