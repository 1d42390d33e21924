/*
 * Turns screen points into widget events. A raycast walks the canvases in draw order and keeps the
 * last graphic that contains the point; from there the search climbs to the nearest object with
 * active handlers, which receives the event. Press and release are joined by _pressed: PointerDown
 * sets it, PointerUp takes and clears it, and a PressLink component clears it if the object is
 * deleted in between. Install connects all this to Input.
 */
#include "platform/UiEventSystem.h"

#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/PointerHandler.h"
#include "platform/RectTransform.h"

/// Rides on the pressed object so that the press is dropped when the object is deleted before
/// the release arrives.
class PressLink : public Component {
  public:
    ~PressLink() override {
        // The link stays on its object after the release, so another object may hold the press by
        // now; that one must be kept.
        if (UiEventSystem::_pressed == gameObject()) {
            UiEventSystem::_pressed = nullptr;
        }
    }
};

GameObject* UiEventSystem::_pressed = nullptr;
int32_t UiEventSystem::_downId = 0;
int32_t UiEventSystem::_upId = 0;

namespace {

/// The last raycast target under screen in object's subtree (pre-order: later draws above).
void Collect(GameObject* object, Vector2 screen, Graphic*& found) {
    if (!object->ActiveInHierarchy()) {
        return;
    }
    const auto* group = object->GetComponent<CanvasGroup>();
    if (group != nullptr && group->enabled() && !group->BlocksRaycasts()) {
        // Returning here skips the whole subtree, so graphics below the group cannot be hit
        // either, whatever their own settings.
        return;
    }
    if (auto* graphic = object->GetComponent<Graphic>()) {
        const RectTransform* rect = graphic->Rect();
        if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget() && rect != nullptr &&
            rect->ContainsScreenPoint(screen)) {
            // Overwriting instead of stopping lets a later child or canvas win: a label inside a
            // button replaces the button's background as the hit.
            found = graphic;
        }
    }
    for (const auto& child : object->Children()) {
        Collect(child.get(), screen, found);
    }
}

std::vector<PointerHandler*> HandlersOn(const GameObject* object) {
    std::vector<PointerHandler*> handlers;
    for (const auto& component : object->Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler != nullptr && component->IsActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

/// The nearest object from hit up through its ancestors that has pointer handlers, or null.
GameObject* HandlerObject(GameObject* hit) {
    // Climbing makes a press on one child and a release on another child of the same button end at
    // the same object, which PointerUp needs for a click.
    for (GameObject* object = hit; object != nullptr; object = object->Parent()) {
        if (!HandlersOn(object).empty()) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

void UiEventSystem::Install() {
    // Dropping the stored subscriptions first keeps a second Install from delivering each finger
    // event twice.
    Input::Unsubscribe(_downId);
    Input::Unsubscribe(_upId);
    _downId = Input::SubscribeFingerDown([](const Finger& finger) { PointerDown(finger.screenPosition); });
    _upId = Input::SubscribeFingerUp([](const Finger& finger) { PointerUp(finger.screenPosition); });
    Input::SetOverUiTest(IsOverUi);
}

void UiEventSystem::Uninstall() {
    Input::Unsubscribe(_downId);
    Input::Unsubscribe(_upId);
    _downId = 0;
    _upId = 0;
    Input::SetOverUiTest(nullptr);
    _pressed = nullptr;
}

Graphic* UiEventSystem::Raycast(Vector2 screen) {
    Graphic* found = nullptr;
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        Collect(canvas->gameObject(), screen, found);
    }
    return found;
}

bool UiEventSystem::IsOverUi(Vector2 screen) {
    return Raycast(screen) != nullptr;
}

void UiEventSystem::PointerDown(Vector2 screen) {
    // A press that reaches no handler leaves this null, so the release after it does nothing.
    _pressed = nullptr;
    Graphic* hit = Raycast(screen);
    if (hit == nullptr) {
        return;
    }
    GameObject* target = HandlerObject(hit->gameObject());
    if (target == nullptr) {
        return;
    }
    if (target->GetComponent<PressLink>() == nullptr) {
        target->AddComponent<PressLink>();
    }
    _pressed = target;
    PointerEventData data{screen, hit->gameObject(), target};
    for (PointerHandler* handler : HandlersOn(target)) {
        handler->OnPointerDown(data);
    }
}

void UiEventSystem::PointerUp(Vector2 screen) {
    GameObject* target = _pressed;
    _pressed = nullptr;
    if (target == nullptr) {
        return;
    }
    Graphic* hit = Raycast(screen);
    PointerEventData data{screen, hit != nullptr ? hit->gameObject() : nullptr, target};
    for (PointerHandler* handler : HandlersOn(target)) {
        handler->OnPointerUp(data);
    }
    // A target destroyed by its own release handlers is out of the raycast and gets no click.
    if (hit != nullptr && !target->IsDestroyed() && HandlerObject(hit->gameObject()) == target) {
        // The handlers are gathered again, so one that was disabled during the pointer up gets no
        // click.
        for (PointerHandler* handler : HandlersOn(target)) {
            handler->OnPointerClick(data);
        }
    }
}
