/*
 * Builds a popup with a title and a text and hands it to the popup stack. Open instantiates the
 * template, fills it and pushes it; the opener then sets OnConfirm on the returned popup. Confirm
 * runs that callback and nothing else, so the callback has to call Close itself.
 */
#include "ui/StandardPopupCtrl.h"

#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/LocalText.h"
#include "core/ObjectName.h"
#include "core/SoundName.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/PopupRootCtrl.h"

StandardPopupCtrl* StandardPopupCtrl::Open(const std::string& title, const std::string& content, bool modal) {
    GameObject* form = AssetManager::Instantiate(ObjectName::StandardPopup);
    auto* popup = form != nullptr ? form->GetComponent<StandardPopupCtrl>() : nullptr;
    // A form that lacks this component has not reached the stack yet, so it is destroyed here.
    if (popup == nullptr) {
        if (form != nullptr) {
            GameObject::Destroy(form);
        }
        return nullptr;
    }
    popup->Init(title, content);
    if (modal && popup->CloseButton != nullptr) {
        popup->CloseButton->SetActive(false);
    }
    // On null the opener has no popup to work with and must not go on to set OnConfirm.
    return PopupRootCtrl::PushOrDiscard(form, modal) ? popup : nullptr;
}

void StandardPopupCtrl::Start() {
    if (ConfirmText != nullptr) {
        ConfirmText->Value(LocalText::CONFIRM());
    }
}

void StandardPopupCtrl::Init(const std::string& title, const std::string& content) {
    if (Title != nullptr) {
        Title->Value(title);
    }
    if (Content != nullptr) {
        Content->Value(content);
    }
}

void StandardPopupCtrl::Confirm() {
    if (OnConfirm) {
        // The callback ends by closing this popup; keep it alive while it runs.
        StandardPopupDelegate call = OnConfirm;
        call();
    }
}

void StandardPopupCtrl::Close() {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PopForm(gameObject());
    }
}
