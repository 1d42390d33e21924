#include "platform/web/WebTextCache.h"

#include "platform/TextRunKey.h"
#include "platform/web/WebBridge.h"

WebTextCache::WebTextCache()
    : _fitting([](const std::string& text, int32_t pixelSize) {
          return bs_text_width(text.data(), static_cast<int32_t>(text.size()), pixelSize);
      }) {}

WebTextCache::~WebTextCache() {
    Empty();
}

const WebTextRun* WebTextCache::Find(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                                     TextAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    TextRunKey::Compose(_key, text, pixelSize, wrapWidth, alignment);
    if (auto it = _runs.find(_key); it != _runs.end()) {
        return &it->second;
    }
    if (static_cast<int32_t>(_runs.size()) >= MAX_RUNS && !_emptiedThisFrame) {
        Empty();
        _emptied = true;
        _emptiedThisFrame = true;
    }
    const std::string lines = TextRunKey::Lines(text, wrapWidth, [pixelSize](std::string_view line) {
        return bs_text_width(line.data(), static_cast<int32_t>(line.size()), pixelSize);
    });
    WebTextRun run;
    run.texture = bs_text_render(lines.c_str(), pixelSize, wrapWidth, static_cast<int32_t>(alignment),
                                 &run.width, &run.height);
    ++_renderCount;
    return &_runs.emplace(_key, run).first->second;
}

int32_t WebTextCache::FittingSize(const std::string& text, int32_t pixelSize, int32_t width) {
    return _fitting.Size(text, pixelSize, width);
}

bool WebTextCache::TakeEmptied() {
    bool emptied = _emptied;
    _emptied = false;
    return emptied;
}

void WebTextCache::Empty() {
    for (auto& [key, run] : _runs) {
        bs_texture_free(run.texture);
    }
    _runs.clear();
}
