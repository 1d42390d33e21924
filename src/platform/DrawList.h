#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/TextMesh.h"

class Animator;
class Component;
class GameObject;
class Graphic;

/// What a frame draws, gathered from the scene in drawing order for the window's and the
/// browser's renderers: the world's sprites, world texts, particle bursts and lights (by sorting
/// order, the lights of an order under its sprites, then hierarchy order), then every active
/// canvas's images and texts in draw order, with the text each text item asks to have drawn.
class DrawList {
  public:
    static constexpr int32_t PARTICLE_SORTING_ORDER = 3;

    enum class ItemKind : uint8_t { Light, Sprite, Text, Particles };
    struct WorldItem {
        int32_t order = 0;
        /// Lights of an order go under the sprites of the same order.
        uint8_t pass = 0;
        uint32_t sequence = 0;
        ItemKind kind = ItemKind::Sprite;
        const Component* component = nullptr;
        const Animator* animator = nullptr;
        int32_t text = -1;  ///< index into TextRequests()
    };
    struct TextRequest {
        const std::string* text = nullptr;
        /// Set instead of text when the drawn words differ from the widget's (an emblem's content).
        std::string content;
        int32_t pixelSize = 0;
        int32_t wrapWidth = 0;
        TextAlignment alignment = TextAlignment::Center;

        const std::string& Words() const { return content.empty() ? *text : content; }
    };
    struct UiItem {
        const Graphic* graphic = nullptr;
        int32_t text = -1;  ///< index into TextRequests(); -1 for an image
    };
    /// The pixel size up to pixelSize at which text fits width pixels on one line.
    using Fitting = std::function<int32_t(const std::string& text, int32_t pixelSize, int32_t width)>;

    /// fitting shrinks the texts that shrink to fit; without it they are drawn at their size and
    /// wrap as the others do.
    explicit DrawList(Fitting fitting = {}) : _fitting(std::move(fitting)) {}

    /// Gathers the frame's items. worldPixels: drawable pixels per world unit upwards (its sign is
    /// dropped); canvasScale: drawable pixels per canvas unit.
    void Collect(float worldPixels, float canvasScale);

    const std::vector<WorldItem>& World() const { return _world; }
    const std::vector<UiItem>& Ui() const { return _ui; }
    const std::vector<TextRequest>& TextRequests() const { return _textRequests; }
    bool HasLights() const;

  private:
    void CollectWorld(const GameObject& object);
    void CollectCanvas(const GameObject& object, const GameObject& canvasRoot);
    int32_t RequestText(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                        TextAlignment alignment);

    Fitting _fitting;
    std::vector<WorldItem> _world;
    std::vector<UiItem> _ui;
    std::vector<TextRequest> _textRequests;
    float _worldPixels = 1.0f;
    float _canvasScale = 1.0f;
};
