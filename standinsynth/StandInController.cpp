/*
 * Turns an applied preset into a message for the processor. The six synthesizer parameters are
 * looked up by name, packed as float attributes and sent over the component connection, where the
 * processor's notify reads them under the same names.
 */
#include "StandInController.h"

#include "PresetData.h"
#include "StandInSettings.h"

#include "pluginterfaces/vst/ivstmessage.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Orvane::StandIn
{
const FUID CStandInController::kClassId(0x4D697265, 0x78614374, 0x726C4E6F, 0x74655631);

FUnknown* CStandInController::Create()
{
    // The class reaches FUnknown through several bases, so the cast has to pick one.
    return static_cast<IEditController*>(new CStandInController);
}

bool CStandInController::ApplyPresetData(const JuceOrvaneLib::PresetData& presetData, bool /*fromHost*/)
{
    IPtr<IMessage> message = owned(allocateMessage());
    if (!message)
        return false;
    message->setMessageID(kSettingsMessageId);
    IAttributeList* attributes = message->getAttributes();
    if (attributes == nullptr)
        return false;

    const SStandInSettings defaults;
    const std::pair<const char*, float> fields[] = {
        {kLevel, defaults.mLevel}, {kDelay, defaults.mDelay},     {kAttack, defaults.mAttack},
        {kDecay, defaults.mDecay}, {kSustain, defaults.mSustain}, {kRelease, defaults.mRelease},
    };
    // Every name is sent, so that what a preset leaves out falls back to its default.
    for (const auto& [name, fallback] : fields)
    {
        // Preset parameters with other names are not forwarded.
        const auto found = presetData.mParameters.find(name);
        attributes->setFloat(name, found != presetData.mParameters.end() ? found->second : fallback);
    }
    // Success means that the receiving side accepted the message, not that the audio already uses
    // the settings.
    return sendMessage(message) == kResultOk;
}

bool CStandInController::CompletePresetData(int32_t /*part*/, bool /*fromHost*/)
{
    return true;
}
}
