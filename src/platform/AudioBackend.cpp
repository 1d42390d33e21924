#include "platform/AudioBackend.h"

#include "platform/headless/HeadlessAudio.h"

namespace {

// Never destroyed: sources still alive at exit stop themselves through it.
std::unique_ptr<AudioBackend>& Slot() {
    static auto* slot = new std::unique_ptr<AudioBackend>();
    return *slot;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    std::unique_ptr<AudioBackend>& slot = Slot();
    if (slot == nullptr) {
        slot = std::make_unique<HeadlessAudio>();
    }
    return *slot;
}

void AudioBackend::Use(std::unique_ptr<AudioBackend> backend) {
    Slot() = std::move(backend);
}
