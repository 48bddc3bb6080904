#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/renderer/PhotoFraming.h"
#include "core/utils/Pair.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Aligner;
class BaseButton;
class InputField;
class Moveable;
class Slot;
class SpriteRenderer;
class TextLabel;
class Texture;

// The labels that show one value (one per layout, or a label and its shadow) and the button
// that edits them.
using CardTextPair = Pair<std::vector<WeakRef<TextLabel>>, WeakRef<BaseButton>>;
// A flag picture and the button that opens the flag picker.
using CardFlagPair = Pair<WeakRef<SpriteRenderer>, WeakRef<BaseButton>>;

// What the fan may type into one kind of card text. Texts stored earlier are shown as they
// are; the rule only limits what is typed.
struct CardTextRule {
    enum class Characters { Any, Digits, Letters };
    Characters characters = Characters::Any;
    int maxCharacters = 0;  // 0: no limit
    bool upperCase = false;

    static const CardTextRule RATING;          // digits, at most two (0–99)
    static const CardTextRule POSITION;        // letters, at most three, upper-cased
    static const CardTextRule ATTRIBUTE_NAME;  // letters, at most three
    static const CardTextRule NAME;            // at most 24 characters

    // The typed text with what the rule does not take left out (and upper-cased).
    std::string Filter(std::string_view typed) const;
};

// Sits on the root of every card design and knows where the design keeps its labels and
// pictures. Holds no card data itself: the labels and renderers are the card.
class KELCardCustomizer : public Component {
  public:
    static constexpr int ATTRIBUTE_COUNT = 6;

    WeakRef<SceneObject> bigObject;
    WeakRef<SceneObject> smallObject;
    std::vector<CardFlagPair> flags;
    CardTextPair overallBigText;
    CardTextPair overallSmallText;
    CardTextPair positionBigText;
    CardTextPair positionSmallText;
    CardTextPair nameText;
    CardTextPair attributeNameText0, attributeNameText1, attributeNameText2, attributeNameText3,
        attributeNameText4, attributeNameText5;
    CardTextPair attributeValueText0, attributeValueText1, attributeValueText2, attributeValueText3,
        attributeValueText4, attributeValueText5;
    // Every place the photo is drawn; each carries an Aligner whose reference is its frame.
    std::vector<WeakRef<SpriteRenderer>> playerImageRenderers;
    // Every place the chemistry-style icon is drawn; each carries an Aligner.
    std::vector<WeakRef<SpriteRenderer>> chemestryStyleRenderers;
    std::vector<WeakRef<BaseButton>> playerImageButtons;
    // Shown only while the card has no photo.
    std::vector<WeakRef<BaseButton>> addImageButtons;
    WeakRef<Moveable> moveable;
    WeakRef<Aligner> aligner;
    // Counts the real-player picture requests, so only the latest answer is put on the card.
    uint64_t playerPictureRequest = 0;
    // The editor's one shared field; set by the owner after instantiation.
    WeakRef<InputField> inputField;

    // The formation slot the card stands on, if any.
    const WeakRef<Slot>& GetSlot() const { return slot; }
    void SetSlot(WeakRef<Slot> value) { slot = std::move(value); }

    CardTextPair& AttributeNameText(int index) { return *AttributeNamePairs()[index]; }
    CardTextPair& AttributeValueText(int index) { return *AttributeValuePairs()[index]; }
    std::array<CardTextPair*, ATTRIBUTE_COUNT> AttributeNamePairs();
    std::array<CardTextPair*, ATTRIBUTE_COUNT> AttributeValuePairs();
    // The seventeen pairs in the order their buttons are wired.
    std::vector<CardTextPair*> TextPairs();

    // Switch the layout over a few frames so the newly shown one is laid out and settled
    // before anything measures or photographs it. Start them on this component (so they stop
    // with the card); `finished` runs when the switch is complete.
    Routine SetBigRoutine(std::function<void()> finished = {});
    Routine SetSmallRoutine(std::function<void()> finished = {});
    // True while a layout switch is running.
    bool IsSwitchingLayout() const { return runningLayoutSwitches > 0; }

    // The picture of the photo the card shows now (its first player renderer's); none without.
    std::shared_ptr<Texture> GetPlayerImageTexture() const;
    bool ArePlayerImagesTheSame() const;
    // Pins portrait photos taller than their frame to the frame's top, so faces stay visible.
    void ManagePlayerImagesAlignment();
    // How the photo sits in its windows, the same on both layouts: the zoom and shift of the
    // photos' aligners, applied on top of their placement.
    PhotoFraming GetPhotoFraming() const;
    void SetPhotoFraming(const PhotoFraming& framing);
    void ManageChemestryStyleAligners();
    void ManageAddImageButton();

  protected:
    void Awake() override;

  private:
    Routine SwitchLayout(bool big, std::function<void()> finished);
    void WireLabelEditing(CardTextPair& pair, const CardTextRule& rule);

    WeakRef<Slot> slot;
    int runningLayoutSwitches = 0;
};

}  // namespace tollavex
