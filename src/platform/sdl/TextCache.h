#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/TextMesh.h"
#include "platform/TextRunCache.h"

typedef struct _TTF_Font TTF_Font;

/// Texts rendered by SDL_ttf, packed into a few shared atlas pages so that every text of a frame
/// draws from the same textures. When the pages are full they are emptied and refilled by the
/// texts asked for next (once per frame, see TextRunCache::BeginFrame).
class TextCache : public TextRunCache {
  public:
    /// The font that draws Latin, kana and both Chinese scripts (face 0 of its collection).
    static constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int32_t PAGE_SIZE = 1024;
    static constexpr int32_t MAX_PAGES = 4;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache() override;

  protected:
    /// 0 when the font is missing.
    int32_t LineWidth(std::string_view line, int32_t pixelSize) override;
    /// False when the font is missing or the text cannot be drawn or placed.
    bool Render(const std::string& text, const std::string& lines, int32_t pixelSize, int32_t wrapWidth,
                TextAlignment alignment, TextRun& run) override;

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        int32_t cursorX = 0;
        int32_t shelfY = 0;
        int32_t shelfHeight = 0;
    };

    TTF_Font* Font(int32_t pixelSize);
    bool Place(int32_t width, int32_t height, TextRun& run);
    bool PlaceIn(Page& page, int32_t width, int32_t height, TextRun& run);
    void Empty();

    SDL_Renderer* _renderer;
    bool _ttfReady = false;
    bool _fontMissingLogged = false;
    std::map<int32_t, TTF_Font*> _fonts;
    std::vector<Page> _pages;
};
