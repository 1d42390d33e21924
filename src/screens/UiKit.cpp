/*
 * Makes the basic widgets that the screens are put together from. Each maker goes through
 * MakeRect, which creates a named child and places it, and then adds an image, a text or a button
 * to that same object. Panels are sliced and take presses, while icons do neither, so the choice
 * between them also decides what receives the pointer. The new objects belong to the tree under
 * parent, and callers get plain pointers to the components.
 */
#include "screens/UiKit.h"

#include "core/AssetAddress.h"
#include "core/SpriteSheet.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"

namespace UiKit {

namespace {

// Shared by AddButton and ButtonLabel, which finds the text by this name.
constexpr const char* LABEL = "Label";
constexpr const char* BAR_BACK_SPRITE = "BarBack";
constexpr const char* BAR_FILL_SPRITE = "White";
constexpr Color BAR_BACK_COLOR = Color::FromBytes(40, 40, 48, 255);

Image* AddImage(GameObject* object, const std::string& sprite, bool sliced, bool raycast) {
    auto* image = object->AddComponent<Image>();
    image->Sprite(SheetSprite(sprite));
    image->Sliced(sliced);
    image->RaycastTarget(raycast);
    return image;
}

// Puts the button component on the panel's own object, whose image takes presses, and the text in
// a child 16 narrower than the button.
template <class T>
T* AddButton(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
             float fontSize) {
    Image* image = MakePanel(parent, name, place, sprite);
    MakeText(image->gameObject(), LABEL, {STRETCH, {0.0f, 0.0f}, {-16.0f, 0.0f}}, fontSize);
    return image->gameObject()->AddComponent<T>();
}

}  // namespace

const Sprite* SheetSprite(const std::string& name) {
    return SpriteSheet::GetSprite(AssetAddress::AllSheet, name);
}

// On an axis where the anchors are apart, size is added to the parent's span: -8 in a parent 100
// wide gives 92. Where they meet, it is the plain size.
RectTransform* MakeRect(GameObject* parent, const std::string& name, const Place& place) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->AnchorMin(place.anchor.min);
    rect->AnchorMax(place.anchor.max);
    rect->Pivot(place.anchor.pivot);
    rect->AnchoredPosition(place.position);
    rect->SizeDelta(place.size);
    return rect;
}

Image* MakePanel(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite) {
    return AddImage(MakeRect(parent, name, place)->gameObject(), sprite, true, true);
}

Image* MakeIcon(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite) {
    return AddImage(MakeRect(parent, name, place)->gameObject(), sprite, false, false);
}

Text* MakeText(GameObject* parent, const std::string& name, const Place& place, float fontSize,
               TextAlignment alignment, Color color) {
    auto* text = MakeRect(parent, name, place)->gameObject()->AddComponent<Text>();
    text->FontSize(fontSize);
    text->Alignment(alignment);
    text->Color(color);
    return text;
}

Button* MakeButton(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
                   float fontSize) {
    return AddButton<Button>(parent, name, place, sprite, fontSize);
}

SunkenButton* MakeSunkenButton(GameObject* parent, const std::string& name, const Place& place,
                               const std::string& sprite, float fontSize) {
    return AddButton<SunkenButton>(parent, name, place, sprite, fontSize);
}

// Gives null if the button has no Label child or that child has no Text. The button itself must
// not be null.
Text* ButtonLabel(const Button* button) {
    GameObject* label = button->gameObject()->Find(LABEL);
    return label != nullptr ? label->GetComponent<Text>() : nullptr;
}

Image* MakeBar(GameObject* parent, const std::string& name, const Place& place) {
    Image* back = MakePanel(parent, name, place, BAR_BACK_SPRITE);
    back->Color(BAR_BACK_COLOR);
    // MakePanel turned presses on. A bar may lie on a button, as in a talent row, and must not
    // take the press meant for it.
    back->RaycastTarget(false);
    Image* fill =
        MakeIcon(back->gameObject(), "Fill", {STRETCH, {0.0f, 0.0f}, {-8.0f, -8.0f}}, BAR_FILL_SPRITE);
    // Returns the fill, not the back, since the fill shows the progress. The back is its parent
    // object, which is how the cover scene reaches the whole bar.
    return fill;
}

}  // namespace UiKit
