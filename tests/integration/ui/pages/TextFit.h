#pragma once

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/sdl/TextCache.h"

/// Measures texts as the window draws them on the full 1080 × 1920 canvas: the game's font at
/// the text's size, wrapped at its rect's width, the block centred in the rect.
class TextFit {
  public:
    TextFit() { _ready = TTF_Init() == 0; }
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

    /// Width and height in canvas units of the drawn block of text.
    Vector2 Measure(const Text& text) {
        TTF_Font* font = Font(static_cast<int32_t>(std::lround(text.FontSize())));
        if (font == nullptr || text.Value().empty()) {
            return {};
        }
        const auto wrap = static_cast<uint32_t>(text.Wrap() ? text.Rect()->CanvasRect().width : 0.0f);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.Value().c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (surface == nullptr) {
            return {};
        }
        Vector2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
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

    static std::string PathOf(const GameObject& object) {
        std::string path = object.Name();
        for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
            path = up->Name() + "/" + path;
        }
        return path;
    }

  private:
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

    bool _ready = false;
    std::map<int32_t, TTF_Font*> _fonts;
};
