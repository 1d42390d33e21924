/*
 * Draws each text through the browser bridge onto its own texture. Render fills the run it is
 * handed; Empty frees the textures of the kept runs and forgets those runs together.
 */
#include "platform/web/WebTextCache.h"

#include "platform/web/WebBridge.h"

WebTextCache::~WebTextCache() {
    Empty();
}

int32_t WebTextCache::LineWidth(std::string_view line, int32_t pixelSize) {
    // A string_view need not end in a null character, so its length is passed along.
    return bs_text_width(line.data(), static_cast<int32_t>(line.size()), pixelSize);
}

bool WebTextCache::Render(const std::string&, const std::string& lines, int32_t pixelSize, int32_t wrapWidth,
                          TextAlignment alignment, TextRun& run) {
    // Emptying comes before the new texture is made, so it cannot free it.
    if (static_cast<int32_t>(Runs().size()) >= MAX_RUNS && MayEmpty()) {
        Empty();
    }
    int32_t width = 0;
    int32_t height = 0;
    run.texture = static_cast<TextureHandle>(bs_text_render(
        lines.c_str(), pixelSize, wrapWidth, static_cast<int32_t>(alignment), &width, &height));
    // The run is its whole texture.
    run.rect = {0, 0, width, height};
    run.textureWidth = width;
    run.textureHeight = height;
    return true;
}

void WebTextCache::Empty() {
    for (const auto& [key, run] : Runs()) {
        // The handles are read from the runs, so this must come before ForgetRuns.
        bs_texture_free(static_cast<int32_t>(run.texture));
    }
    ForgetRuns();
}
