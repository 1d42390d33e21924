/*
 * Renders texts in white, copies their pixels into atlas textures and remembers where each one
 * landed. Find looks for a stored run first; on a miss Font supplies the opened size, Place
 * reserves a rectangle and the pixels are uploaded into it. Emptying destroys the textures and the
 * stored runs together, so after TakeEmptied returns true the caller has to find its runs again
 * before drawing them.
 */
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace {

// Between runs, so smooth scaling never samples a neighbour.
constexpr int32_t PADDING = 1;
constexpr int32_t MIN_PIXEL_SIZE = 4;
constexpr int32_t MAX_PIXEL_SIZE = 256;

int WrappedAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        spdlog::error("the text renderer cannot start, texts are not drawn: {}", TTF_GetError());
    }
}

TextCache::~TextCache() {
    // The page textures belong to the renderer, so the cache must be destroyed before the renderer
    // is.
    Empty();
    for (auto& [size, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (_ttfReady) {
        TTF_Quit();
    }
}

const TextRun* TextCache::Find(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                               TextAlignment alignment) {
    if (text.empty()) {
        return nullptr;
    }
    // Clamping comes before the key is built, so sizes 300 and 256 share one run.
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    wrapWidth = std::max(wrapWidth, 0);
    // The text goes last, so colons inside it cannot make two different requests look alike: size
    // 24 without wrapping starts with "24:0:", then the alignment digit. The member string is
    // reused to spare an allocation on each lookup.
    _key.clear();
    _key += std::to_string(pixelSize);
    _key += ':';
    _key += std::to_string(wrapWidth);
    _key += ':';
    _key += static_cast<char>('0' + static_cast<int>(alignment));
    _key += ':';
    _key += text;
    if (auto it = _runs.find(_key); it != _runs.end()) {
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    // Alignment is a state of the font, and one font serves every text of its size, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) {
        spdlog::warn("text '{}' cannot be drawn: {}", text, TTF_GetError());
        return nullptr;
    }
    ++_renderCount;
    TextRun run;
    if (!Place(surface->w, surface->h, run)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The pages are ARGB8888 and the upload does not convert, so a surface in another format is
    // converted first. Otherwise both pointers name the same surface, which is freed once.
    SDL_Surface* pixels = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels != nullptr) {
        SDL_UpdateTexture(run.texture, &run.rect, pixels->pixels, pixels->pitch);
        if (pixels != surface) {
            SDL_FreeSurface(pixels);
        }
    }
    SDL_FreeSurface(surface);
    // The run is stored only after Place, which may have cleared the map. Map elements keep their
    // address when others are added, so pointers returned earlier hold until Empty.
    return &_runs.emplace(_key, run).first->second;
}

bool TextCache::TakeEmptied() {
    bool emptied = _emptied;
    _emptied = false;
    return emptied;
}

TTF_Font* TextCache::Font(int32_t pixelSize) {
    if (!_ttfReady) {
        return nullptr;
    }
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(FONT_PATH, pixelSize, 0);
    if (font == nullptr && !_fontMissingLogged) {
        spdlog::error("font {} cannot be opened, texts are not drawn: {}", FONT_PATH, TTF_GetError());
        _fontMissingLogged = true;
    }
    // A null font is stored too, so a size that failed to open is not tried again.
    _fonts.emplace(pixelSize, font);
    return font;
}

bool TextCache::Place(int32_t width, int32_t height, TextRun& run) {
    for (Page& page : _pages) {
        if (PlaceIn(page, width, height, run)) {
            return true;
        }
    }
    // After emptying, the code goes on to make a fresh first page. If this frame has already
    // emptied once, the page count may grow past MAX_PAGES.
    if (static_cast<int32_t>(_pages.size()) >= MAX_PAGES && !_emptiedThisFrame) {
        Empty();
    }
    // A run larger than a page gets a page of its own size.
    Page page;
    // A run 1500 wide and 40 high gets a page of 1501 × 1024.
    page.width = std::max(PAGE_SIZE, width + PADDING);
    page.height = std::max(PAGE_SIZE, height + PADDING);
    page.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     page.width, page.height);
    if (page.texture == nullptr) {
        spdlog::error("text atlas page cannot be made: {}", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    // Clear, so the padding between runs is transparent under smooth scaling.
    std::vector<Uint32> clear(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
    SDL_UpdateTexture(page.texture, nullptr, clear.data(), page.width * static_cast<int>(sizeof(Uint32)));
    _pages.push_back(page);
    return PlaceIn(_pages.back(), width, height, run);
}

bool TextCache::PlaceIn(Page& page, int32_t width, int32_t height, TextRun& run) {
    // Runs sit side by side on shelves as high as their tallest run plus padding. On a 1024 page
    // with the cursor at 900, a run 200 wide needs 1101, so a new shelf starts at the left edge
    // below the current one.
    if (page.cursorX + width + PADDING > page.width) {
        page.shelfY += page.shelfHeight;
        page.cursorX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height + PADDING > page.height) {
        return false;
    }
    run.texture = page.texture;
    run.rect = {page.cursorX, page.shelfY, width, height};
    run.textureWidth = page.width;
    run.textureHeight = page.height;
    page.cursorX += width + PADDING;
    page.shelfHeight = std::max(page.shelfHeight, height + PADDING);
    return true;
}

void TextCache::Empty() {
    for (Page& page : _pages) {
        SDL_DestroyTexture(page.texture);
    }
    _pages.clear();
    _runs.clear();
    _emptied = true;
    _emptiedThisFrame = true;
}
