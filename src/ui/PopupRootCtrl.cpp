/*
 * Keeps the open popups as a stack and makes the newest one the form in front. The constructor
 * registers the object in the game session, where Instance finds it. PushForm adopts a form under
 * the root and PopForm destroys it; both end in SetupForm, which restores the drawing order and
 * the mask for the new top, unless the last form has gone and the root is switched off.
 */
#include "ui/PopupRootCtrl.h"

#include <algorithm>

#include "core/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "platform/TweenManager.h"

PopupRootCtrl::PopupRootCtrl() {
    GameSession::Current().PopupRoot = this;
}

PopupRootCtrl* PopupRootCtrl::Instance() {
    return GameSession::Current().PopupRoot;
}

PopupRootCtrl::~PopupRootCtrl() {
    GameSession& session = GameSession::Current();
    // A newer root may have registered itself since; destroying the older one must not clear that
    // entry.
    if (session.PopupRoot == this) {
        session.PopupRoot = nullptr;
    }
}

bool PopupRootCtrl::PushOrDiscard(GameObject* form, bool modal) {
    if (form == nullptr) {
        return false;
    }
    PopupRootCtrl* root = Instance();
    if (root == nullptr) {
        GameObject::Destroy(form);
        return false;
    }
    root->PushForm(form, modal, true, DEFAULT_ALPHA);
    return true;
}

void PopupRootCtrl::PushForm(GameObject* form, bool modal, bool animator, float alpha) {
    GameObject* root = gameObject();
    if (!root->ActiveSelf()) {
        root->SetActive(true);
    }
    // The three lists run in parallel: one index means the same form in each, so they have to grow
    // and shrink together.
    _formList.push_back(form);
    _modalList.push_back(modal);
    _alphaList.push_back(alpha);

    auto* rect = form->GetComponent<RectTransform>();
    // Read before the change of parent and written back after it, so the form keeps its offset
    // whatever SetParent does to it.
    Vector2 anchored = rect != nullptr ? rect->AnchoredPosition() : Vector2();
    form->SetParent(root, false);
    if (rect != nullptr) {
        rect->AnchoredPosition(anchored);
    }
    form->LocalScale({1.0f, 1.0f, 1.0f});

    auto* trigger = form->GetComponent<PointerEvents>();
    if (trigger == nullptr) {
        trigger = form->AddComponent<PointerEvents>();
    }
    trigger->AddEntry(PointerEventType::PointerDown,
                      [this](const PointerEventData& data) { PointerInside(data); });

    SetupForm();
    if (animator) {
        form->LocalScale(ANIM_START_SCALE);
        TweenManager::Scale(form, {1.0f, 1.0f, 1.0f}, ANIM_DURATION).SetEase(Ease::OutBack);
    }
}

void PopupRootCtrl::PopForm(GameObject* form) {
    auto found = std::find(_formList.begin(), _formList.end(), form);
    if (found != _formList.end()) {
        // Taken before the erase, which invalidates found; the other two lists need the same
        // place.
        auto index = found - _formList.begin();
        _formList.erase(found);
        _modalList.erase(_modalList.begin() + index);
        _alphaList.erase(_alphaList.begin() + index);
        GameObject::Destroy(form);
    }
    // SetupForm needs at least one form, as size() - 1 would wrap around on an empty stack.
    if (_formList.empty()) {
        gameObject()->SetActive(false);
    } else {
        SetupForm();
    }
}

void PopupRootCtrl::PopForm() {
    if (!_formList.empty()) {
        PopForm(_formList.back());
    }
}

GameObject* PopupRootCtrl::PeekForm() const {
    return _formList.empty() ? nullptr : _formList.back();
}

bool PopupRootCtrl::IsTop(const GameObject* form) const {
    auto found = std::find(_formList.begin(), _formList.end(), form);
    // A form outside the stack sits at "-1", which is top only of an empty stack.
    auto index = found != _formList.end() ? found - _formList.begin() : -1;
    return index + 1 == static_cast<std::ptrdiff_t>(_formList.size());
}

void PopupRootCtrl::PointerInside(const PointerEventData&) {}

void PopupRootCtrl::PointerOutside(const PointerEventData&) {
    if (_formList.empty() || _modalList.back()) {
        return;
    }
    PopForm(_formList.back());
}

void PopupRootCtrl::SetupForm() {
    size_t top = _formList.size() - 1;
    if (Mask != nullptr) {
        Mask->Color({0.0f, 0.0f, 0.0f, _alphaList[top]});
        // Order matters: the mask goes last, then the top form after it. With forms A and B open
        // the drawing order ends as A, mask, B, so A is dimmed and B is not.
        Mask->gameObject()->SetAsLastSibling();
    }
    _formList[top]->SetAsLastSibling();
}
