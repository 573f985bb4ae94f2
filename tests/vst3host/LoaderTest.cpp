/*
 * Loads small test bundles from disk through CVST3Loader and checks how loading ends: with an
 * exact error text, with no wrapper at all, or with a plug-in that runs. Bundle and BundleCode
 * turn a short name into paths, and Probe reaches into a loaded plug-in through its controller to
 * read counters the plug-in keeps itself. Where a test has several cases it walks a table of them,
 * and each case gets a fresh loader, so no counts carry over from one case to the next.
 */
#include "CVST3Loader.h"
#include "ITestProbe.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
std::string Bundle(const std::string& name)
{
    return std::string(ORVANE_TEST_BUNDLE_DIR) + "Test_" + name + ".vst3";
}

// This is the path dlopen knows the library by: for "noclasses" it ends in
// Test_noclasses.vst3/Contents/x86_64-linux/Test_noclasses.so.
std::string BundleCode(const std::string& name)
{
    return Bundle(name) + "/Contents/x86_64-linux/Test_" + name + ".so";
}

// Gives null without a wrapper, without a controller, or when the controller does not implement
// ITestProbe. The pointer is borrowed and must not be used after the loader is destroyed.
ITestProbe* Probe(const CVST3Loader& loader)
{
    if (!loader.mImpl || !loader.mImpl->mController)
        return nullptr;
    return dynamic_cast<ITestProbe*>(loader.mImpl->mController.get());
}

// The loader lives only inside the try block, so a load that succeeds is undone again before "no
// error" is returned. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::string& path)
{
    try
    {
        CVST3Loader loader(path, false);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "no error";
}
}

TEST(LoaderErrors, EachLoadingStepThrowsItsOwnText)
{
    const std::string missing = Bundle("missing");
    const std::filesystem::path empty = std::filesystem::path(ORVANE_TEST_BUNDLE_DIR) / "Empty.vst3";
    // Does nothing if the folder is already there, so the test can be run repeatedly.
    std::filesystem::create_directories(empty);

    const struct
    {
        const char* mName;
        std::string mPath;
        // Compared as a whole, so a text ending in "ERROR " demands that nothing follows the
        // space.
        std::string mError;
    } cases[] = {
        {"path does not exist", missing, "File not found - Path = " + missing},
        {"folder holds no code", empty.string(), "Library not loaded - Path = " + empty.string() + " ERROR "},
        {"no factory entry point", Bundle("nofactoryexport"),
         "Function not loaded - funname = GetPluginFactory ERROR "},
        {"entry function refuses", Bundle("refusingentry"),
         "Function not loaded - funname = GetPluginFactory ERROR "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(ErrorOf(c.mPath), c.mError);
    }
}

TEST(LoaderWithoutWrapper, PlugInsThatCannotBeBroughtUpLeaveNoWrapper)
{
    for (const char* name : {"nullfactory", "noclasses", "noprocessor", "failinginit"})
    {
        SCOPED_TRACE(name);
        {
            // The inner braces destroy the loader before dlopen is asked. RTLD_NOLOAD loads
            // nothing and yields a handle only for a library still resident.
            CVST3Loader loader(Bundle(name), false);
            EXPECT_EQ(loader.mImpl, nullptr);
            EXPECT_EQ(loader.mBundlePath, Bundle(name));
        }
        // Nothing of the plug-in outlives the loader: its code is gone with the bundle.
        EXPECT_EQ(dlopen(BundleCode(name).c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    }
}

TEST(LoaderClassChoice, TakesTheFirstAudioModuleClassElseTheLast)
{
    const struct
    {
        const char* mBundle;
        int32_t mCreatedClass;
    } cases[] = {
        {"audiosecond", 1},    // "Other Class", then "Audio Module Class"
        {"noaudioclass", 1},   // "Audio Module Class Extra" is no match; the last class is taken
        {"extension", 0},      // "Audio Module Class" first
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mBundle);
        CVST3Loader loader(Bundle(c.mBundle), false);
        ASSERT_NE(loader.mImpl, nullptr);
        ITestProbe* probe = Probe(loader);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->CreatedClassIndex(), c.mCreatedClass);
        // The processor, then the controller its component names.
        EXPECT_EQ(probe->CreateInstanceCalls(), 2);
    }
}

TEST(LoaderClassChoice, SingleComponentPlugInIsItsOwnController)
{
    CVST3Loader loader(Bundle("singlecomponent"), false);
    ASSERT_NE(loader.mImpl, nullptr);
    ITestProbe* probe = Probe(loader);
    ASSERT_NE(probe, nullptr);
    // One object fills both roles, so a second instance must not be created; the query below finds
    // the processor interface on the controller itself.
    EXPECT_EQ(probe->CreateInstanceCalls(), 1);
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor(loader.mImpl->mController);
    EXPECT_TRUE(processor);

    float left[1024] = {}, right[1024] = {};
    float* outputs[] = {left, right};
    // The buffers hold exactly the 1024 frames of the block rendered next.
    loader.mImpl->setup(nullptr, outputs, 44100.0f);
    loader.mImpl->doProcess(1024);
}

TEST(LoaderNotify, PrepareForHostInitOnlyWhenAskedAndOffered)
{
    const struct
    {
        const char* mName;
        const char* mBundle;
        bool mNotify;
        int32_t mPrepareCalls;
    } cases[] = {
        {"not asked", "extension", false, 0},
        {"asked, extension offered", "extension", true, 1},
        {"asked, no extension", "audiosecond", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        CVST3Loader loader(Bundle(c.mBundle), c.mNotify);
        ASSERT_NE(loader.mImpl, nullptr);
        ITestProbe* probe = Probe(loader);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->PrepareForHostInitCalls(), c.mPrepareCalls);
        // The order of the two calls means something only if the extension was called at all.
        if (c.mPrepareCalls > 0)
        {
            EXPECT_TRUE(probe->PreparedBeforeInit());
        }
    }
}
