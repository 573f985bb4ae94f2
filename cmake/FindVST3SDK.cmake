# Locates the VST3 SDK sources (interfaces, base library, plug-in side classes).
# Debian ships a copy inside the JUCE module sources; VST3SDK_ROOT points elsewhere.
#
#   VST3SDK_ROOT      cache variable: the SDK folder (holds pluginterfaces/, base/, public.sdk/)
#   VST3SDK_FOUND     true when that folder holds the SDK
#   VST3SDK_VERSION   the SDK's version text, e.g. "3.7.2"

find_path(VST3SDK_ROOT
  NAMES pluginterfaces/base/funknown.h
  PATHS
    /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
    /usr/local/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
  DOC "Folder of the VST3 SDK (the one holding pluginterfaces/, base/ and public.sdk/)")

if(VST3SDK_ROOT AND EXISTS ${VST3SDK_ROOT}/pluginterfaces/vst/vsttypes.h)
  file(STRINGS ${VST3SDK_ROOT}/pluginterfaces/vst/vsttypes.h _vst3_version_line
       REGEX "^#define kVstVersionString[ \t]+\"VST [0-9.]+\"")
  string(REGEX MATCH "[0-9]+(\\.[0-9]+)*" VST3SDK_VERSION "${_vst3_version_line}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(VST3SDK
  REQUIRED_VARS VST3SDK_ROOT
  VERSION_VAR VST3SDK_VERSION)
mark_as_advanced(VST3SDK_ROOT)
