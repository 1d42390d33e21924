/*
 * Checks the popup stack and the standard popup opened on it. PushForm puts a form under the popup
 * root, moves the shared mask directly beneath it and shows the root; PopForm destroys the form,
 * hands the mask to the one below and hides the root when none is left. Simulated taps then show
 * what the mask, the forms and their buttons catch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/NotificationName.h"
#include "core/SoundName.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/ConfigurationCanvas.h"
#include "ui/StandardPopupCtrl.h"

namespace {

class PopupTest : public UiFixture {
  protected:
    static size_t IndexOf(const GameObject* object) { return object->SiblingIndex(); }
    GameObject* Root() const { return popups->gameObject(); }
    Image* Mask() const { return popups->Mask; }

    /// A point on the mask well away from any centred form.
    static constexpr Vector2 ON_MASK{60.0f, 1860.0f};
};

TEST_F(PopupTest, TheMaskSitsJustBelowTheTopFormWithItsAlpha) {
    GameObject* first = MakeForm("First");
    GameObject* second = MakeForm("Second");
    // The arguments after the form are whether it is modal, whether it grows in, and the alpha of
    // the mask beneath it.
    popups->PushForm(first, false, true, 0.25f);
    popups->PushForm(second, false, true, 0.6f);

    // The children end in first, mask, second; after the pop they end in mask, first.
    const size_t last = Root()->Children().size() - 1;
    EXPECT_EQ(IndexOf(second), last);
    EXPECT_EQ(IndexOf(Mask()->gameObject()), last - 1);
    EXPECT_EQ(IndexOf(first), last - 2);
    EXPECT_EQ(Mask()->Color(), Color(0.0f, 0.0f, 0.0f, 0.6f));

    popups->PopForm(second);
    EXPECT_EQ(IndexOf(first), Root()->Children().size() - 1);
    EXPECT_EQ(IndexOf(Mask()->gameObject()), IndexOf(first) - 1);
    // The mask is back at the alpha given when first was pushed, so that value has to be
    // remembered while another form covers it.
    EXPECT_EQ(Mask()->Color(), Color(0.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(popups->PeekForm(), first);
}

TEST_F(PopupTest, PoppingTheLastFormHidesTheRootAndTheNextPushShowsIt) {
    EXPECT_FALSE(Root()->ActiveSelf());
    EXPECT_TRUE(popups->IsEmpty());
    GameObject* form = MakeForm("Form");
    popups->PushForm(form, true, true, PopupRootCtrl::DEFAULT_ALPHA);
    EXPECT_TRUE(Root()->ActiveSelf());
    EXPECT_TRUE(Mask()->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(form->Parent(), Root());

    popups->PopForm();
    EXPECT_FALSE(Root()->ActiveSelf());
    // The mask goes inactive with its parent root and then catches no taps, so what lies
    // underneath can be reached again.
    EXPECT_FALSE(Mask()->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_EQ(popups->PeekForm(), nullptr);
    EXPECT_FALSE(UiEventSystem::IsOverUi(ON_MASK));

    // An empty stack: both pops do nothing.
    popups->PopForm();
    EXPECT_FALSE(Root()->ActiveSelf());

    popups->PushForm(MakeForm("Again"), false, true, PopupRootCtrl::DEFAULT_ALPHA);
    EXPECT_TRUE(Root()->ActiveSelf());
    EXPECT_TRUE(UiEventSystem::IsOverUi(ON_MASK));
}

TEST_F(PopupTest, ATapOnTheMaskClosesOnlyANonModalTopForm) {
    GameObject* offline = MakeForm("Offline");
    // The same point is tapped for both forms, so the modal flag is what accounts for the
    // different outcome.
    popups->PushForm(offline, true, true, PopupRootCtrl::DEFAULT_ALPHA);
    Tap(ON_MASK);
    EXPECT_EQ(popups->PeekForm(), offline);
    EXPECT_TRUE(Exists(offline));

    GameObject* offer = MakeForm("Offer");
    popups->PushForm(offer, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    Tap(ON_MASK);
    EXPECT_FALSE(Exists(offer));
    EXPECT_EQ(popups->PeekForm(), offline);
    // Closing by the mask makes no sound; only the close button does.
    EXPECT_FALSE(Playing(SoundName::UI_Click));
}

TEST_F(PopupTest, APressOnTheFormItselfNeverClosesIt) {
    GameObject* form = MakeForm("Form", {600.0f, 400.0f});
    // A plain label inside the form: the press passes it and stops at the form.
    UiKit::MakeText(form, "Label", {UiKit::CENTER, {}, {300, 100}}, 40)->RaycastTarget(true);
    // Not animated, so the form has its full size when tapped. It reaches 300 by 200 units from
    // the centre (540, 960), and the second tap at +290, +190 lands 10 units inside its corner.
    popups->PushForm(form, false, false, PopupRootCtrl::DEFAULT_ALPHA);
    Tap({540.0f, 960.0f});
    Tap({540.0f + 290.0f, 960.0f + 190.0f});
    EXPECT_EQ(popups->PeekForm(), form);
    EXPECT_TRUE(Exists(form));
}

// With no form open the answer is true for whatever is asked, even null; once one is pushed, only
// the uppermost form passes.
TEST_F(PopupTest, IsTopOfAFormOutsideTheStackHoldsOnlyForAnEmptyStack) {
    GameObject* stranger = MakeForm("Stranger");
    EXPECT_TRUE(popups->IsTop(stranger));
    EXPECT_TRUE(popups->IsTop(nullptr));
    GameObject* lower = MakeForm("Lower");
    GameObject* upper = MakeForm("Upper");
    popups->PushForm(lower, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    EXPECT_TRUE(popups->IsTop(lower));
    popups->PushForm(upper, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    EXPECT_FALSE(popups->IsTop(stranger));
    EXPECT_FALSE(popups->IsTop(lower));
    EXPECT_TRUE(popups->IsTop(upper));
}

TEST_F(PopupTest, PoppingAFormNotInTheStackLeavesTheStackAlone) {
    GameObject* form = MakeForm("BallDetailPopup");
    GameObject* stranger = MakeForm("Stranger");
    popups->PushForm(form, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    popups->PopForm(stranger);
    EXPECT_FALSE(stranger->IsDestroyed());
    EXPECT_EQ(popups->PeekForm(), form);
    EXPECT_TRUE(Root()->ActiveSelf());
    popups->PopForm(form);
    EXPECT_TRUE(form->IsDestroyed());
    EXPECT_FALSE(Root()->ActiveSelf());
}

TEST_F(PopupTest, AFormKeepsItsAnchoredPlaceAndGrowsInWithTheAnimation) {
    GameObject* form = MakeForm("Form");
    auto* rect = form->GetComponent<RectTransform>();
    rect->AnchoredPosition({40.0f, -120.0f});
    // The odd scale is there to be overwritten: an animated push replaces it with the start scale,
    // a plain one with 1 at once.
    form->LocalScale({2.0f, 2.0f, 2.0f});
    popups->PushForm(form, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(40.0f, -120.0f));
    EXPECT_EQ(form->LocalScale(), PopupRootCtrl::ANIM_START_SCALE);
    Run(0.1f);
    // Out-back overshoots on its way to 1.
    float peak = form->LocalScale().x;
    // The overshoot is brief, so the scale is sampled at 0.1 and 0.16 s and the larger one kept;
    // by 0.36 s it has settled at 1.
    Run(0.06f);
    peak = std::max(peak, form->LocalScale().x);
    Run(0.2f);
    EXPECT_GT(peak, 1.0f);
    EXPECT_EQ(form->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));

    GameObject* still = MakeForm("Still");
    still->LocalScale({2.0f, 2.0f, 2.0f});
    popups->PushForm(still, false, false, PopupRootCtrl::DEFAULT_ALPHA);
    EXPECT_EQ(still->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
}

class StandardPopupTest : public UiFixture {
  protected:
    // Init sets the texts before the push, then RunStarts and 0.3 s of frames let the popup start
    // up and grow in before a test taps it. The pointer returned is good only until the popup
    // closes.
    StandardPopupCtrl* Open(bool modal) {
        GameObject* popup = AssetManager::Instantiate(ObjectName::StandardPopup);
        auto* ctrl = popup->GetComponent<StandardPopupCtrl>();
        ctrl->Init("Title", "Content");
        popups->PushForm(popup, modal, true, PopupRootCtrl::DEFAULT_ALPHA);
        GameLoop::RunStarts();
        Run(0.3f);
        return ctrl;
    }
    static Button* ButtonOf(const StandardPopupCtrl* ctrl, const char* name) {
        return ctrl->gameObject()->Find(name)->GetComponent<Button>();
    }
};

TEST_F(StandardPopupTest, ShowsTheOpenersTextsAndTheConfirmLabelInTheCurrentLanguage) {
    // Set before the popup opens, so that the label is built in this language. Title and content
    // are the opener's own words and stay as given.
    TableDataManager::Language(kLanguage::Japanese);
    StandardPopupCtrl* ctrl = Open(true);
    EXPECT_EQ(ctrl->Title->Value(), "Title");
    EXPECT_EQ(ctrl->Content->Value(), "Content");
    EXPECT_EQ(ctrl->ConfirmText->Value(), "決定");
}

TEST_F(StandardPopupTest, ConfirmRunsTheCallbackWhichClosesThePopup) {
    StandardPopupCtrl* ctrl = Open(true);
    int32_t confirmed = 0;
    // Confirm does not close the popup by itself, so the callback has to call Close.
    ctrl->OnConfirm = [&confirmed, ctrl] {
        ++confirmed;
        ctrl->Close();
    };
    Tap(CentreOf(ButtonOf(ctrl, "Confirm")));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_TRUE(Playing(SoundName::UI_Click));
}

TEST_F(StandardPopupTest, ConfirmWithoutACallbackDoesNothingAndCloseClicksAndPops) {
    StandardPopupCtrl* ctrl = Open(false);
    Tap(CentreOf(ButtonOf(ctrl, "Confirm")));
    EXPECT_FALSE(popups->IsEmpty());
    EXPECT_FALSE(Playing(SoundName::UI_Click));
    // Fetched before the tap, because closing destroys the popup and ctrl with it.
    GameObject* popup = ctrl->gameObject();
    Tap(CentreOf(ButtonOf(ctrl, "Close")));
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_FALSE(Exists(popup));
    EXPECT_TRUE(Playing(SoundName::UI_Click));
}

TEST_F(StandardPopupTest, TheOptionsPopupOpensWithItsTitleAndClosesByItsButton) {
    // The templates are registered, loaded and pumped in before Instantiate, which needs them to
    // build the popup.
    ConfigurationCanvas::RegisterTemplates();
    AssetManager::LoadAssets<PrefabAsset>(AssetLabel::Prefab);
    AssetSystem::Pump();
    GameObject* frame = AssetManager::Instantiate(ObjectName::ConfigurationPopup);
    ASSERT_NE(frame, nullptr);
    popups->PushForm(frame, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    Run(0.3f);
    EXPECT_EQ(frame->Find("Title")->GetComponent<Text>()->Value(), "Options");
    Tap(CentreOf(frame->Find("Close")->GetComponent<Button>()));
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_TRUE(Playing(SoundName::UI_Click));
}

}  // namespace
