#include "input/touch/TouchTestWorld.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace tollavex::touch_test {

TouchWorld::TouchWorld(Engine& engine) : engine(engine), input(engine), graphics(engine, 180, 320) {
    SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("Main Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    camera = &object.AddComponent<Camera>();
    camera->orthographicSize = 1.6f;
}

Vector2 TouchWorld::ScreenOf(Vector2 world) const {
    Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
}

void TouchWorld::Press(Vector2 world) {
    input.InjectPointerDown(ScreenOf(world));
    engine.Step();
}

void TouchWorld::Move(Vector2 world) {
    input.InjectPointerMove(ScreenOf(world));
    engine.Step();
}

void TouchWorld::Release(Vector2 world) {
    input.InjectPointerUp(ScreenOf(world));
    engine.Step();
}

Touchable& TouchWorld::AddBox(Scene& scene, const std::string& name, Vector2 position,
                              Vector2 size) {
    Engine::ActivationScope scope(engine);
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    auto& collider = object.AddComponent<BoxCollider2D>();
    collider.size = size;
    auto& touchable = object.AddComponent<Touchable>();
    touchable.objCollider2D = collider;
    return touchable;
}

void RecordEvents(Touchable& touchable, EventLog& clicks, EventLog* hovers) {
    auto record = [](EventLog& log, const char* name) {
        return [&log, name](Touchable&) { log.emplace_back(name); };
    };
    auto click = [&](const char* name) { return record(clicks, name); };
    auto hover = [&](const char* name) {
        return hovers ? Touchable::CallBack(record(*hovers, name)) : nullptr;
    };
    touchable.OnClickStartedCallBack = click("Started");
    touchable.OnClickStartedInsideCallBack = click("StartedInside");
    touchable.OnClickStartedOutsideCallBack = click("StartedOutside");
    touchable.OnClickHoldingCallBack = click("Holding");
    touchable.OnClickHoldingInsideCallBack = click("HoldingInside");
    touchable.OnClickHoldingOutsideCallBack = click("HoldingOutside");
    touchable.OnClickEndedCallBack = click("Ended");
    touchable.OnClickEndedInsideCallBack = click("EndedInside");
    touchable.OnClickEndedOutsideCallBack = click("EndedOutside");
    touchable.OnHoverStartedCallBack = hover("HoverStarted");
    touchable.OnHoverCallBack = hover("Hover");
    touchable.OnHoverEndedCallBack = hover("HoverEnded");
}

}  // namespace tollavex::touch_test
