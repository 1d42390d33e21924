/*
 * Renders texts with SDL_ttf and packs them on shelves in atlas textures. Render leads the way: it
 * gets the font for the pixel size, draws the lines into one block, reserves a rectangle through
 * Place and uploads the pixels there. The TextRun it fills refers to a page texture it does not
 * own, so Empty destroys the pages and forgets the runs together. Fonts are opened once per pixel
 * size and stay open until the destructor.
 */
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/SdlTexture.h"

namespace {

// Between runs, so smooth scaling never samples a neighbour.
constexpr int32_t PADDING = 1;

/// The lines of text (split at '\n') one under the other, each placed by alignment in a block
/// width pixels wide, or as wide as its widest line when that is wider. Null when a line cannot be
/// drawn. The lines are drawn one by one: the library's own wrapping counts a line's '\n' as a
/// character and can add a blank line after one that nearly fills the width.
SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, int32_t width, TextAlignment alignment) {
    // An empty line is kept as a null entry, so an entry's index is still its row: for three lines
    // with an empty middle one, the last lands at 2 × lineSkip.
    std::vector<SDL_Surface*> lines;
    bool drawn = true;
    size_t begin = 0;
    while (drawn) {
        const size_t end = text.find('\n', begin);
        const std::string line = text.substr(begin, end == std::string::npos ? end : end - begin);
        SDL_Surface* surface =
            line.empty() ? nullptr
                         : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        // An empty line is no failure. A null surface for other text ends the loop, and the
        // surfaces made so far are still freed below.
        drawn = line.empty() || surface != nullptr;
        lines.push_back(surface);
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    int32_t blockWidth = std::max(width, 1);
    for (const SDL_Surface* line : lines) {
        if (line != nullptr) {
            blockWidth = std::max(blockWidth, line->w);
        }
    }
    const int32_t lineSkip = TTF_FontLineSkip(font);
    // The last line needs its height but no skip after it: three lines with skip 20 and height 24
    // give 2 × 20 + 24 = 64. The list has at least one entry, even for an empty text, so size() -
    // 1 cannot wrap.
    const int32_t blockHeight = static_cast<int32_t>(lines.size() - 1) * lineSkip + TTF_FontHeight(font);
    SDL_Surface* block =
        drawn ? SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888)
              : nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* line = lines[i];
        if (line == nullptr) {
            continue;
        }
        if (block != nullptr) {
            int32_t x = 0;
            if (alignment == TextAlignment::Center) {
                // In a block 200 wide a line of 120 starts at 40 when centred and at 80 when
                // aligned right. The block is at least as wide as its widest line, so x is not
                // negative.
                x = (blockWidth - line->w) / 2;
            } else if (alignment == TextAlignment::Right) {
                x = blockWidth - line->w;
            }
            SDL_Rect at{x, static_cast<int32_t>(i) * lineSkip, line->w, line->h};
            // Copied as they are: the block starts fully transparent.
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, nullptr, block, &at);
        }
        SDL_FreeSurface(line);
    }
    return block;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        spdlog::error("the text renderer cannot start, texts are not drawn: {}", TTF_GetError());
    }
}

TextCache::~TextCache() {
    Empty();
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit. Sizes
    // whose font did not open are in the map as null.
    for (auto& [size, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (_ttfReady) {
        TTF_Quit();
    }
}

int32_t TextCache::LineWidth(std::string_view line, int32_t pixelSize) {
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return 0;
    }
    const std::string run(line);
    int width = 0;
    TTF_SizeUTF8(font, run.c_str(), &width, nullptr);
    return width;
}

bool TextCache::Render(const std::string& text, const std::string& lines, int32_t pixelSize,
                       int32_t wrapWidth, TextAlignment alignment, TextRun& run) {
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return false;
    }
    SDL_Surface* surface = RenderLines(font, lines, wrapWidth, alignment);
    if (surface == nullptr) {
        spdlog::warn("text '{}' cannot be drawn: {}", text, TTF_GetError());
        return false;
    }
    // The atlas space is reserved after rendering because the block's size is known only then.
    if (!Place(surface->w, surface->h, run)) {
        SDL_FreeSurface(surface);
        return false;
    }
    // SDL_UpdateTexture does not convert, so the pixels must be in the pages' ARGB8888. When
    // surface already has that format, pixels is the same pointer and must be freed just once.
    SDL_Surface* pixels = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels != nullptr) {
        const SDL_Rect rect{run.rect.x, run.rect.y, run.rect.w, run.rect.h};
        SDL_UpdateTexture(SdlTextureOf(run.texture), &rect, pixels->pixels, pixels->pitch);
        if (pixels != surface) {
            SDL_FreeSurface(pixels);
        }
    }
    SDL_FreeSurface(surface);
    return true;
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
    // A failed open is stored as null too, so the same size is not tried again.
    _fonts.emplace(pixelSize, font);
    return font;
}

bool TextCache::Place(int32_t width, int32_t height, TextRun& run) {
    for (Page& page : _pages) {
        if (PlaceIn(page, width, height, run)) {
            return true;
        }
    }
    // Emptying invalidates the runs handed out so far, so it needs MayEmpty's consent. Without it
    // the page count grows past MAX_PAGES.
    if (static_cast<int32_t>(_pages.size()) >= MAX_PAGES && MayEmpty()) {
        Empty();
    }
    // A run larger than a page gets a page of its own size.
    Page page;
    // The padding is included so that PlaceIn accepts the run: a width of 1500 makes a page 1501
    // wide, which 0 + 1500 + 1 fills exactly.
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
    // Runs fill a shelf from left to right, and a new shelf starts below the tallest run of the
    // last one. In a page 1024 wide with the cursor at 900, a width of 123 still fits and 124
    // moves to the next shelf.
    if (page.cursorX + width + PADDING > page.width) {
        page.shelfY += page.shelfHeight;
        page.cursorX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height + PADDING > page.height) {
        return false;
    }
    run.texture = HandleOf(page.texture);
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
    ForgetRuns();
}
