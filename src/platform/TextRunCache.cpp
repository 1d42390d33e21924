/*
 * Looks texts up by a composed key and, on a miss, breaks them into lines, has the backend render
 * them and keeps the result. Dropping the runs raises two flags: TakeEmptied clears one,
 * BeginFrame the other.
 */
#include "platform/TextRunCache.h"

#include "platform/TextRunKey.h"

UvRect TextRun::Uv() const {
    auto width = static_cast<float>(textureWidth);
    auto height = static_cast<float>(textureHeight);
    return {static_cast<float>(rect.x) / width, static_cast<float>(rect.y) / height,
            static_cast<float>(rect.x + rect.w) / width, static_cast<float>(rect.y + rect.h) / height};
}

TextRunCache::TextRunCache()
    : _fitting([this](const std::string& text, int32_t pixelSize) { return LineWidth(text, pixelSize); }) {}

const TextRun* TextRunCache::Find(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                                  TextAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    // Clamps pixelSize and wrapWidth in place, so the measuring and rendering below use the same
    // values as the key.
    TextRunKey::Compose(_key, text, pixelSize, wrapWidth, alignment);
    if (auto it = _runs.find(_key); it != _runs.end()) {
        return &it->second;
    }
    const std::string lines = TextRunKey::Lines(
        text, wrapWidth, [this, pixelSize](std::string_view line) { return LineWidth(line, pixelSize); });
    TextRun run;
    if (!Render(text, lines, pixelSize, wrapWidth, alignment, run)) {
        return nullptr;
    }
    ++_renderCount;
    // Map elements stay put when the table grows, so pointers handed out earlier hold until
    // ForgetRuns clears it.
    return &_runs.emplace(_key, run).first->second;
}

int32_t TextRunCache::FittingSize(const std::string& text, int32_t pixelSize, int32_t width) {
    return _fitting.Size(text, pixelSize, width);
}

bool TextRunCache::TakeEmptied() {
    bool emptied = _emptied;
    _emptied = false;
    return emptied;
}

void TextRunCache::ForgetRuns() {
    _runs.clear();
    _emptied = true;
    _emptiedThisFrame = true;
}
