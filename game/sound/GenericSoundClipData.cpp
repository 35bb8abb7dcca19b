/*
 * Works out which channels a record uses and passes the record itself to the manager to be played
 * or stopped.
 */
#include "game/sound/GenericSoundClipData.h"

#include "game/sound/GenericSoundManager.h"

int GenericSoundClipData::AudioChannel() const {
    // ChannelsToClaim gives one default channel for an empty list (-1 for music, -2 for effects),
    // so front() has an element.
    return _audioChannels.empty() ? ChannelsToClaim().front() : _audioChannels.front();
}

std::vector<int> GenericSoundClipData::ChannelsToClaim() const {
    if (!_audioChannels.empty()) return _audioChannels;
    return {_isMusic ? MUSIC_CHANNEL : FX_CHANNEL};
}

// shared_from_this needs a shared_ptr that already owns the record; without one it throws
// std::bad_weak_ptr.
void GenericSoundClipData::Play() { GenericSoundManager::Instance().PlayRepeated(shared_from_this()); }

void GenericSoundClipData::Stop() { GenericSoundManager::Instance().Stop(shared_from_this()); }
