#include "PlaceholderScene.h"

#include "core/singleton/SceneName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"

namespace tollavex {

namespace {

constexpr Color PITCH_GREEN = Color::FromBytes(18, 92, 58);
constexpr Color BUTTON_GOLD = Color::FromBytes(242, 190, 60);
constexpr Color INK = Color::FromBytes(20, 24, 30);

// Reveals `revealed` when a press that began on this object's collider ends on it.
class RevealOnTap : public Component {
public:
    Ref<Camera> camera;
    Ref<SceneObject> revealed;

protected:
    void Update() override {
        const auto* input = InputState::Find(GetEngine());
        if (!input || !camera) return;
        if (input->IsPointerPressedThisFrame()) pressedHere = IsUnderPointer(*input);
        if (input->IsPointerReleasedThisFrame()) {
            if (pressedHere && IsUnderPointer(*input) && revealed) revealed->SetActive(true);
            pressedHere = false;
        }
    }

private:
    bool IsUnderPointer(const InputState& input) const {
        const Vector2 screen = input.GetPointerPosition();
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
        const Collider2D* hit = Physics2D::OverlapPoint(GetEngine().Scenes(), {world.x, world.y});
        return hit && &hit->GetSceneObject() == &GetSceneObject();
    }

    bool pressedHere = false;
};

TextLabel& AddLabel(SceneObject& object, const std::string& text, Vector2 size, double fontSizePx, Color color) {
    auto& label = object.AddComponent<TextLabel>();
    label.text = text;
    label.size = size;
    label.style.fontSizePx = fontSizePx;
    label.style.weight = 700;
    label.style.color = color;
    return label;
}

void BuildPlaceholderScene(Scene& scene) {
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 9.6f;  // 1920 pixels at 100 pixels per unit
    camera.backgroundColor = PITCH_GREEN;

    auto& title = scene.CreateObject("Title");
    title.GetTransform().localPosition = {0, 4, 0};
    AddLabel(title, "Tollavex", {9, 2.5f}, 160, Color::White());

    auto& kickOff = scene.CreateObject("Started");
    kickOff.GetTransform().localPosition = {0, -5.5f, 0};
    AddLabel(kickOff, "Kick-off!", {8, 1.5f}, 96, Color::White());
    kickOff.SetActive(false);

    auto& start = scene.CreateObject("Start");
    start.GetTransform().localPosition = {0, -2, 0};
    auto face = Texture::Create(500, 160, "StartButton");
    face->Fill(BUTTON_GOLD);
    start.AddComponent<SpriteRenderer>().sprite = Sprite::Create(face);
    start.AddComponent<BoxCollider2D>().size = {5, 1.6f};
    auto& reveal = start.AddComponent<RevealOnTap>();
    reveal.camera = Ref<Camera>(camera);
    reveal.revealed = Ref<SceneObject>(kickOff);

    auto& label = scene.CreateObject("Label", &start.GetTransform());
    AddLabel(label, "Start", {5, 1.6f}, 80, INK).sortingOrder = 1;
}

}  // namespace

void RegisterPlaceholderScene(SceneManager& scenes) { scenes.RegisterScene(SceneName::MAIN, BuildPlaceholderScene); }

}  // namespace tollavex
