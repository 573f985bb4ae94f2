#pragma once

#include <ostream>

#include <boost/archive/text_oarchive.hpp>

namespace Orvane::JuceOrvaneLib
{

// Text archive writer of preset files: the dependency's text archive with the
// header at library version 10 and floats in general notation at 8 digits,
// the form older readers of the format expect.
class PresetTextOArchive : public boost::archive::text_oarchive_impl<PresetTextOArchive>
{
public:
    static constexpr unsigned int kLibraryVersion = 10;

    explicit PresetTextOArchive(std::ostream& os, unsigned int flags = 0);
    ~PresetTextOArchive() override = default;

    // Called by the dependency for every primitive item.
    template <class T>
    void save(const T& t)
    {
        text_oarchive_impl<PresetTextOArchive>::save(t);
    }
    void save(const float& t);

private:
    friend class boost::archive::detail::interface_oarchive<PresetTextOArchive>;
    friend class boost::archive::basic_text_oarchive<PresetTextOArchive>;
    friend class boost::archive::save_access;
};

} // namespace Orvane::JuceOrvaneLib

BOOST_SERIALIZATION_REGISTER_ARCHIVE(Orvane::JuceOrvaneLib::PresetTextOArchive)
