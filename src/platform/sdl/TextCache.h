#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/TextFitting.h"
#include "platform/TextMesh.h"

typedef struct _TTF_Font TTF_Font;

/// A rendered text: where its white pixels sit in an atlas page. Tint it with the vertex colour.
struct TextRun {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};  ///< in the page's pixels; its size is the run's size on screen
    int32_t textureWidth = 1;
    int32_t textureHeight = 1;
};

/// Texts rendered by SDL_ttf once per content, pixel size, wrap width and alignment, packed into
/// a few shared atlas pages so that every text of a frame draws from the same textures. A text
/// that does not change is never rendered again. When the pages are full they are emptied and
/// refilled by the texts asked for next (once per frame, see BeginFrame).
class TextCache {
  public:
    /// The font that draws Latin, kana and both Chinese scripts (face 0 of its collection).
    static constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int32_t PAGE_SIZE = 1024;
    static constexpr int32_t MAX_PAGES = 4;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The run of text at pixelSize (the font's size in drawable pixels), wrapped at wrapWidth
    /// pixels (0: only at line breaks) with its lines aligned by alignment. Null for an empty
    /// text or when the font is missing. A returned run stays valid until Emptied() says so.
    const TextRun* Find(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                        TextAlignment alignment);
    /// The pixel size up to pixelSize at which text fits width pixels on one line.
    int32_t FittingSize(const std::string& text, int32_t pixelSize, int32_t width);
    /// True once after the pages were emptied: runs found before are gone.
    bool TakeEmptied();
    /// Starts the texts of a new frame. The pages are emptied at most once per frame: when a
    /// frame's own texts overflow them even after that, more pages are made instead, so the runs
    /// found again after the emptying stay valid until the frame is drawn.
    void BeginFrame() { _emptiedThisFrame = false; }

    /// Texts rendered since the process started.
    int64_t RenderCount() const { return _renderCount; }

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
    std::unordered_map<std::string, TextRun> _runs;
    std::string _key;
    TextFitting _fitting;
    bool _emptied = false;
    bool _emptiedThisFrame = false;
    int64_t _renderCount = 0;
};
