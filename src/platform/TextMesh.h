#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Math.h"

struct Sprite;

/// Where a line of text sits relative to its anchor point.
enum class TextAlignment { Left, Center, Right };

/// A marking that a text may carry around its content ("#12#"). A window draws the content alone,
/// in the tint, after the sign; the text itself keeps the marks, so what it says is unchanged.
struct TextEmblem {
    char marker = 0;
    const ::Sprite* sign = nullptr;  ///< observed; owned by the sprite sheet
    ::Color tint = Colors::White;

    /// Whether text is content wrapped in the marker on both ends.
    bool Marks(const std::string& text) const {
        return marker != 0 && text.size() >= 2 && text.front() == marker && text.back() == marker;
    }
};

/// A line of text drawn in the world at its object's position (numbers on bricks). Data only:
/// the headless front end keeps the text so tests and the simulation can read it.
class TextMesh : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::WorldText; }
    const std::string& Text() const {
        if (_format != nullptr) {
            _text = _format(_number);
            _format = nullptr;
        }
        return _text;
    }
    void Text(std::string text) {
        _text = std::move(text);
        _format = nullptr;
    }
    /// Shows number as format writes it, once the text is first read (drawn): a number that
    /// changes with every hit costs nothing without a window.
    void Number(int64_t number, std::string (*format)(int64_t)) {
        _number = number;
        _format = format;
    }
    ::Color Color() const { return _color; }
    void Color(::Color color) { _color = color; }
    /// Height of a line in world units, before the object's scale.
    float FontSize() const { return _fontSize; }
    void FontSize(float size) { _fontSize = size; }
    /// Horizontal placement against the object's position; vertically the text is centred.
    TextAlignment Alignment() const { return _alignment; }
    void Alignment(TextAlignment alignment) { _alignment = alignment; }
    /// Higher orders draw over lower ones (and over sprites of lower orders).
    int32_t SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int32_t order) { _sortingOrder = order; }
    const TextEmblem& Emblem() const { return _emblem; }
    void Emblem(TextEmblem emblem) { _emblem = emblem; }

  private:
    mutable std::string _text;
    /// Set while a number waits to be written into _text.
    mutable std::string (*_format)(int64_t) = nullptr;
    int64_t _number = 0;
    ::Color _color = Colors::White;
    float _fontSize = 0.3f;
    TextAlignment _alignment = TextAlignment::Center;
    int32_t _sortingOrder = 0;
    TextEmblem _emblem;
};
