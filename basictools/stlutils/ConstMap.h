#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace Orvane::stlutils
{
struct ConstMapEntry
{
    std::string_view first;
    std::string_view second;
};

// Read-only string map fixed at compile time: a perfect hash is searched by the
// compiler, so the table needs no allocation and no start-up work, and a lookup
// hashes the key once and compares it with at most one entry.
template <std::size_t N> class ConstMap
{
public:
    using const_iterator = const ConstMapEntry*;

    consteval explicit ConstMap(const ConstMapEntry (&entries)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            mEntries[i] = entries[i];
            // A throw is no constant expression: these fail the build.
            for (std::size_t j = 0; j < i; ++j)
                if (entries[j].first == entries[i].first)
                    throw std::logic_error("ConstMap: duplicate key");
        }
        for (std::uint64_t seed = 0; seed < kMaxSeeds; ++seed)
            if (TryPlace(seed))
                return;
        throw std::logic_error("ConstMap: no collision-free seed");
    }

    constexpr const_iterator find(std::string_view key) const
    {
        const std::uint8_t slot = mSlots[Bucket(key, mSeed)];
        if (slot != 0 && mEntries[slot - 1].first == key)
            return &mEntries[slot - 1];
        return end();
    }
    constexpr bool contains(std::string_view key) const { return find(key) != end(); }

    constexpr const_iterator begin() const { return mEntries.data(); }
    constexpr const_iterator end() const { return mEntries.data() + N; }
    constexpr std::size_t size() const { return N; }

private:
    // Random seeds find a collision-free placement quickly only for small tables.
    static_assert(N > 0 && N <= 32, "ConstMap holds 1 to 32 entries");
    static constexpr std::size_t kBuckets = std::bit_ceil(N * 4);
    static constexpr std::uint64_t kMaxSeeds = 4096;

    static constexpr std::size_t Bucket(std::string_view key, std::uint64_t seed)
    {
        // FNV-1a, seeded.
        std::uint64_t hash = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull);
        for (const char c : key)
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        hash ^= hash >> 29;
        return static_cast<std::size_t>(hash & (kBuckets - 1));
    }

    constexpr bool TryPlace(std::uint64_t seed)
    {
        mSlots = {};
        for (std::size_t i = 0; i < N; ++i)
        {
            std::uint8_t& slot = mSlots[Bucket(mEntries[i].first, seed)];
            if (slot != 0)
                return false;
            slot = static_cast<std::uint8_t>(i + 1);
        }
        mSeed = seed;
        return true;
    }

    std::array<ConstMapEntry, N> mEntries{};
    std::array<std::uint8_t, kBuckets> mSlots{}; // entry index + 1, 0 for an empty bucket
    std::uint64_t mSeed = 0;
};

template <std::size_t N> consteval ConstMap<N> MakeConstMap(const ConstMapEntry (&entries)[N])
{
    return ConstMap<N>(entries);
}
} // namespace Orvane::stlutils
