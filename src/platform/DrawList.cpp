/*
 * Flattens the scene into lists a renderer can draw from front to back of each list. Collect
 * empties them, walks the object trees for world items and sorts those, then walks each canvas,
 * whose items keep their walk order. Items refer to their texts by index into the shared request
 * list. The lists borrow pointers to components and strings, so they hold until the next Collect
 * and only while those objects live.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"

void DrawList::Collect(float worldPixels, float canvasScale) {
    _worldPixels = std::fabs(worldPixels);
    _canvasScale = canvasScale;
    _world.clear();
    _ui.clear();
    _textRequests.clear();
    // Persistent roots go first, so on equal order and pass their items come before those of the
    // other roots.
    for (bool persistent : {true, false}) {
        for (const auto& root : SceneManager::Roots(persistent)) {
            CollectWorld(*root);
        }
    }
    // Stability keeps the hierarchy order among equals; sequence is not compared. At order 3, a
    // light (pass 0) precedes a sprite (pass 1) wherever they stood. Text indices survive the
    // sort, as they point into _textRequests.
    std::stable_sort(_world.begin(), _world.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.pass < b.pass;
    });
    // The canvas's object is passed as its own root too, so the nested canvas test does not stop
    // the walk at its start.
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        CollectCanvas(*canvas->gameObject(), *canvas->gameObject());
    }
}

bool DrawList::HasLights() const {
    return std::any_of(_world.begin(), _world.end(),
                       [](const WorldItem& item) { return item.kind == ItemKind::Light; });
}

void DrawList::CollectWorld(const GameObject& object) {
    // The object's own flag is enough: the walk reaches a child only through active parents.
    if (!object.ActiveSelf()) {
        return;
    }
    const Animator* animator = nullptr;
    const SpriteRenderer* ownSprite = nullptr;
    // A first pass, because an animator or sprite may be listed after the component that needs it.
    // The last enabled animator wins, but the first sprite counts even when disabled, since a
    // light only borrows its sorting order.
    for (const GameObject::DrawnComponent& drawn : object.Drawables()) {
        if (drawn.kind == Drawable::Animator && drawn.component->enabled()) {
            animator = static_cast<const Animator*>(drawn.component);
        } else if (drawn.kind == Drawable::Sprite && ownSprite == nullptr) {
            ownSprite = static_cast<const SpriteRenderer*>(drawn.component);
        }
    }
    for (const GameObject::DrawnComponent& drawn : object.Drawables()) {
        const Component* c = drawn.component;
        if (!c->enabled()) {
            continue;
        }
        WorldItem item;
        item.component = c;
        item.sequence = static_cast<uint32_t>(_world.size());
        item.pass = 1;
        switch (drawn.kind) {
            case Drawable::Sprite:
                item.kind = ItemKind::Sprite;
                item.order = static_cast<const SpriteRenderer*>(c)->SortingOrder();
                item.animator = animator;
                break;
            case Drawable::WorldText: {
                const auto* mesh = static_cast<const TextMesh*>(c);
                // Leaving before RequestText keeps invisible texts from costing the renderer a
                // request.
                if (mesh->Text().empty() || mesh->Color().a <= 0.0f) {
                    continue;
                }
                item.kind = ItemKind::Text;
                item.order = mesh->SortingOrder();
                // Font size in world units becomes drawable pixels: 0.5 at a vertical scale of 2
                // and 100 pixels per unit gives 100. The absolute value keeps a flipped object's
                // text size positive.
                float pixels = mesh->FontSize() * std::fabs(object.LossyScale().y) * _worldPixels;
                item.text = RequestText(mesh->Text(), static_cast<int32_t>(std::lround(pixels)), 0,
                                        mesh->Alignment());
                // Drops the first and last byte, so "[x]" is drawn as "x". This must directly
                // follow RequestText, as back() is the request just added.
                if (mesh->Emblem().Marks(mesh->Text())) {
                    _textRequests.back().content = mesh->Text().substr(1, mesh->Text().size() - 2);
                }
                break;
            }
            case Drawable::Light:
                item.kind = ItemKind::Light;
                // A light shares the order of its object's sprite, and pass 0 then puts it
                // underneath; without a sprite it goes to order 0.
                item.order = ownSprite != nullptr ? ownSprite->SortingOrder() : 0;
                item.pass = 0;
                break;
            case Drawable::Particles:
                if (!static_cast<const ParticleSystem*>(c)->IsAlive()) {
                    continue;
                }
                item.kind = ItemKind::Particles;
                item.order = PARTICLE_SORTING_ORDER;
                break;
            default:
                continue;
        }
        _world.push_back(item);
    }
    for (const auto& child : object.Children()) {
        CollectWorld(*child);
    }
}

void DrawList::CollectCanvas(const GameObject& object, const GameObject& canvasRoot) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (&object != &canvasRoot && object.Drawn(Drawable::Canvas) != nullptr) {
        // A nested canvas is drawn in its own turn.
        return;
    }
    for (const GameObject::DrawnComponent& drawn : object.Drawables()) {
        if (drawn.kind != Drawable::Image && drawn.kind != Drawable::Text) {
            continue;
        }
        // The cast relies on the kind test above: images and texts are the Graphic kinds.
        const auto* graphic = static_cast<const Graphic*>(drawn.component);
        if (!graphic->enabled() || graphic->Rect() == nullptr) {
            continue;
        }
        UiItem item;
        item.graphic = graphic;
        if (drawn.kind == Drawable::Text) {
            const auto* text = static_cast<const Text*>(graphic);
            if (text->Value().empty()) {
                continue;
            }
            RectTransform* rect = graphic->Rect();
            float scale = std::fabs(rect->CanvasScale().y) * _canvasScale;
            // Truncated, so the wrap width does not exceed the rect: 150.3 units at scale 1.5 give
            // 225 pixels. The font size below is rounded instead.
            const auto width = static_cast<int32_t>(rect->ScreenRect().width * _canvasScale);
            const bool shrinks = text->ShrinkToFit() && _fitting;
            // A wrap width of 0 means a single line, which is what the fitting function measures.
            // With no fitting function, shrinks is false and the text's own wrap setting applies.
            int32_t wrap = text->Wrap() && !shrinks ? width : 0;
            auto pixelSize = static_cast<int32_t>(std::lround(text->FontSize() * scale));
            if (shrinks) {
                pixelSize = _fitting(text->Value(), pixelSize, width);
            }
            item.text = RequestText(text->Value(), pixelSize, wrap, text->Alignment());
        }
        // Added before the children are visited, so children are drawn over their parent.
        _ui.push_back(item);
    }
    for (const auto& child : object.Children()) {
        CollectCanvas(*child, canvasRoot);
    }
}

int32_t DrawList::RequestText(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                              TextAlignment alignment) {
    // Keeps the string's address, not a copy, so text must outlive the request and must not be a
    // temporary.
    _textRequests.push_back({&text, {}, pixelSize, wrapWidth, alignment});
    // An index rather than a pointer, since later requests can make the vector move its storage.
    return static_cast<int32_t>(_textRequests.size()) - 1;
}
