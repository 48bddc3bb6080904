#include "cards/designs/CardTemplateBuilder.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "cards/designs/CardFacePainter.h"
#include "cards/designs/RecentArt.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "input/buttons/BaseButton.h"
#include "input/touch/Touchable.h"
#include "motion/aligner/Aligner.h"
#include "motion/animators/Moveable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Task.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

const float CardTemplateBuilder::CARD_WIDTH =
    CardFacePainter::CARD_WIDTH_PX / CardTemplateBuilder::PIXELS_PER_UNIT;
const float CardTemplateBuilder::CARD_HEIGHT =
    CardFacePainter::CARD_HEIGHT_PX / CardTemplateBuilder::PIXELS_PER_UNIT;

namespace {

// Sorting orders, back to front.
constexpr int FACE_ORDER = 0;
constexpr int PHOTO_ORDER = 5;
constexpr int OVERLAY_ORDER = 7;  // the layout's panels and the rim, in front of the photo
constexpr int TEXT_ORDER = 10;
constexpr int BADGE_ORDER = 12;
constexpr int ADD_PICTURE_BADGE_PX = 160;

// The painted pictures of one design, shared by its cards.
struct DesignArt {
    std::shared_ptr<Sprite> bigFace, smallFace, bigOverlay, smallOverlay, bigMask, smallMask, badge;

    bool IsComplete() const {
        return bigFace && smallFace && bigOverlay && smallOverlay && bigMask && smallMask && badge;
    }
};

std::shared_ptr<Sprite> CardSprite(std::shared_ptr<Texture> texture) {
    if (!texture)
        return nullptr;
    return Sprite::Create(std::move(texture), {0.5f, 0.5f}, CardTemplateBuilder::PIXELS_PER_UNIT);
}

// The pictures of one layout.
struct LayoutArt {
    std::shared_ptr<Texture> face, overlay, mask;
};

LayoutArt PaintLayout(const CardDesign& design, const CardLayout& layout) {
    return {CardFacePainter::PaintFace(design, layout),
            CardFacePainter::PaintOverlay(design, layout),
            CardFacePainter::PaintPhotoMask(design, layout)};
}

std::shared_ptr<DesignArt> PaintArt(const CardDesign& design) {
    // The painters share nothing, so the small layout is painted on a second thread while the
    // big one is painted here.
    auto small =
        std::async(std::launch::async, PaintLayout, std::cref(design), std::cref(design.small));
    const LayoutArt big = PaintLayout(design, design.big);
    const LayoutArt smallArt = small.get();
    auto art = std::make_shared<DesignArt>();
    art->bigFace = CardSprite(big.face);
    art->bigOverlay = CardSprite(big.overlay);
    art->bigMask = CardSprite(big.mask);
    art->smallFace = CardSprite(smallArt.face);
    art->smallOverlay = CardSprite(smallArt.overlay);
    art->smallMask = CardSprite(smallArt.mask);
    art->badge = CardSprite(CardFacePainter::PaintAddPictureBadge(design, ADD_PICTURE_BADGE_PX));
    return art;
}

Vector3 CardPoint(float u, float v) {
    return {(u - 0.5f) * CardTemplateBuilder::CARD_WIDTH,
            (0.5f - v) * CardTemplateBuilder::CARD_HEIGHT, 0};
}

Vector2 CardSize(const CardBox& box) {
    return {box.w * CardTemplateBuilder::CARD_WIDTH, box.h * CardTemplateBuilder::CARD_HEIGHT};
}

TextAlignH ParseAlign(const std::string& align) {
    if (align == "left")
        return TextAlignH::Left;
    if (align == "right")
        return TextAlignH::Right;
    return TextAlignH::Center;
}

// One layout of a card while it is being built.
class LayoutBuilder {
  public:
    LayoutBuilder(Scene& scene, SceneObject& root, const CardDesign& design,
                  const CardLayout& layout)
        : scene(scene), root(root), design(design), layout(layout) {}

    SceneObject& Child(const std::string& name, Vector3 at = {}) {
        auto& object = scene.CreateObject(name, &root.GetTransform());
        object.GetTransform().localPosition = at;
        return object;
    }

    BaseButton& AddButton(SceneObject& object, Touchable& touchable) {
        auto& button = object.AddComponent<BaseButton>();
        button.touchable = WeakRef<Touchable>(touchable);
        return button;
    }

    // A label with auto-fit, so no text leaves its box; tapping it edits it.
    CardTextPair Label(const std::string& name, const CardLabelStyle& style, Color color,
                       CardBox box) {
        auto& object = Child(name, CardPoint(box.u, box.v));
        auto& label = object.AddComponent<TextLabel>();
        label.size = CardSize(box);
        label.sortingOrder = TEXT_ORDER;
        label.style.fontFamily = style.font;
        label.style.weight = style.weight;
        label.style.autoSize = true;
        label.style.maxSizePx = style.maxPx;
        label.style.minSizePx = style.minPx;
        label.style.fontSizePx = style.maxPx;
        label.style.alignH = ParseAlign(style.align);
        label.style.uppercase = style.uppercase;
        label.style.color = color;
        if (design.textShadow)
            label.style.shadow = TextShadow{Color{0, 0, 0, 0.55f}, 0, 3, 6};
        auto& touchable = object.AddComponent<Touchable>();
        touchable.tmpText = WeakRef<TextLabel>(label);
        auto& button = AddButton(object, touchable);
        return {{WeakRef<TextLabel>(label)}, WeakRef<BaseButton>(button)};
    }

    CardTextPair Label(const std::string& name, const CardLabelStyle& style, Color color) {
        return Label(name, style, color, style.box);
    }

    // An invisible measured box: the reference of an aligner and the area of a button.
    SceneObject& Frame(const std::string& name, const CardBox& box) {
        auto& object = Child(name, CardPoint(box.u, box.v));
        const Vector2 size = CardSize(box);
        object.AddComponent<MeshRenderer>().localBounds = {{}, {size.x / 2, size.y / 2, 0}};
        object.AddComponent<BoxCollider2D>().size = size;
        return object;
    }

    BaseButton& FrameButton(SceneObject& frame) {
        auto& touchable = frame.AddComponent<Touchable>();
        touchable.objCollider2D =
            WeakRef<Collider2D>(static_cast<Collider2D&>(*frame.GetComponent<BoxCollider2D>()));
        return AddButton(frame, touchable);
    }

    // A picture fitted into `frame`, realigned whenever its content changes size.
    SpriteRenderer& FittedPicture(const std::string& name, SceneObject& frame, int order) {
        auto& object = Child(name, frame.GetTransform().localPosition);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sortingOrder = order;
        auto& aligner = object.AddComponent<Aligner>();
        aligner.reference = WeakRef<SceneObject>(frame);
        aligner.alignLeft = aligner.alignRight = aligner.alignTop = aligner.alignBottom = true;
        aligner.preserveAspectRatio = true;
        aligner.checkEveryFrame = true;
        return renderer;
    }

    void Face(const std::shared_ptr<Sprite>& face, const std::shared_ptr<Sprite>& overlay) {
        auto& renderer = Child("Face").AddComponent<SpriteRenderer>();
        renderer.sprite = face;
        renderer.sortingOrder = FACE_ORDER;
        auto& front = Child("Overlay").AddComponent<SpriteRenderer>();
        front.sprite = overlay;
        front.sortingOrder = OVERLAY_ORDER;
    }

    // The photo inside its window: masked so it never leaves the card, standing on the
    // window's bottom edge and as wide as the window.
    SpriteRenderer& Photo(const std::shared_ptr<Sprite>& mask, SceneObject*& frameOut) {
        auto& maskObject = Child("PhotoMask");
        auto& spriteMask = maskObject.AddComponent<SpriteMask>();
        spriteMask.sprite = mask;
        spriteMask.isCustomRangeActive = true;
        spriteMask.backSortingOrder = PHOTO_ORDER - 1;
        spriteMask.frontSortingOrder = PHOTO_ORDER;

        SceneObject& frame = Frame("PhotoFrame", layout.photo);
        frameOut = &frame;
        auto& object = Child("Photo", frame.GetTransform().localPosition);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sortingOrder = PHOTO_ORDER;
        renderer.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        auto& aligner = object.AddComponent<Aligner>();
        aligner.reference = WeakRef<SceneObject>(frame);
        aligner.alignLeft = aligner.alignRight = aligner.alignBottom = true;
        aligner.preserveAspectRatio = true;
        aligner.checkEveryFrame = true;
        return renderer;
    }

    BaseButton& AddPictureBadge(const std::shared_ptr<Sprite>& badge, const CardBox& photo,
                                float scale) {
        auto& object = Child("AddPicture", CardPoint(photo.u, photo.v));
        object.GetTransform().localScale = {scale, scale, 1};
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = badge;
        renderer.sortingOrder = BADGE_ORDER;
        auto& touchable = object.AddComponent<Touchable>();
        touchable.spriteRenderer = WeakRef<SpriteRenderer>(renderer);
        return AddButton(object, touchable);
    }

  private:
    Scene& scene;
    SceneObject& root;
    const CardDesign& design;
    const CardLayout& layout;
};

void AddFlag(LayoutBuilder& builder, KELCardCustomizer& customizer, const CardBox& box) {
    SceneObject& frame = builder.Frame("FlagFrame", box);
    BaseButton& button = builder.FrameButton(frame);
    SpriteRenderer& flag = builder.FittedPicture("Flag", frame, TEXT_ORDER);
    customizer.flags.push_back({WeakRef<SpriteRenderer>(flag), WeakRef<BaseButton>(button)});
}

void AddChemestryStyle(LayoutBuilder& builder, KELCardCustomizer& customizer,
                       const CardDesign& design, const CardBox& box) {
    SceneObject& frame = builder.Frame("ChemestryStyleFrame", box);
    SpriteRenderer& icon = builder.FittedPicture("ChemestryStyle", frame, TEXT_ORDER);
    icon.color = design.iconTint;
    customizer.chemestryStyleRenderers.push_back(WeakRef<SpriteRenderer>(icon));
}

void AddPhoto(LayoutBuilder& builder, KELCardCustomizer& customizer, const CardLayout& layout,
              const std::shared_ptr<Sprite>& mask, const std::shared_ptr<Sprite>& badge,
              float badgeScale) {
    SceneObject* frame = nullptr;
    SpriteRenderer& photo = builder.Photo(mask, frame);
    customizer.playerImageRenderers.push_back(WeakRef<SpriteRenderer>(photo));
    customizer.playerImageButtons.push_back(WeakRef<BaseButton>(builder.FrameButton(*frame)));
    customizer.addImageButtons.push_back(
        WeakRef<BaseButton>(builder.AddPictureBadge(badge, layout.photo, badgeScale)));
}

void BuildBig(LayoutBuilder& builder, KELCardCustomizer& customizer, const CardDesign& design,
              const DesignArt& art) {
    const CardLayout& layout = design.big;
    builder.Face(art.bigFace, art.bigOverlay);
    AddPhoto(builder, customizer, layout, art.bigMask, art.badge, 1.0f);
    customizer.overallBigText = builder.Label("Overall", layout.overall, design.text);
    customizer.positionBigText = builder.Label("Position", layout.position, design.text);
    AddFlag(builder, customizer, layout.flag);
    if (layout.hasChemestryStyle)
        AddChemestryStyle(builder, customizer, design, layout.chemestryStyle);
    customizer.nameText = builder.Label("Name", layout.name, design.nameColor);

    auto names = customizer.AttributeNamePairs();
    auto values = customizer.AttributeValuePairs();
    for (int i = 0; i < KELCardCustomizer::ATTRIBUTE_COUNT; ++i) {
        const CardBox valueBox = layout.AttributeBox(layout.attributeValue.box, i);
        const CardBox nameBox = layout.AttributeBox(layout.attributeName.box, i);
        const std::string slot = std::to_string(i);
        *values[i] =
            builder.Label("AttributeValue" + slot, layout.attributeValue, design.value, valueBox);
        *names[i] =
            builder.Label("AttributeName" + slot, layout.attributeName, design.accent, nameBox);
    }
}

void BuildSmall(LayoutBuilder& builder, KELCardCustomizer& customizer, const CardDesign& design,
                const DesignArt& art) {
    const CardLayout& layout = design.small;
    builder.Face(art.smallFace, art.smallOverlay);
    AddPhoto(builder, customizer, layout, art.smallMask, art.badge, 1.3f);
    customizer.overallSmallText = builder.Label("Overall", layout.overall, design.text);
    customizer.positionSmallText = builder.Label("Position", layout.position, design.text);
    AddFlag(builder, customizer, layout.flag);
    if (layout.hasChemestryStyle)
        AddChemestryStyle(builder, customizer, design, layout.chemestryStyle);

    // The name shows on both layouts and is one pair; a tap on the small one edits it too.
    CardTextPair smallName = builder.Label("Name", layout.name, design.nameColor);
    for (const auto& label : smallName.element1)
        customizer.nameText.element1.push_back(label);
    if (BaseButton* button = smallName.element2.Get()) {
        WeakRef<BaseButton> bigButton = customizer.nameText.element2;
        button->clickCallBack = [bigButton](BaseButton&) {
            if (BaseButton* target = bigButton.Get(); target && target->clickCallBack)
                target->clickCallBack(*target);
        };
    }
}

SceneObject& BuildCard(const CardDesign& design, const DesignArt& art, Scene& scene,
                       Transform* parent) {
    // The customizer wires its labels when it wakes: only once every field is set, also when
    // the template is called directly rather than through Engine::Instantiate.
    Engine::ActivationScope activation(scene.GetEngine());
    auto& root = scene.CreateObject("Card " + design.name, parent);
    auto& customizer = root.AddComponent<KELCardCustomizer>();
    customizer.moveable = WeakRef<Moveable>(root.AddComponent<Moveable>());
    auto& cardAligner = root.AddComponent<Aligner>();
    cardAligner.alignLeft = cardAligner.alignRight = cardAligner.alignTop =
        cardAligner.alignBottom = true;
    cardAligner.preserveAspectRatio = true;
    // The card's own outline decides its size, not a photo that may still be unfitted.
    cardAligner.includeMasked = false;
    customizer.aligner = WeakRef<Aligner>(cardAligner);

    auto& big = scene.CreateObject("Big", &root.GetTransform());
    auto& small = scene.CreateObject("Small", &root.GetTransform());
    customizer.bigObject = WeakRef<SceneObject>(big);
    customizer.smallObject = WeakRef<SceneObject>(small);

    LayoutBuilder bigBuilder(scene, big, design, design.big);
    BuildBig(bigBuilder, customizer, design, art);
    LayoutBuilder smallBuilder(scene, small, design, design.small);
    BuildSmall(smallBuilder, customizer, design, art);
    small.SetActive(false);
    customizer.ManageAddImageButton();
    return root;
}

}  // namespace

namespace {

// A design's art as its cards share it: held weakly, so it goes with the last card of the
// design unless the recent art (or a caller of the art ahead) keeps it.
class SharedArt {
  public:
    SharedArt(CardDesign design, std::shared_ptr<RecentArt> recent)
        : design(std::move(design)), recent(std::move(recent)) {}

    const CardDesign& Design() const { return design; }

    DesignArt Lock() const {
        return {bigFace.lock(), smallFace.lock(), bigOverlay.lock(), smallOverlay.lock(),
                bigMask.lock(), smallMask.lock(), badge.lock()};
    }

    // Shares `art` with the next cards and keeps it among the recent art.
    std::shared_ptr<const DesignArt> Publish(const DesignArt& art) {
        bigFace = art.bigFace;
        smallFace = art.smallFace;
        bigOverlay = art.bigOverlay;
        smallOverlay = art.smallOverlay;
        bigMask = art.bigMask;
        smallMask = art.smallMask;
        badge = art.badge;
        auto kept = std::make_shared<const DesignArt>(art);
        if (recent)
            recent->Keep(this, kept);
        return kept;
    }

  private:
    CardDesign design;
    std::shared_ptr<RecentArt> recent;
    std::weak_ptr<Sprite> bigFace, smallFace, bigOverlay, smallOverlay, bigMask, smallMask, badge;
};

Task<std::shared_ptr<const void>> PaintArtAhead(std::shared_ptr<SharedArt> shared) {
    if (const DesignArt art = shared->Lock(); art.IsComplete())
        co_return shared->Publish(art);
    RunInBackground painting([design = shared->Design()] { return PaintArt(design); });
    const std::shared_ptr<DesignArt> painted = co_await painting;
    // A card built meanwhile painted its own; keep that one, so all cards share one art.
    const DesignArt current = shared->Lock();
    co_return shared->Publish(current.IsComplete() ? current : *painted);
}

}  // namespace

ObjectTemplate CardTemplateBuilder::MakeTemplate(const CardDesign& design,
                                                 std::shared_ptr<RecentArt> recent) {
    return MakeDesignTemplate(design, std::move(recent)).cardTemplate;
}

CardTemplateBuilder::DesignTemplate CardTemplateBuilder::MakeDesignTemplate(
    const CardDesign& design, std::shared_ptr<RecentArt> recent) {
    // The artwork is painted once and shared while any card of the design (or the recent art)
    // holds it; once the last holder lets go it is painted afresh.
    auto shared = std::make_shared<SharedArt>(design, std::move(recent));
    ObjectTemplate build = [shared](Scene& scene, Transform* parent) -> SceneObject& {
        DesignArt art = shared->Lock();
        if (!art.IsComplete())
            art = *PaintArt(shared->Design());
        shared->Publish(art);
        return BuildCard(shared->Design(), art, scene, parent);
    };
    return {std::move(build), [shared] { return PaintArtAhead(shared); }};
}

}  // namespace tollavex
