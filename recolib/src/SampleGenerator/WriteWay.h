#pragma once

#include <string>

namespace Orvane::RecoLib
{
enum class EWriteWay
{
    // A new file, whole before it takes the target's place.
    kReplace,
    // libsndfile writes the path itself: replacing would lose something.
    kInPlace,
    // Neither can be done without risk to what is there; nothing is written.
    kFail,
};

struct SWriteWay
{
    EWriteWay way = EWriteWay::kFail;
    std::string reason;
};
}
