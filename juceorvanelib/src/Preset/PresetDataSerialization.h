/*
 * Declares how each preset record travels through a Boost archive and fixes the class version
 * stored with it. On saving, that version reaches the serialize routine as its `version` argument;
 * on loading, the argument is the number found in the archive, which is how a routine picks the
 * layout to read. Code that archives one of these types needs this header first.
 */
#pragma once

// Archive settings and record routines of the preset records. The routines
// are compiled for the input text archive and PresetTextOArchive only.

#include <vector>

#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "ArchiveItems.h"
#include "PresetData.h"
#include "SideRecords.h"

namespace Orvane::JuceOrvaneLib
{
// The bodies live in source files that instantiate them explicitly, so a further archive type
// compiles against these declarations but fails at link time.
template <class Archive>
void serialize(Archive& ar, PresetDataId& id, unsigned int version);
template <class Archive>
void serialize(Archive& ar, PresetData& pd, unsigned int version);
template <class Archive>
void serialize(Archive& ar, PresetDataFactoryModified& record, unsigned int version);
// For the derived helper this is a closer match than the PresetData overload.
template <class Archive>
void serialize(Archive& ar, PresetDataParseHelper& record, unsigned int version);
template <class Archive>
void serialize(Archive& ar, FileToImport& record, unsigned int version);
} // namespace Orvane::JuceOrvaneLib

// These macros specialise Boost templates and so stand at global scope. object_class_info stores
// the version in the archive; track_never writes a record in full each time instead of referring
// back to an earlier one.
BOOST_CLASS_IMPLEMENTATION(Orvane::JuceOrvaneLib::PresetDataId, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(Orvane::JuceOrvaneLib::PresetDataId, boost::serialization::track_never)
BOOST_CLASS_VERSION(Orvane::JuceOrvaneLib::PresetDataId, 7)

BOOST_CLASS_IMPLEMENTATION(Orvane::JuceOrvaneLib::PresetData, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(Orvane::JuceOrvaneLib::PresetData, boost::serialization::track_never)
BOOST_CLASS_VERSION(Orvane::JuceOrvaneLib::PresetData, 7)

BOOST_CLASS_IMPLEMENTATION(Orvane::JuceOrvaneLib::PresetDataFactoryModified, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(Orvane::JuceOrvaneLib::PresetDataFactoryModified, boost::serialization::track_never)
BOOST_CLASS_VERSION(Orvane::JuceOrvaneLib::PresetDataFactoryModified, 7)

BOOST_CLASS_IMPLEMENTATION(Orvane::JuceOrvaneLib::PresetDataParseHelper, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(Orvane::JuceOrvaneLib::PresetDataParseHelper, boost::serialization::track_never)
BOOST_CLASS_VERSION(Orvane::JuceOrvaneLib::PresetDataParseHelper, 0)

BOOST_CLASS_IMPLEMENTATION(Orvane::JuceOrvaneLib::FileToImport, boost::serialization::object_class_info)
BOOST_CLASS_TRACKING(Orvane::JuceOrvaneLib::FileToImport, boost::serialization::track_never)
BOOST_CLASS_VERSION(Orvane::JuceOrvaneLib::FileToImport, 1)
