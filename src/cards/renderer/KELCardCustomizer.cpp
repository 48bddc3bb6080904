/*
 * Lets the labels of a card be edited through one shared field, switches the card between its big
 * and small layout, and keeps all copies of its photo aligned and framed alike. Awake gives the
 * button of each text pair a tap handler that points the field at that pair's labels, and typed
 * text passes the pair's CardTextRule on its way to them. A layout switch is a routine: it toggles
 * the two layout objects, lets frames pass, waits until the photo renderers agree, aligns photos
 * and icons and then calls back. Where one photo has to answer for the card, the first renderer in
 * the list does, so the order of that list matters.
 */
#include "cards/renderer/KELCardCustomizer.h"

#include <utility>

#include "input/buttons/BaseButton.h"
#include "motion/aligner/Aligner.h"
#include "motion/math/MathUtils.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/widgets/InputField.h"

namespace tollavex {

namespace {

// Waited out twice per switch, before the alignment and after it, so a switch that runs to its end
// takes at least six frame ends.
constexpr int SETTLE_FRAMES = 3;

// True promises both a live renderer and a sprite, so callers may read the sprite without another
// check. A renderer that is gone counts as one without a picture.
bool ShowsPicture(const WeakRef<SpriteRenderer>& renderer) {
    return renderer && renderer->sprite != nullptr;
}

Vector2 MeasuredSize(const Transform& transform) {
    return MathUtils::GetSizeOfTransform(transform, true, false, 0);
}

// Counts a running layout switch for as long as its routine frame lives, also when the routine
// is stopped half-way.
class LayoutSwitchCount {
  public:
    // The counter is a member of the component that `owner` points to. The two must belong
    // together, because the weak pointer is what tells the destructor whether the counter still
    // exists.
    LayoutSwitchCount(std::weak_ptr<Component> owner, int& count)
        : owner(std::move(owner)), count(count) {
        ++count;
    }
    ~LayoutSwitchCount() {
        if (!owner.expired())
            --count;
    }
    // A copy would count down a second time for a single count up, and IsSwitchingLayout would
    // report the end too early.
    LayoutSwitchCount(const LayoutSwitchCount&) = delete;
    LayoutSwitchCount& operator=(const LayoutSwitchCount&) = delete;

  private:
    std::weak_ptr<Component> owner;
    int& count;
};

}  // namespace

const CardTextRule CardTextRule::RATING{CardTextRule::Characters::Digits, 2, false};
const CardTextRule CardTextRule::POSITION{CardTextRule::Characters::Letters, 3, true};
const CardTextRule CardTextRule::ATTRIBUTE_NAME{CardTextRule::Characters::Letters, 3, false};
const CardTextRule CardTextRule::NAME{CardTextRule::Characters::Any, 24, false};

// Takes care of the kind of character only; the length is held by the field's characterLimit.
// POSITION turns "s7t" into "ST", and RATING turns "9a4" into "94". With Characters::Any the text
// returns untouched, so upperCase has no effect there.
std::string CardTextRule::Filter(std::string_view typed) const {
    if (characters == Characters::Any)
        return std::string(typed);
    // Digits and letters are ASCII here: anything else (accents, emoji) is left out whole.
    std::string kept;
    for (char c : typed) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Any has already returned, so whatever is not Digits here is Letters.
        if (characters == Characters::Digits ? !digit : !letter)
            continue;
        if (upperCase && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        kept.push_back(c);
    }
    return kept;
}

// The place in the array is the index AttributeNameText takes, valid from 0 to 5.
std::array<CardTextPair*, KELCardCustomizer::ATTRIBUTE_COUNT>
KELCardCustomizer::AttributeNamePairs() {
    return {&attributeNameText0, &attributeNameText1, &attributeNameText2,
            &attributeNameText3, &attributeNameText4, &attributeNameText5};
}

std::array<CardTextPair*, KELCardCustomizer::ATTRIBUTE_COUNT>
KELCardCustomizer::AttributeValuePairs() {
    return {&attributeValueText0, &attributeValueText1, &attributeValueText2,
            &attributeValueText3, &attributeValueText4, &attributeValueText5};
}

// The pointers lead to members of this component and must not be kept longer than it lives. The
// name and value of one attribute stand side by side: attribute 0 at places 5 and 6, attribute 5
// at 15 and 16.
std::vector<CardTextPair*> KELCardCustomizer::TextPairs() {
    std::vector<CardTextPair*> pairs{&overallBigText, &positionBigText, &overallSmallText,
                                     &positionSmallText, &nameText};
    auto names = AttributeNamePairs();
    auto values = AttributeValuePairs();
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i) {
        pairs.push_back(names[i]);
        pairs.push_back(values[i]);
    }
    return pairs;
}

void KELCardCustomizer::Awake() {
    for (CardTextPair* pair : {&overallBigText, &overallSmallText})
        WireLabelEditing(*pair, CardTextRule::RATING);
    for (CardTextPair* pair : {&positionBigText, &positionSmallText})
        WireLabelEditing(*pair, CardTextRule::POSITION);
    WireLabelEditing(nameText, CardTextRule::NAME);
    for (CardTextPair* pair : AttributeNamePairs())
        WireLabelEditing(*pair, CardTextRule::ATTRIBUTE_NAME);
    for (CardTextPair* pair : AttributeValuePairs())
        WireLabelEditing(*pair, CardTextRule::RATING);
}

// A tap on a label hands the shared field to that label's pair: typing then updates every
// label of the pair live, and the field always edits the pair tapped last.
void KELCardCustomizer::WireLabelEditing(CardTextPair& pair, const CardTextRule& rule) {
    BaseButton* button = pair.element2.Get();
    if (!button)
        return;
    std::weak_ptr<Component> self = weak_from_this();
    // Copied into the handler, so the pair must be filled before Awake: labels added to it later
    // are not reached by typing.
    std::vector<WeakRef<TextLabel>> labels = pair.element1;
    button->clickCallBack = [self, labels, rule](BaseButton&) {
        auto owner = std::static_pointer_cast<KELCardCustomizer>(self.lock());
        if (!owner || owner->IsDestroyed())
            return;
        InputField* field = owner->inputField.Get();
        if (!field)
            return;
        // Without this, typing would also change the labels of the pair tapped before.
        field->RemoveAllValueChangedListeners();
        const TextLabel* first = labels.empty() ? nullptr : labels.front().Get();
        // The stored text first, then the rule: a longer text stored earlier is shown whole
        // and can only be shortened.
        field->characterLimit = 0;
        field->contentFilter = nullptr;
        field->SetText(first ? first->text : std::string());
        field->characterLimit = rule.maxCharacters;
        field->contentFilter = [rule](std::string_view typed) { return rule.Filter(typed); };
        // Added only after SetText, so filling the field does not run it. It holds the labels
        // weakly and skips those that are gone.
        field->AddValueChangedListener([labels](const std::string& text) {
            for (const auto& label : labels)
                if (label)
                    label->text = text;
        });
        field->Select();
        field->ActivateInputField();
    };
}

Routine KELCardCustomizer::SetBigRoutine(std::function<void()> finished) {
    return SwitchLayout(true, std::move(finished));
}

Routine KELCardCustomizer::SetSmallRoutine(std::function<void()> finished) {
    return SwitchLayout(false, std::move(finished));
}

Routine KELCardCustomizer::SwitchLayout(bool big, std::function<void()> finished) {
    std::weak_ptr<Component> alive = weak_from_this();
    LayoutSwitchCount count(alive, runningLayoutSwitches);
    // Asked after each wait, as the card can go while the routine is suspended. The weak pointer
    // comes first because IsDestroyed reads this component, which must still exist for that.
    auto gone = [&] { return alive.expired() || IsDestroyed(); };

    if (SceneObject* object = bigObject.Get())
        object->SetActive(big);
    if (SceneObject* object = smallObject.Get())
        object->SetActive(!big);
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        auto wait = EndOfFrame();
        co_await wait;
        if (gone())
            co_return;
    }

    const bool objectGone = GetSceneObject().IsDestroyRequested();
    // Switching to big on an object already marked for destruction skips the wait and the
    // alignment, while switching to small still does both.
    if (!(big && objectGone)) {
        // This wait has no frame limit. A photo that has reached only some of the renderers holds
        // the switch here until the others show it too or the card is gone.
        while (!ArePlayerImagesTheSame()) {
            auto wait = EndOfFrame();
            co_await wait;
            if (gone())
                co_return;
        }
        ManagePlayerImagesAlignment();
        ManageChemestryStyleAligners();
    }

    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        auto wait = EndOfFrame();
        co_await wait;
        if (gone())
            co_return;
    }
    // Reached only if the component outlived every wait. A card destroyed on the way ends the
    // routine without this call, so a caller must not count on it for cleaning up.
    if (finished)
        finished();
}

std::shared_ptr<Texture> KELCardCustomizer::GetPlayerImageTexture() const {
    if (playerImageRenderers.empty())
        return nullptr;
    const SpriteRenderer* first = playerImageRenderers.front().Get();
    return first && first->sprite ? first->sprite->GetTexture() : nullptr;
}

// Comparing neighbours is enough, as equal names carry along the list. Sprites count as the same
// by name, not by object. Two renderers without a picture agree, one with and one without do not,
// and a list of one or none is true.
bool KELCardCustomizer::ArePlayerImagesTheSame() const {
    for (size_t i = 1; i < playerImageRenderers.size(); ++i) {
        const auto& previous = playerImageRenderers[i - 1];
        const auto& current = playerImageRenderers[i];
        const bool previousShows = ShowsPicture(previous);
        const bool currentShows = ShowsPicture(current);
        if (!previousShows && !currentShows)
            continue;
        if (previousShows != currentShows)
            return false;
        if (previous->sprite->name != current->sprite->name)
            return false;
    }
    return true;
}

// Compares width to height of photo and frame. A 300 by 400 photo (0.75) in a 200 by 250 frame
// (0.8) is relatively taller and goes to the top; in a 200 by 300 frame (0.67) it does not.
void KELCardCustomizer::ManagePlayerImagesAlignment() {
    for (const auto& renderer : playerImageRenderers) {
        if (!renderer)
            continue;
        const Vector2 size = MeasuredSize(renderer->GetTransform());
        if (size.y <= 0)
            continue;
        const float aspect = size.x / size.y;
        // Square and landscape photos are left as they are: alignTop keeps its value and Align is
        // not called. Written as a negation so that a ratio that is not a number is skipped as
        // well.
        if (!(aspect < 1))
            continue;
        Aligner* photoAligner = renderer->GetSceneObject().GetComponent<Aligner>();
        if (!photoAligner || !photoAligner->GetReference())
            continue;
        const Vector2 frameSize = MeasuredSize(photoAligner->GetReference()->GetTransform());
        // A frame without height gives 0, which no photo's ratio is below, so the photo is not
        // pinned to the top.
        const float frameAspect = frameSize.y > 0 ? frameSize.x / frameSize.y : 0;
        photoAligner->alignTop = aspect < frameAspect;
        photoAligner->Align();
    }
}

// The first live renderer with an aligner speaks for all, since SetPhotoFraming gives each of them
// the same values. Without one the default framing is returned.
PhotoFraming KELCardCustomizer::GetPhotoFraming() const {
    for (const auto& renderer : playerImageRenderers)
        if (renderer)
            if (const Aligner* photoAligner = renderer->GetSceneObject().GetComponent<Aligner>())
                return {photoAligner->zoom, photoAligner->shift.x, photoAligner->shift.y};
    return {};
}

void KELCardCustomizer::SetPhotoFraming(const PhotoFraming& framing) {
    // Clamped once before the loop, so callers may pass unchecked values and every aligner gets
    // the same result.
    const PhotoFraming reachable = framing.Clamped();
    for (const auto& renderer : playerImageRenderers) {
        if (!renderer)
            continue;
        Aligner* photoAligner = renderer->GetSceneObject().GetComponent<Aligner>();
        if (!photoAligner)
            continue;
        photoAligner->zoom = reachable.zoom;
        photoAligner->shift = {reachable.shiftX, reachable.shiftY};
        // Shown this frame; a hidden layout takes it when it is shown.
        photoAligner->Align();
    }
}

void KELCardCustomizer::ManageChemestryStyleAligners() {
    for (const auto& renderer : chemestryStyleRenderers) {
        if (!renderer)
            continue;
        if (Aligner* iconAligner = renderer->GetSceneObject().GetComponent<Aligner>())
            iconAligner->Align();
    }
}

// Nothing here watches the renderers, so this has to be called again whenever the photo is set or
// removed.
void KELCardCustomizer::ManageAddImageButton() {
    const bool noPicture =
        playerImageRenderers.empty() || !ShowsPicture(playerImageRenderers.front());
    for (const auto& button : addImageButtons)
        if (button)
            button->GetSceneObject().SetActive(noPicture);
}

}  // namespace tollavex
