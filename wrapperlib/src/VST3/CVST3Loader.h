#pragma once

#include "CVST3LoaderImpl.h"
#include "sharedobject.h"

#include <memory>
#include <string>

// Opens a VST3 bundle and brings up its "Audio Module Class" as a CVST3LoaderImpl.
// Throws std::runtime_error when the bundle cannot be found, opened or has no
// factory entry point. Any later failure leaves the loader without a wrapper
// (mImpl null), which every user must test for.
class CVST3Loader
{
public:
    CVST3Loader(const std::string& bundlePath, bool notifyBeforeInit);
    ~CVST3Loader();
    CVST3Loader(const CVST3Loader&) = delete;
    CVST3Loader& operator=(const CVST3Loader&) = delete;

    std::string mBundlePath;
    Orvane::SharedObject mBundle;
    std::unique_ptr<CVST3LoaderImpl> mImpl;
};
