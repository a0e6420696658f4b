/*
 * Plays sounds through a pool of OpenAL sources that are reused from one voice to the next. A
 * start claims a source, sets it up afresh and returns a handle built from the source's index and
 * a generation number. Later operations on a voice look that handle up through Find, which gives
 * null once the source has stopped or gone to a newer voice. Starting and pausing share the Paused
 * flag, so a voice started during a pause is held until it ends.
 */
#include "Audio/OpenALDevice.h"

#include "Audio/SoundLibraryLog.h"
#include "Audio/WavFile.h"
#include "Core/Log.h"

#include <algorithm>
#include <utility>

namespace Vantor {

namespace {

// A voice handle: the source's index plus one in the low byte, the voice's
// generation above it.
constexpr uint32_t IndexBits = 8;
constexpr uint32_t IndexMask = (1u << IndexBits) - 1u;

VoiceId MakeVoiceId(size_t index, uint32_t generation)
{
    // The added one keeps the low byte above 0, so no voice gets handle 0: index 2 in generation 5
    // gives 5 * 256 + 3 = 1283.
    return (generation << IndexBits) | static_cast<uint32_t>(index + 1);
}

ALint StateOf(ALuint source)
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::Open()
{
    QuietSoundLibraryLogs();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context may exist and still not become current; it is destroyed first, since a device that
    // has contexts cannot be closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALDevice>(device, context);
}

OpenALDevice::OpenALDevice(ALCdevice* device, ALCcontext* context) : Device(device), Context(context)
{
    const ALCchar* name = alcGetString(Device, ALC_DEVICE_SPECIFIER);
    Log::GetCoreLogger()->info("Sound output: {0}", name ? name : "unnamed");

    // Gain falls in a straight line between the two distances: with 1 and 30, a source 15.5 away
    // is heard at half its gain.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    for (size_t i = 0; i < VoiceCount; ++i) {
        Voice voice;
        // Clears any earlier error, so the check below sees only what alGenSources did.
        alGetError();
        alGenSources(1, &voice.Source);
        if (alGetError() != AL_NO_ERROR)
            break; // the device allows fewer sources; play with those there are
        Voices.push_back(voice);
    }
}

OpenALDevice::~OpenALDevice()
{
    // Sources go before buffers, because a buffer still attached to a source cannot be deleted;
    // the context stays current until both are gone.
    for (const Voice& voice : Voices) {
        alSourceStop(voice.Source);
        alDeleteSources(1, &voice.Source);
    }
    alDeleteBuffers(static_cast<ALsizei>(Buffers.size()), Buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context);
    alcCloseDevice(Device);
}

SoundId OpenALDevice::AddSound(const SoundData& sound)
{
    if (sound.Samples.empty() || sound.SampleRate <= 0 || (sound.Channels != 1 && sound.Channels != 2))
        return 0;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.Samples.data(),
                 static_cast<ALsizei>(sound.Samples.size() * sizeof(int16_t)), sound.SampleRate);
    // One check covers both calls above; if no buffer was made, the name is still 0, which
    // alDeleteBuffers ignores.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    Buffers.push_back(buffer);
    return static_cast<SoundId>(Buffers.size());
}

VoiceId OpenALDevice::StartVoice(SoundId sound, const PlayOptions& options)
{
    // Claim gives null when every source is busy with a looping voice; the new sound is then not
    // played.
    Voice* voice = sound <= Buffers.size() ? Claim() : nullptr;
    if (!voice)
        return 0;

    const ALuint source = voice->Source;
    // A claimed one-shot may still be playing or paused, and a source takes a new buffer only when
    // it is not.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(Buffers[sound - 1]));
    alSourcef(source, AL_GAIN, std::max(options.Gain, 0.0f));
    alSourcef(source, AL_PITCH, options.Pitch > 0.0f ? options.Pitch : 1.0f);
    alSourcei(source, AL_LOOPING, options.Loop ? AL_TRUE : AL_FALSE);
    if (options.Positional) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, options.Position.x, options.Position.y, options.Position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, options.NearDistance);
        alSourcef(source, AL_MAX_DISTANCE, std::max(options.FarDistance, options.NearDistance));
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // The source may have served a positional voice before, so its place and rolloff are set
        // back too.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcePlay(source);
    // Started while paused: it waits with the others.
    voice->HeldByPause = Paused;
    if (Paused)
        alSourcePause(source);

    voice->Looping = options.Loop;
    voice->StartedAt = ++Starts;
    // A new generation makes handles to the source's earlier voice stale. It is kept to the 24
    // bits a handle has room for, so Find can compare it; after 16777215 comes 0.
    voice->Generation = (voice->Generation + 1) & (~0u >> IndexBits);
    return MakeVoiceId(static_cast<size_t>(voice - Voices.data()), voice->Generation);
}

bool OpenALDevice::IsBusy(const Voice& voice) const
{
    const ALint state = StateOf(voice.Source);
    // A paused voice is still busy, so its handle keeps working and Claim does not take its source
    // for an idle one.
    return state == AL_PLAYING || state == AL_PAUSED;
}

OpenALDevice::Voice* OpenALDevice::Claim()
{
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : Voices) {
        if (!IsBusy(voice))
            return &voice;
        if (!voice.Looping && (!oldestOneShot || voice.StartedAt < oldestOneShot->StartedAt))
            oldestOneShot = &voice;
    }
    return oldestOneShot;
}

const OpenALDevice::Voice* OpenALDevice::Find(VoiceId id) const
{
    const uint32_t index = id & IndexMask;
    if (index == 0 || index > Voices.size())
        return nullptr;
    const Voice& voice = Voices[index - 1];
    // Handle 1283 has index 3 and generation 5, so it names Voices[2] only while that is in
    // generation 5 and busy.
    return voice.Generation == id >> IndexBits && IsBusy(voice) ? &voice : nullptr;
}

OpenALDevice::Voice* OpenALDevice::Find(VoiceId id)
{
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

void OpenALDevice::Stop(VoiceId id)
{
    if (Voice* voice = Find(id)) {
        alSourceStop(voice->Source);
        // Otherwise the end of a pause would start the stopped voice again from its beginning.
        voice->HeldByPause = false;
    }
}

void OpenALDevice::SetGain(VoiceId id, float gain)
{
    if (const Voice* voice = Find(id))
        alSourcef(voice->Source, AL_GAIN, std::max(gain, 0.0f));
}

void OpenALDevice::SetPitch(VoiceId id, float pitch)
{
    if (const Voice* voice = Find(id); voice && pitch > 0.0f)
        alSourcef(voice->Source, AL_PITCH, pitch);
}

void OpenALDevice::SetPosition(VoiceId id, const glm::vec3& position)
{
    if (const Voice* voice = Find(id))
        alSource3f(voice->Source, AL_POSITION, position.x, position.y, position.z);
}

bool OpenALDevice::IsPlaying(VoiceId id) const
{
    return Find(id) != nullptr;
}

void OpenALDevice::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALDevice::SetVolume(float volume)
{
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenALDevice::SetPaused(bool paused)
{
    if (paused == Paused)
        return;
    Paused = paused;
    for (Voice& voice : Voices) {
        // Only sources playing now are marked, so voices that have already ended stay silent when
        // the pause is over.
        if (paused && StateOf(voice.Source) == AL_PLAYING) {
            alSourcePause(voice.Source);
            voice.HeldByPause = true;
        } else if (!paused && voice.HeldByPause) {
            // On a paused source this goes on from where it was held.
            alSourcePlay(voice.Source);
            voice.HeldByPause = false;
        }
    }
}

} // namespace Vantor
