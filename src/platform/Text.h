#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/Graphic.h"
#include "platform/TextMesh.h"

/// A text in its RectTransform's rect: lines wrap at the rect's width and the block is centred
/// vertically; each line is placed by the alignment. Not a raycast target unless set, so labels
/// let pointers through to the button or panel they sit on.
class Text : public Graphic {
  public:
    Drawable DrawnAs() const override { return Drawable::Text; }
    Text();

    const std::string& Value() const {
        if (_format != nullptr) {
            _text = _format(_number);
            _format = nullptr;
        }
        return _text;
    }
    void Value(std::string text) {
        _text = std::move(text);
        _format = nullptr;
    }
    /// Shows number as format writes it. The writing waits for the first read of Value (the
    /// renderer's, when the widget is drawn), so a number that changes every tick costs nothing
    /// on a hidden page or without a window.
    void Number(int64_t number, std::string (*format)(int64_t)) {
        _number = number;
        _format = format;
    }
    /// Height of a line in canvas units.
    float FontSize() const { return _fontSize; }
    void FontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void Alignment(TextAlignment alignment) { _alignment = alignment; }
    /// Whether lines wrap at the rect's width (otherwise one line that may overflow).
    bool Wrap() const { return _wrap; }
    void Wrap(bool value) { _wrap = value; }
    /// Whether the text stays on one line and, when that line is wider than the rect, is drawn at
    /// the largest size at which it fits (a counter whose number grows with play).
    bool ShrinkToFit() const { return _shrinkToFit; }
    void ShrinkToFit(bool value) { _shrinkToFit = value; }

    /// The largest pixel size up to pixelSize at which a line widthAt(size) pixels wide fits
    /// width pixels; never below minimum.
    static int32_t FittingPixelSize(int32_t pixelSize, int32_t width, int32_t minimum,
                                    const std::function<int32_t(int32_t)>& widthAt);

  private:
    mutable std::string _text;
    /// Set while a number waits to be written into _text.
    mutable std::string (*_format)(int64_t) = nullptr;
    int64_t _number = 0;
    float _fontSize = 40.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _wrap = true;
    bool _shrinkToFit = false;
};
