#pragma once

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TextRunKey.h"
#include "platform/sdl/TextCache.h"

/// Measures texts as the window draws them: the game's font at the text's size in the window's
/// pixels, wrapped at its rect's width (or shrunk onto one line, for a text that shrinks to fit),
/// the block centred in the rect. Sizes come back in canvas units. The scale is window pixels per
/// canvas unit: 1 for a full 1080 × 1920 window, 0.5 for the default 540 × 960 one, where
/// rounding to whole pixels makes texts a little wider for their size.
class TextFit {
  public:
    /// The smallest text the default 540 × 960 window draws, in its pixels.
    static constexpr int32_t SMALLEST_PIXELS = 13;

    explicit TextFit(float scale = 1.0f) : _scale(scale) { _ready = TTF_Init() == 0; }
    ~TextFit() {
        for (auto& [size, font] : _fonts) {
            TTF_CloseFont(font);
        }
        if (_ready) {
            TTF_Quit();
        }
    }
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    /// False when the font or the text renderer is missing (nothing can be measured).
    bool Ready() { return _ready && Font(40) != nullptr; }

    /// The size in window pixels text is drawn at (after shrinking to fit).
    int32_t PixelSize(const Text& text) {
        const auto pixels = static_cast<int32_t>(std::lround(text.FontSize() * _scale));
        if (!text.ShrinkToFit()) {
            return pixels;
        }
        return Text::FittingPixelSize(pixels, WindowWidth(text), TextRunKey::MIN_PIXEL_SIZE,
                                      [this, &text](int32_t size) {
                                          int width = 0;
                                          if (TTF_Font* font = Font(size)) {
                                              TTF_SizeUTF8(font, text.Value().c_str(), &width, nullptr);
                                          }
                                          return width;
                                      });
    }

    /// Width and height in canvas units of the drawn block of text.
    Vector2 Measure(const Text& text) {
        TTF_Font* font = Font(PixelSize(text));
        if (font == nullptr || text.Value().empty()) {
            return {};
        }
        const auto wrap = static_cast<uint32_t>(text.Wrap() && !text.ShrinkToFit() ? WindowWidth(text) : 0);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.Value().c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (surface == nullptr) {
            return {};
        }
        Vector2 size{static_cast<float>(surface->w) / _scale, static_cast<float>(surface->h) / _scale};
        SDL_FreeSurface(surface);
        return size;
    }

    /// One line for every shown, non-empty text under root whose block leaves its rect.
    std::vector<std::string> Misfits(const GameObject& root) {
        std::vector<Text*> texts;
        root.GetComponentsInChildren<Text>(texts);
        std::vector<std::string> misfits;
        for (const Text* text : texts) {
            if (text->Value().empty()) {
                continue;
            }
            const Vector2 size = Measure(*text);
            const Rect rect = text->Rect()->CanvasRect();
            if (size.x > rect.width + 0.5f || size.y > rect.height + 0.5f) {
                misfits.push_back(PathOf(*text->gameObject()) + ": '" + text->Value() + "' needs " +
                                  std::to_string(size.x) + " x " + std::to_string(size.y) + " in " +
                                  std::to_string(rect.width) + " x " + std::to_string(rect.height));
            }
        }
        return misfits;
    }

    /// One line for every shown, non-empty text under root drawn below minimum window pixels.
    std::vector<std::string> TooSmall(const GameObject& root, int32_t minimum) {
        std::vector<Text*> texts;
        root.GetComponentsInChildren<Text>(texts);
        std::vector<std::string> small;
        for (const Text* text : texts) {
            const int32_t pixels = PixelSize(*text);
            if (!text->Value().empty() && text->gameObject()->ActiveInHierarchy() && pixels < minimum) {
                small.push_back(PathOf(*text->gameObject()) + ": '" + text->Value() + "' at " +
                                std::to_string(pixels) + " px");
            }
        }
        return small;
    }

    static std::string PathOf(const GameObject& object) {
        std::string path = object.Name();
        for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
            path = up->Name() + "/" + path;
        }
        return path;
    }

  private:
    int32_t WindowWidth(const Text& text) const {
        return static_cast<int32_t>(text.Rect()->CanvasRect().width * _scale);
    }

    TTF_Font* Font(int32_t pixelSize) {
        if (!_ready) {
            return nullptr;
        }
        auto it = _fonts.find(pixelSize);
        if (it == _fonts.end()) {
            it = _fonts.emplace(pixelSize, TTF_OpenFontIndex(TextCache::FONT_PATH, pixelSize, 0)).first;
        }
        return it->second;
    }

    float _scale = 1.0f;
    bool _ready = false;
    std::map<int32_t, TTF_Font*> _fonts;
};
